#pragma once
// The mutation operators: what a careless editor, a broken disk or a hostile file does to a
// scene file, a settings file or a script.
#include <string>
#include <vector>

#include "rng.hpp"

namespace fuzz {

// What the JSON operators may use to make plausible components: type names and their settings.
struct ComponentCatalogue {
    struct Type {
        std::string name;
        std::vector<std::string> settings;
    };
    std::vector<Type> types;
};

// One to three operators on a JSON document (scene or settings file); the result may be JSON
// no longer. `ops` receives the names of the operators applied.
std::string mutateJson(const std::string& seed, Rng& rng, const ComponentCatalogue& catalogue,
                       std::vector<std::string>& ops);

// One to three operators on a script.
std::string mutateScript(const std::string& seed, Rng& rng, std::vector<std::string>& ops);

}  // namespace fuzz

// File names follow one rule (docs/ARCHITECTURE.md, "Naming"): under src/game a file that
// defines a component type scene files can name carries that type's registered name letter for
// letter (`treatmentScene.hpp`), a file holding more of its methods is `<TypeName>_<part>`
// (`Drag_press.cpp`), and every other source file of the project is snake_case. The registered
// names come from the game's own registry, so a new component needs no list kept here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "support/started_game.hpp"

namespace {

namespace fs = std::filesystem;

// The folders the rule covers and the kinds of file in them that are code.
constexpr std::string_view kFolders[] = {"src", "apps", "tests", "bench", "tools", "scripts", "web", "cmake"};
constexpr std::string_view kCodeExtensions[] = {".cpp", ".hpp", ".h", ".c", ".sh", ".py", ".mjs", ".js", ".cmake"};

bool snakeCase(std::string_view s) {
    if (s.empty() || s.front() == '_' || s.back() == '_' || s.find("__") != std::string_view::npos) return false;
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

// What the name would be in snake_case, for the message: trayPlaces -> tray_places.
std::string snakeFor(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        const bool upper = std::isupper(static_cast<unsigned char>(c)) != 0;
        if (upper && i > 0 && out.back() != '_') {
            const bool afterLower = std::isupper(static_cast<unsigned char>(s[i - 1])) == 0;
            const bool beforeLower = i + 1 < s.size() && std::islower(static_cast<unsigned char>(s[i + 1])) != 0;
            if (afterLower || beforeLower) out += '_';
        }
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// What is wrong with the name of `file` (a path from the project's root, with '/'), if anything.
std::optional<std::string> nameFault(std::string_view file, const std::set<std::string, std::less<>>& registered) {
    const auto slash = file.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? file : file.substr(slash + 1);
    const std::string_view stem = name.substr(0, name.find('.'));
    if (snakeCase(stem)) return std::nullopt;
    if (file.starts_with("src/game/")) {
        if (registered.contains(stem)) return std::nullopt;
        for (const auto& type : registered)
            if (stem.starts_with(type + "_") && snakeCase(stem.substr(type.size() + 1))) return std::nullopt;
        return std::string(file) + ": \"" + std::string(stem) +
               "\" is no registered component type, nor <TypeName>_<part> of one, so the name is snake_case (\"" +
               snakeFor(stem) + "\")";
    }
    return std::string(file) + ": only a component's own files under src/game carry a type name; this one is \"" +
           snakeFor(stem) + "\"";
}

std::set<std::string, std::less<>> registeredTypes() {
    const auto names = test::gameRegistry().typeNames();
    return {names.begin(), names.end()};
}

bool isCode(const fs::path& p) {
    const auto ext = p.extension().string();
    return std::find(std::begin(kCodeExtensions), std::end(kCodeExtensions), ext) != std::end(kCodeExtensions);
}

// Every code file of the covered folders, as paths from the root; installed packages and
// hidden folders are not ours.
std::vector<std::string> projectCodeFiles(const fs::path& root) {
    std::vector<std::string> out;
    for (const auto folder : kFolders) {
        const fs::path top = root / folder;
        if (!fs::is_directory(top)) continue;
        for (auto it = fs::recursive_directory_iterator(top); it != fs::recursive_directory_iterator(); ++it) {
            const auto name = it->path().filename().string();
            if (it->is_directory() && (name == "node_modules" || name.starts_with("."))) {
                it.disable_recursion_pending();
                continue;
            }
            if (it->is_regular_file() && isCode(it->path()) && !name.starts_with("."))
                out.push_back(fs::relative(it->path(), root).generic_string());
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(FileNames, TheRuleTellsEachKindOfName) {
    const std::set<std::string, std::less<>> registered{"treatmentScene", "Drag", "DragAlphaDEC", "scaleAim"};
    struct Case {
        std::string_view file;
        bool ok;
    };
    const Case cases[] = {
        {"src/game/repair/treatmentScene.hpp", true},
        {"src/game/repair/treatmentScene.cpp", true},
        {"src/game/repair/treatmentScene_oil_screws.cpp", true},
        {"src/game/tools/Drag_press.cpp", true},
        {"src/game/tools/DragAlphaDEC.hpp", true},
        {"src/game/tools/scaleAim.cpp", true},
        {"src/game/repair/tray_places.hpp", true},
        {"src/game/tools/register_rubbing.cpp", true},
        {"src/engine/world.hpp", true},
        {"tests/game/oil_screws_test.cpp", true},
        {"tools/fuzz/mutate_json.cpp", true},
        {"bench/web_bench/profile_start.mjs", true},
        {"src/game/repair/trayPlaces.hpp", false},  // a helper in camelCase
        {"src/game/state/GameManager.hpp", false},  // a singleton is no scene component
        {"src/game/repair/oil_screws.cpp", true},   // snake_case is always allowed
        {"src/game/tools/Drag_Press.cpp", false},   // the part is snake_case
        {"src/game/tools/Drag_.cpp", false},
        {"src/game/tools/DragAlpha.hpp", false},  // a registered name's prefix is not one
        {"src/game/tools/scaleaim.cpp", true},    // snake_case, though no longer the type's file
        {"src/engine/Drag.hpp", false},           // type names only under src/game
        {"tests/game/Drag_test.cpp", false},
        {"src/engine/scene__file.cpp", false},
        {"apps/skywrench/Main.cpp", false},
    };
    for (const auto& c : cases) EXPECT_EQ(!nameFault(c.file, registered).has_value(), c.ok) << c.file;
    EXPECT_EQ(*nameFault("src/game/repair/trayPlaces.hpp", registered),
              "src/game/repair/trayPlaces.hpp: \"trayPlaces\" is no registered component type, nor <TypeName>_<part> of "
              "one, so the name is snake_case (\"tray_places\")");
    EXPECT_EQ(snakeFor("GameManager"), "game_manager");
    EXPECT_EQ(snakeFor("DragAlphaDECMulti"), "drag_alpha_dec_multi");
}

TEST(FileNames, EveryCodeFileOfTheProjectFollowsTheRule) {
    const fs::path root = SKY_SOURCE_DIR;
    const auto registered = registeredTypes();
    const auto files = projectCodeFiles(root);
    ASSERT_FALSE(files.empty());
    std::vector<std::string> faults;
    for (const auto& f : files)
        if (auto fault = nameFault(f, registered)) faults.push_back(*fault);
    EXPECT_TRUE(faults.empty()) << [&] {
        std::string all;
        for (const auto& f : faults) all += f + "\n";
        return all;
    }();
}

// The registered types whose methods `text` defines (a definition starts its line: `void
// treatmentScene::brushAction1() {`).
std::set<std::string> typesDefinedIn(const std::string& text, const std::set<std::string, std::less<>>& registered) {
    static const std::regex definition(R"(^[^\s/#][^(=;]*?\b(\w+)::~?\w+\()");
    std::set<std::string> out;
    std::size_t begin = 0;
    while (begin < text.size()) {
        auto end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(begin, end - begin);
        std::smatch m;
        if (std::regex_search(line, m, definition) && line.back() != ';' && registered.contains(m[1].str()))
            out.insert(m[1].str());
        begin = end + 1;
    }
    return out;
}

bool namedFor(std::string_view stem, std::string_view type) {
    return stem == type || (stem.starts_with(type) && stem.size() > type.size() + 1 && stem[type.size()] == '_');
}

TEST(FileNames, MethodsOfAComponentAreFoundInFilesOfItsName) {
    const std::set<std::string, std::less<>> registered{"treatmentScene", "LastScene", "Drag"};
    const auto found = [&](const std::string& text) { return typesDefinedIn(text, registered); };
    EXPECT_EQ(found("void treatmentScene::brushAction1() {\n"), std::set<std::string>{"treatmentScene"});
    EXPECT_EQ(found("LastScene::Aeroplane LastScene::chosenAeroplane() const {\n"), std::set<std::string>{"LastScene"});
    EXPECT_EQ(found("const sky::MethodTable& treatmentScene::methods() const {\n"), std::set<std::string>{"treatmentScene"});
    EXPECT_EQ(found("void Drag::onPress() { pressed(); }\nvoid Other::run() {\n"), std::set<std::string>{"Drag"});
    // Calls, declarations and comments define nothing.
    EXPECT_TRUE(found("    treatmentScene::helper();\n// see Drag::onPress()\nvoid treatmentScene::f();\n"
                      "static auto x = Drag::make();\n")
                    .empty());
    EXPECT_TRUE(namedFor("treatmentScene_tray", "treatmentScene"));
    EXPECT_FALSE(namedFor("treatmentSceneTray", "treatmentScene"));
    EXPECT_FALSE(namedFor("tray", "treatmentScene"));

    // In the tree: a component's methods live only in its own files.
    const auto types = registeredTypes();
    std::vector<std::string> faults;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(SKY_SOURCE_DIR) / "src" / "game")) {
        if (entry.path().extension() != ".cpp") continue;
        std::ifstream in(entry.path());
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const auto stem = entry.path().stem().string();
        for (const auto& type : typesDefinedIn(text, types))
            if (!namedFor(stem, type))
                faults.push_back(fs::relative(entry.path(), SKY_SOURCE_DIR).generic_string() + " defines methods of " +
                                 type + ", so it is " + type + ".cpp or " + type + "_<part>.cpp");
    }
    EXPECT_TRUE(faults.empty()) << [&] {
        std::string all;
        for (const auto& f : faults) all += f + "\n";
        return all;
    }();
}

// The other half of the rule: the scene's type name leads to its header.
TEST(FileNames, EveryRegisteredTypeIsDeclaredInAHeaderOfItsName) {
    const fs::path game = fs::path(SKY_SOURCE_DIR) / "src" / "game";
    std::vector<std::string> missing;
    for (const auto& type : registeredTypes()) {
        bool found = false;
        for (const auto& entry : fs::recursive_directory_iterator(game)) {
            if (entry.path().filename() != type + ".hpp") continue;
            std::ifstream in(entry.path());
            const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            found = text.find("class " + type + " ") != std::string::npos ||
                    text.find("struct " + type + " ") != std::string::npos;
            break;
        }
        if (!found) missing.push_back(type);
    }
    EXPECT_TRUE(missing.empty()) << [&] {
        std::string all = "no src/game/<folder>/<TypeName>.hpp declares:";
        for (const auto& m : missing) all += " " + m;
        return all;
    }();
}

}  // namespace

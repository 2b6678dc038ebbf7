#pragma once
// Scene files: read, checked field by field, then built into the world. A bad file is refused
// whole, with a message that names the file, the object and the field.
#include <filesystem>
#include <stdexcept>
#include <string>

namespace sky {

class World;

class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Objects nest at most this deep (an object at the top is at level 1).
inline constexpr int kMaxNesting = 32;
// Colliders a scene file may declare, counting `collider` and `box3d`; far more than any
// scene needs, and far below the count at which the physics' pair buffer overflows.
inline constexpr int kMaxColliders = 1000;

class SceneFiles {
public:
    explicit SceneFiles(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}

    // The file of a scene index, from content/scenes/index.json.
    std::filesystem::path fileFor(int index) const;
    // Checks the file and builds its objects into the world (which has just been cleared).
    void build(World& world, int index) const;
    void buildFile(World& world, const std::filesystem::path& file) const;
    // Checks a file without building it.
    void check(World& world, const std::filesystem::path& file) const;

private:
    std::filesystem::path contentDir_;
};

}  // namespace sky

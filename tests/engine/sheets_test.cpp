// Which sprite sheets a scene needs, and what the built sheets say about their frames.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets.hpp"
#include "support/harness.hpp"

using namespace test;

TEST(SceneSheets, ASceneNeedsTheSheetsOfItsObjectsShownOrHiddenEachOnce) {
    Harness h;
    sky::Collection one, two, unbuilt;
    one.texture = "/sheets/one.png";
    two.texture = "/sheets/two.png";
    for (sky::Collection* c : {&one, &two, &unbuilt}) c->frames["f"] = sky::FrameInfo{.w = 4, .h = 4};
    h.world().sprites().define("one", one);
    h.world().sprites().define("two", two);
    h.world().sprites().define("unbuilt", unbuilt);
    h.scene(0, R"([
      {"name": "a", "sprite": {"collection": "two", "frame": "f"}},
      {"name": "b", "active": false, "sprite": {"collection": "one", "frame": "f"}},
      {"name": "c", "children": [{"name": "d", "sprite": {"collection": "two", "frame": "f"}}]},
      {"name": "e", "sprite": {"collection": "unbuilt", "frame": "f"}},
      {"name": "g", "sprite": {"collection": "test", "frame": "box"}}])");
    h.load(0);
    EXPECT_EQ(sky::Engine::sheetsOf(h.world()), (std::vector<std::string>{"/sheets/two.png", "/sheets/one.png"}));
}

TEST(SceneSheets, FramesTheBuiltSheetListsAsOpaqueAreOpaque) {
    const auto root = std::filesystem::temp_directory_path() / ("sky_sheets_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(root / "content" / "sprites");
    std::filesystem::create_directories(root / "assets" / "sprites");
    std::ofstream(root / "content" / "sprites" / "bg.json")
        << R"({"pixelsPerUnit": 10, "frames": {"sky": {"svg": "s.svg", "size": [2, 1]}, "cloud": {"svg": "c.svg", "size": [1, 1]}}})";
    std::ofstream(root / "assets" / "sprites" / "bg.sheet.json")
        << R"({"frames": {"sky": [2, 2, 20, 10], "cloud": [26, 2, 10, 10]}, "opaque": ["sky", "nothing"]})";
    std::ofstream(root / "assets" / "sprites" / "bg.png") << "";
    sky::SpriteLibrary library;
    library.load(root / "content", root / "assets");
    std::filesystem::remove_all(root);
    ASSERT_NE(library.frame("bg", "sky"), nullptr);
    EXPECT_TRUE(library.frame("bg", "sky")->opaque);
    EXPECT_EQ(library.frame("bg", "sky")->w, 20);
    EXPECT_FALSE(library.frame("bg", "cloud")->opaque);
}

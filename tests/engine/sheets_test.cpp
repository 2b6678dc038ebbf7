// Which sprite sheets a scene needs, and what the built sheets say about their frames.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets.hpp"
#include "support/harness.hpp"

using namespace test;

// Two things are checked: which pictures a loaded scene needs, as sheetsOf sorts them into shown
// and hidden, and what a SpriteLibrary makes of a collection's source list and its built sheet.
// The library tests write small JSON files and empty pictures into a temporary folder, load them
// and read the frames back; BuiltSheet does this for sheets with pages. In both kinds the
// collections must be in the library before it is asked for frames or a scene uses them.
TEST(SceneSheets, ASceneNeedsTheSheetsOfItsObjectsShownFirstThenHiddenEachOnce) {
    Harness h;
    sky::Collection one, two, three, unbuilt;
    one.texture = "/sheets/one.png";
    two.texture = "/sheets/two.png";
    three.texture = "/sheets/three.png";
    // Each collection needs the frame "f", as a scene naming an unknown frame is refused. The
    // fourth has no texture, so e shows it without adding a sheet.
    for (sky::Collection* c : {&one, &two, &three, &unbuilt}) c->frames["f"] = sky::FrameInfo{.w = 4, .h = 4};
    h.world().sprites().define("one", one);
    h.world().sprites().define("two", two);
    h.world().sprites().define("three", three);
    h.world().sprites().define("unbuilt", unbuilt);
    h.scene(0, R"([
      {"name": "a", "active": false, "sprite": {"collection": "two", "frame": "f"}},
      {"name": "b", "active": false, "sprite": {"collection": "one", "frame": "f"}},
      {"name": "c", "children": [{"name": "d", "sprite": {"collection": "two", "frame": "f"}}]},
      {"name": "h", "active": false, "children": [{"name": "i", "sprite": {"collection": "three", "frame": "f"}}]},
      {"name": "j", "active": false, "particles": {"collection": "one", "frame": "f"}},
      {"name": "e", "sprite": {"collection": "unbuilt", "frame": "f"}},
      {"name": "g", "sprite": {"collection": "test", "frame": "box"}}])");
    // The sheet of "one" is wanted by the hidden b and by the particles of the hidden j, yet is
    // listed once.
    h.load(0);
    // "two" is shown by d though a hides it too; "three" is hidden with its parent.
    EXPECT_EQ(sky::Engine::sheetsOf(h.world()),
              (sky::SceneSheets{.shown = {"/sheets/two.png"}, .hidden = {"/sheets/one.png", "/sheets/three.png"}}));
}

TEST(SceneSheets, FramesTheBuiltSheetListsAsOpaqueAreOpaque) {
    const auto root = std::filesystem::temp_directory_path() / ("sky_sheets_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(root / "content" / "sprites");
    std::filesystem::create_directories(root / "assets" / "sprites");
    // At 10 pixels per unit, the size [2, 1] makes 20 by 10 pixels, which is the rectangle the
    // built sheet gives for sky.
    std::ofstream(root / "content" / "sprites" / "bg.json")
        << R"({"pixelsPerUnit": 10, "frames": {"sky": {"svg": "s.svg", "size": [2, 1]}, "cloud": {"svg": "c.svg", "size": [1, 1]}}})";
    // The opaque list also names "nothing", which is no frame; the load has to get past it.
    std::ofstream(root / "assets" / "sprites" / "bg.sheet.json")
        << R"({"frames": {"sky": [2, 2, 20, 10], "cloud": [26, 2, 10, 10]}, "opaque": ["sky", "nothing"]})";
    // An empty file will do, because the load asks for the picture to be there and does not decode
    // it.
    std::ofstream(root / "assets" / "sprites" / "bg.png") << "";
    sky::SpriteLibrary library;
    library.load(root / "content", root / "assets");
    // The folder can go before the checks, since the library holds the frames in memory.
    std::filesystem::remove_all(root);
    // A null frame must stop the test here, as the lines below follow the pointer.
    ASSERT_NE(library.frame("bg", "sky"), nullptr);
    EXPECT_TRUE(library.frame("bg", "sky")->opaque);
    EXPECT_EQ(library.frame("bg", "sky")->w, 20);
    EXPECT_FALSE(library.frame("bg", "cloud")->opaque);
}

namespace {

// A collection "bg" with three frames, built into the sheet given, in a folder of its own.
struct BuiltSheet {
    // The name of the running test keeps the folders of different tests apart. Two of these within
    // one test would share a folder, so the first must be gone before the second is made.
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("sky_pages_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    explicit BuiltSheet(const std::string& sheet, const std::vector<std::string>& pictures) {
        // Clears what an interrupted run may have left; an old picture would hide that a page is
        // missing.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "content" / "sprites");
        std::filesystem::create_directories(root / "assets" / "sprites");
        // The source list has the same three frames each time, while the sheet given may list
        // fewer.
        std::ofstream(root / "content" / "sprites" / "bg.json") << R"({"pixelsPerUnit": 10, "frames": {
            "sky": {"svg": "s.svg", "size": [2, 1]}, "cloud": {"svg": "c.svg", "size": [1, 1]}, "sun": {"svg": "u.svg", "size": [1, 1]}}})";
        std::ofstream(root / "assets" / "sprites" / "bg.sheet.json") << sheet;
        // Just the pictures asked for are made, so a test can leave one out on purpose.
        for (const std::string& picture : pictures) std::ofstream(root / "assets" / "sprites" / picture) << "";
    }
    ~BuiltSheet() { std::filesystem::remove_all(root); }
    // The library gives textures as absolute paths, so the expected path is made absolute too.
    std::string page(const std::string& file) const { return std::filesystem::absolute(root / "assets" / "sprites" / file).string(); }
};

// The fifth number of a frame is its page, counted from 0: sky has 1 and is on bg.1.png. The sun
// has four numbers and falls to the first page. Both sky and cloud sit at 2, 2, so the page alone
// tells their places apart.
const char* const kPaged = R"({"pages": ["bg.png", "bg.1.png"],
    "frames": {"sky": [2, 2, 20, 10, 1], "cloud": [2, 2, 10, 10, 0], "sun": [14, 2, 10, 10]}})";

}  // namespace

TEST(SceneSheets, EachFrameIsOnThePageItsSheetNamesAndWithoutAPageOnTheFirst) {
    BuiltSheet built(kPaged, {"bg.png", "bg.1.png"});
    sky::SpriteLibrary library;
    library.load(built.root / "content", built.root / "assets");
    ASSERT_NE(library.frame("bg", "sky"), nullptr);
    EXPECT_EQ(library.frame("bg", "sky")->texture, built.page("bg.1.png"));
    EXPECT_EQ(library.frame("bg", "sky")->x, 2);
    EXPECT_EQ(library.frame("bg", "cloud")->texture, built.page("bg.png"));
    EXPECT_EQ(library.frame("bg", "sun")->texture, built.page("bg.png"));
}

// The browser's pages are WebP: a sheet that lists its pages needs no <collection>.png, and a
// sheet that lists none still does.
TEST(SceneSheets, ASheetThatListsItsPagesNeedsOnlyThoseAndOneThatListsNoneNeedsItsPng) {
    {
        // No bg.png is written here, so the load would fail if it still asked for one.
        BuiltSheet built(R"({"pages": ["bg.webp", "bg.1.webp"], "frames": {"sky": [2, 2, 20, 10, 1], "cloud": [2, 2, 10, 10, 0]}})",
                         {"bg.webp", "bg.1.webp"});
        sky::SpriteLibrary library;
        library.load(built.root / "content", built.root / "assets");
        ASSERT_NE(library.frame("bg", "sky"), nullptr);
        EXPECT_EQ(library.frame("bg", "sky")->texture, built.page("bg.1.webp"));
        EXPECT_EQ(library.frame("bg", "cloud")->texture, built.page("bg.webp"));
    }
    // A sheet without "pages" and one with an empty list are treated alike: both fall back to
    // bg.png, and the bg.webp present does not count.
    for (const char* sheet : {R"({"frames": {"sky": [2, 2, 20, 10]}})", R"({"pages": [], "frames": {"sky": [2, 2, 20, 10]}})"}) {
        SCOPED_TRACE(sheet);
        BuiltSheet built(sheet, {"bg.webp"});
        sky::SpriteLibrary library;
        try {
            library.load(built.root / "content", built.root / "assets");
            ADD_FAILURE() << "accepted without bg.png";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("bg.png: missing"), std::string::npos) << e.what();
        }
    }
}

TEST(SceneSheets, ASceneNeedsOnlyThePagesOfTheFramesItShows) {
    BuiltSheet built(kPaged, {"bg.png", "bg.1.png"});
    Harness h;
    // Adds "bg" to the world's own library, which the scenes below look their frames up in.
    h.world().sprites().load(built.root / "content", built.root / "assets");
    h.scene(0, R"([{"name": "a", "sprite": {"collection": "bg", "frame": "cloud"}},
                   {"name": "b", "sprite": {"collection": "bg", "frame": "sun"}}])");
    h.load(0);
    // Both cloud and sun are on the first page, so it is listed once and the page of sky is left
    // out.
    EXPECT_EQ(sky::Engine::sheetsOf(h.world()), (sky::SceneSheets{.shown = {built.page("bg.png")}}));
    h.scene(1, R"([{"name": "a", "sprite": {"collection": "bg", "frame": "sky"}}])");
    h.load(1);
    // Scene 1 has replaced scene 0, so the first page is no longer needed.
    EXPECT_EQ(sky::Engine::sheetsOf(h.world()), (sky::SceneSheets{.shown = {built.page("bg.1.png")}}));
}

TEST(SceneSheets, ABadPageIsAnErrorNamingTheSheetTheFrameOrThePicture) {
    struct Case {
        const char* what;
        std::string sheet;
        std::vector<std::string> pictures;
        std::vector<std::string> message;  // each must be in the error
    };
    // Pages count from 0, so page 1 of a list of one is the first past its end. The last row lists
    // two pages but writes one picture, and the error must name both the missing picture and the
    // sheet that asks for it.
    const std::vector<Case> cases = {
        {"a page past the list", R"({"pages": ["bg.png"], "frames": {"sky": [2, 2, 20, 10, 1]}})", {"bg.png"},
         {"bg.sheet.json", "frame \"sky\"", "page 1 of 1"}},
        {"a page that is not a number", R"({"pages": ["bg.png"], "frames": {"sky": [2, 2, 20, 10, "one"]}})", {"bg.png"},
         {"bg.sheet.json", "frame \"sky\""}},
        {"a listed page without its picture", kPaged, {"bg.png"}, {"bg.1.png: missing", "bg.sheet.json"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BuiltSheet built(c.sheet, c.pictures);
        sky::SpriteLibrary library;
        try {
            library.load(built.root / "content", built.root / "assets");
            // Reached when the load accepts the bad sheet. The trace set above adds which row it
            // was.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            for (const std::string& part : c.message) EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
        }
    }
}

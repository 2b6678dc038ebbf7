// The capture button saves what the player sees, without the buttons, into one file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/engine.hpp"
#include "platform/parts.hpp"
#include "sdl/sdl_test_support.hpp"
#include "support/started_game.hpp"

namespace sky::sdl::test {
namespace {

// Runs an engine on the SDL backend with headless drivers, over a small scene written to a scratch
// folder, and reads the saved pictures back. Each object has a pure colour, so the pixel at its
// position tells what was drawn on top there: backdrop colour where a button stands means the
// button was hidden. A request is carried out when a frame is drawn, so a frame must run between
// asking for a capture and opening its file.
constexpr Rgba red{255, 0, 0};
constexpr Rgba yellow{255, 255, 0};
constexpr Rgba green{0, 255, 0};
constexpr Rgba blue{0, 0, 255};

// The folders are made first because ofstream does not create them. The stream is a temporary and
// closes at the end of its statement, so the text is on disk before the engine reads it.
void write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

class CaptureScreen : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before the backend is made, because SDL chooses its drivers when it is
        // initialised.
        useHeadlessDrivers();
        const auto content = dir.path() / "content";
        // The wall is 20 units square against a visible area of 8 by 4, so the backdrop lies
        // behind both buttons.
        write(content / "sprites" / "test.json",
              R"({"pixelsPerUnit": 32, "frames": {"box": {"size": [1, 1]}, "wall": {"size": [20, 20]}}})");
        write(content / "scenes" / "index.json", R"({"0": "capture.json"})");
        // The capture button stands outside the buttons group and should stay in the picture,
        // while homeBtn inside it should vanish. Order 10 puts both in front of the backdrop.
        write(content / "scenes" / "capture.json", R"({
            "camera": {"center": [0, 0], "safeSize": [8, 4]},
            "objects": [
                {"name": "backdrop", "sprite": {"collection": "test", "frame": "wall", "color": [1, 0, 0, 1], "order": 0}},
                {"name": "buttons", "children": [
                    {"name": "homeBtn", "position": [-2, 0, 0],
                     "sprite": {"collection": "test", "frame": "box", "color": [0, 1, 0, 1], "order": 10}}]},
                {"name": "captureBtn", "position": [2, 0, 0], "components": [{"type": "CaptureScrn"}],
                 "sprite": {"collection": "test", "frame": "box", "color": [0, 0, 1, 1], "order": 10},
                 "button": {"target": "captureBtn", "method": "CaptureButtonUp"}}
            ]})");
        EngineOptions options;
        options.contentDir = content;
        options.dataDir = dir.path() / "data";
        options.platformName = "Linux";
        // The leading colons are needed: within sky::sdl::test a plain test:: would name this
        // namespace and not the one with the game's registry.
        engine = std::make_unique<Engine>(options, makeSdlBackend(headlessOptions()), ::test::gameRegistry());
        engine->loadScene(0);
        // Lets the components start before a test taps anything.
        engine->frame();
    }

    // Press and release go into separate frames, so the engine sees a full tap. A capture asked
    // for on release is written by the time this returns.
    void tap(std::string_view name) {
        const Vec3 at = engine->world().find(name).position();
        engine->queuePointer(Engine::Pointer::down, at);
        engine->frame();
        engine->queuePointer(Engine::Pointer::up, at);
        engine->frame();
    }

    // Looks the object up in the world, not in the picture, so it also gives the place of a button
    // that is hidden.
    Rgba pixelAt(const Picture& picture, std::string_view name) {
        const Vec2 p = engine->worldToScreen(engine->world().find(name).position());
        return picture.at(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    // Declared before the engine and so destroyed after it: the folders still exist while the
    // engine shuts down.
    ScratchDir dir;
    std::unique_ptr<Engine> engine;
};

TEST_F(CaptureScreen, TwoCapturesLeaveOneFileWithTheSecondPictureAndNoButtons) {
    const auto file = dir.path() / "data" / "screenshot.png";
    tap("captureBtn");
    ASSERT_TRUE(std::filesystem::exists(file));
    {
        const Picture first(file);
        EXPECT_EQ(first.width(), 400);
        EXPECT_TRUE(near(pixelAt(first, "homeBtn"), red));
        EXPECT_TRUE(near(pixelAt(first, "captureBtn"), blue));
    }

    // The buttons come back and the scene changes before the second capture.
    engine->world().find("captureBtn").send("enableButtons");
    // Makes the two pictures differ. Had the first file been left in place, the homeBtn pixel
    // would still be red instead of yellow.
    engine->world().find("backdrop").sprite().setColor({1, 1, 0, 1});
    engine->frame();
    tap("captureBtn");

    const Picture second(file);
    EXPECT_TRUE(near(pixelAt(second, "homeBtn"), yellow)) << "the buttons' group must be gone from the picture";
    EXPECT_FALSE(near(pixelAt(second, "homeBtn"), green));
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "data")) files.push_back(entry.path().filename());
    // One name after two captures means that the second replaced the first and left no temporary
    // file behind.
    EXPECT_EQ(files, std::vector<std::filesystem::path>{"screenshot.png"});
}

TEST_F(CaptureScreen, EveryCaptureOfAFrameIsWrittenAndWhatIsNotAFileIsLeftAlone) {
    namespace fs = std::filesystem;
    std::vector<nlohmann::json> captures;
    // Collects capture events in the order they are traced, which the loop below matches row by
    // row with the requests.
    engine->world().trace().setSink([&](std::string_view line) {
        auto j = nlohmann::json::parse(line);
        if (j["ev"] == "capture") captures.push_back(std::move(j));
    });
    const auto d = dir.path();
    // Opening a FIFO for writing normally blocks until a reader comes, and none does here, so the
    // engine has to recognise it before opening it.
    ASSERT_EQ(::mkfifo((d / "fifo").c_str(), 0644), 0);
    fs::create_symlink("/dev/null", d / "null-link");
    fs::create_symlink(d / "fifo", d / "fifo-link");
    fs::create_directories(d / "folder");
    // Writable names stand between the others, so one refusal must not stop the captures after it.
    // A link is judged by what it points to: fifo-link gets the same message as fifo.
    struct Row {
        const char* name;
        const char* says;  // empty: written
    } rows[] = {{"first.png", ""},   {"fifo", "is a FIFO, not a file"}, {"second.png", ""},
                {"null-link", "is a device, not a file"}, {"fifo-link", "is a FIFO, not a file"}, {"folder", "is a folder, not a file"}};
    // All in one frame: once, only the last request of a frame was kept.
    for (const auto& row : rows) engine->requestCapture(d / row.name);
    engine->frame();
    ASSERT_EQ(captures.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].name);
        const auto& c = captures[i];
        EXPECT_EQ(c["path"], (d / rows[i].name).string());
        // Tests the first character, so an empty text selects the branch that expects a written
        // picture.
        if (*rows[i].says) {
            EXPECT_EQ(c.value("failed", false), true);
            EXPECT_EQ(c.value("error", ""), std::string(rows[i].says) + "; it is left as it is");
        } else {
            EXPECT_FALSE(c.contains("failed"));
            const Picture picture(d / rows[i].name);
            EXPECT_TRUE(near(pixelAt(picture, "captureBtn"), blue));
        }
    }
    EXPECT_EQ(fs::symlink_status(d / "fifo").type(), fs::file_type::fifo);
    // symlink_status looks at the link itself and status follows it, so together they show that
    // the link was not replaced by a file and still leads to the device.
    EXPECT_EQ(fs::symlink_status(d / "null-link").type(), fs::file_type::symlink);
    EXPECT_EQ(fs::status(d / "null-link").type(), fs::file_type::character);
    EXPECT_TRUE(fs::is_empty(d / "folder"));
}

}  // namespace
}  // namespace sky::sdl::test

/*
 * Runs an engine with headless parts over a content folder, a temporary one unless the caller
 * brings its own, and drives it one frame at a time. A scene must be written by scene() before
 * load() asks the engine for its index. Pointer calls queue an event and run a frame, sharing the
 * last finger position so that a release happens where the press or move ended. Trace lines are
 * parsed into one vector as they arrive, and events(), logs() and faults() are filtered copies of
 * it.
 */
#include "support/harness.hpp"

#include <atomic>
#include <fstream>
#include <random>

#include "support/headless_parts.hpp"

namespace test {

namespace {

// The random number keeps test processes running side by side apart, and the counter separates
// folders made within one process.
std::filesystem::path freshFolder(const std::string& what) {
    static std::atomic<int> counter{0};
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() /
               ("skywrench-" + what + "-" + std::to_string(rd()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir);
    return dir;
}

// Every frame the repair scene, the screens and the finale switch to, each 0.5 by 0.5.
std::string repairCollection() {
    std::vector<std::string> frames = {"dust", "dust2", "windows", "window1", "window2", "screw", "backWheel3",
                                       "backWheel4", "backWheel6", "frontWheel3", "frontWheel4", "frontWheel6",
                                       "cotton stick after blood", "mark", "tool", "crack"};
    // The numbering has gaps: body7 to body20 and tail9 to tail20 are not in the collection, so a
    // scene can't use them.
    for (int i = 1; i <= 6; ++i) frames.push_back("body" + std::to_string(i));
    for (int i = 21; i <= 26; ++i) frames.push_back("body" + std::to_string(i));
    for (int i = 1; i <= 8; ++i) frames.push_back("tail" + std::to_string(i));
    for (int i = 21; i <= 26; ++i) frames.push_back("tail" + std::to_string(i));
    for (int i = 1; i <= 7; ++i) frames.push_back("char1brokenTail" + std::to_string(i));
    for (int i = 1; i <= 7; ++i) frames.push_back("char2brokenTail" + std::to_string(i));
    std::string out = R"({"pixelsPerUnit": 32, "frames": {)";
    for (std::size_t i = 0; i < frames.size(); ++i)
// GCC 12 takes the literal put in front of a temporary string for a copy that may overlap
// itself and warns under -Wrestrict at -O2; the copy is sound.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
        out += (i ? "," : "") + std::string("\"") + frames[i] + R"(": {"size": [0.5, 0.5]})";
#pragma GCC diagnostic pop
    return out + "}}";
}

// An output stream doesn't create folders, so the parents come first. The temporary stream closes
// at the end of its statement, which puts the text on disk before the engine or scene() reads it.
void write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

}  // namespace

Harness::Harness(sky::ComponentRegistry registry, std::string platform, std::filesystem::path content,
                 sky::Backend backend, std::string version, std::filesystem::path assets) {
    if (content.empty()) {
        content_ = freshFolder("content");
        // Only a folder made here is deleted by the destructor; one passed in by the caller stays.
        ownsContent_ = true;
        write(content_ / "sprites" / "test.json", R"({"pixelsPerUnit": 32, "frames": {
            "box": {"size": [1, 1]}, "small": {"size": [0.5, 0.5]}, "wide": {"size": [4, 2]},
            "other": {"size": [1, 1]}, "corner": {"size": [1, 1], "pivot": [0, 0]}}})");
        write(content_ / "sprites" / "repair.json", repairCollection());
        write(content_ / "sounds" / "sounds.json", R"({"clips": {"beep": {"length": 0.5}, "tone": {"length": 2}}})");
        write(content_ / "scenes" / "index.json", "{}");
    } else {
        content_ = std::move(content);
    }
    // The data folder is fresh even when the content is shared, so nothing saved by one harness
    // reaches the next.
    data_ = freshFolder("data");
    sky::EngineOptions options;
    options.contentDir = content_;
    options.platformName = platform;
    options.dataDir = data_;
    options.version = std::move(version);
    options.assetsDir = std::move(assets);
    engine_ = std::make_unique<sky::Engine>(options, headlessWith(std::move(backend), {{1920, 1080}, platform}),
                                            std::move(registry));
    // The sink holds `this`, which stays valid because the class can be neither copied nor moved.
    engine_->world().trace().setSink([this](std::string_view line) { trace_.push_back(Json::parse(line)); });
}

Harness::~Harness() {
    // The engine goes first: trace_ is declared after it and would otherwise be destroyed before
    // it, leaving the sink a dead vector. The folders are removed once nothing runs on them.
    engine_.reset();
    // With an error code, a failed removal doesn't throw out of the destructor.
    std::error_code ec;
    if (ownsContent_) std::filesystem::remove_all(content_, ec);
    std::filesystem::remove_all(data_, ec);
}

void Harness::scene(int index, const std::string& json) {
    // Only the first character decides, so a bare list must start with its bracket: [{"name":
    // "a"}] is stored as {"objects": [{"name": "a"}]}.
    const std::string body = (!json.empty() && json.front() == '[') ? R"({"objects": )" + json + "}" : json;
    const std::string file = "scene" + std::to_string(index) + ".json";
    write(content_ / "scenes" / file, body);
    Json idx = Json::object();
    std::ifstream in(content_ / "scenes" / "index.json");
    // Parsing without exceptions yields a discarded value on bad text; that is no object, so the
    // next line starts an empty index. Otherwise earlier entries are kept and the same index is
    // replaced.
    if (in) idx = Json::parse(in, nullptr, false);
    if (!idx.is_object()) idx = Json::object();
    idx[std::to_string(index)] = file;
    write(content_ / "scenes" / "index.json", idx.dump());
}

void Harness::load(int index) { engine_->loadScene(index); }
void Harness::frame() { engine_->frame(); }
void Harness::frames(int n) {
    for (int i = 0; i < n; ++i) engine_->frame();
}
void Harness::seconds(double s) { frames(static_cast<int>(sky::framesFor(s))); }

void Harness::press(sky::Vec3 at) {
    finger_ = at;
    engine_->queuePointer(sky::Engine::Pointer::down, at);
    frame();
}

void Harness::press(std::string_view name) {
    sky::Vec3 p = find(name).position();
    // The object's depth is dropped, so the finger is on the z = 0 plane.
    p.z = 0;
    press(p);
}

void Harness::move(sky::Vec3 at) {
    finger_ = at;
    engine_->queuePointer(sky::Engine::Pointer::move, at);
    frame();
}

void Harness::release() {
    engine_->queuePointer(sky::Engine::Pointer::up, finger_);
    frame();
}

void Harness::tap(std::string_view name) {
    press(name);
    release();
}

void Harness::drag(std::string_view name, sky::Vec3 to, int steps) {
    press(name);
    // Starts from the finger, not the object, which may have moved during the press's frame. With
    // 10 steps from x = 0 to 5 the moves go to 0.5, 1.0 and so on to exactly 5; with 0 steps it is
    // a tap.
    const sky::Vec3 from = finger_;
    for (int i = 1; i <= steps; ++i) move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    release();
}

std::vector<Json> Harness::events(std::string_view ev) const {
    std::vector<Json> out;
    for (const auto& e : trace_)
        if (e["ev"] == ev) out.push_back(e);
    return out;
}

std::vector<std::string> Harness::logs() const {
    std::vector<std::string> out;
    for (const auto& e : events("log")) out.push_back(e["text"].get<std::string>());
    return out;
}

std::vector<std::string> Harness::faults() const {
    std::vector<std::string> out;
    for (const auto& e : events("fault")) out.push_back(e["text"].get<std::string>());
    return out;
}

}  // namespace test

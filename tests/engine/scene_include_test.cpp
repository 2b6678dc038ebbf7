// Scene files that include shared parts: the game sees the same objects as if the parts were
// written in place, and an include that is wrong says where it is and which file it names.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <typeinfo>

#include "engine/world.hpp"
#include "support/harness.hpp"
#include "support/probe.hpp"

using namespace test;

namespace {

// Scene files and the parts they include are written into a harness's content folder, loaded, and
// judged by the resulting world or by the SceneError thrown. For good includes, the same scene is
// loaded once with parts and once written flat, and describe turns each world into text so that
// the two can be compared as strings. For wrong includes, a table holds the parts, the scene and
// the phrases the message must contain. A last table treats the paths in index.json the same way,
// but compares the whole message. Parts must be on disk before load, which reads them.
void writeFile(const std::filesystem::path& file, const std::string& text) {
    // A part may lie in a subfolder such as shared/, and an ofstream creates no folders, so they
    // are made first.
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary: it is flushed and closed at the end of this statement, so a load
    // that follows sees the full text.
    std::ofstream(file) << text;
}

// Every object as the world holds it, in creation order: what a scene author would compare.
std::string describe(sky::World& world) {
    std::ostringstream out;
    world.forEachObject([&](sky::ObjectId id, sky::ObjectData& o) {
        // Indices are printed for the object and its parent, so an include that adds its objects
        // too early, too late or under another parent changes the text.
        out << id.index << ' ' << o.name << " parent " << o.parent.index << " at " << o.position.x << ',' << o.position.y
            << ',' << o.position.z << " scale " << o.scale.x << ',' << o.scale.y << " layer " << o.layer << " active "
            << o.active << " colliders " << o.colliders.size();
        if (o.sprite) out << " sprite " << o.sprite->collection << '/' << o.sprite->frame << " order " << o.sprite->order;
        // The index of the resolved target is printed beside its name. A button in a part must
        // therefore be linked to the same object as in the flat scene, not just carry the same
        // words.
        if (o.button) out << " button " << o.button->targetName << '.' << o.button->method << " -> " << o.button->target.id().index;
        // The spelling of typeid names depends on the compiler, but it is the same for both loads
        // within one run, which is enough for a comparison.
        for (const auto& c : o.components) out << " component " << typeid(*c).name();
        // The tag is taken from the first component alone. An object without components is not
        // indexed, and the cast gives null for a component that is not a Probe.
        if (const auto* probe = o.components.empty() ? nullptr : dynamic_cast<const Probe*>(o.components[0].get()))
            out << " tag " << probe->tag;
        out << '\n';
    });
    return out.str();
}

// Each call has a harness of its own, so both worlds compared begin from the same state and hand
// out indices from the same start. The text returned outlives the harness.
std::string loaded(const std::map<std::string, std::string>& parts, const std::string& scene) {
    ProbeReset reset;
    Harness h(probeRegistry());
    for (const auto& [file, text] : parts) writeFile(h.content() / "scenes" / file, text);
    h.scene(0, scene);
    h.load(0);
    return describe(h.world());
}

}  // namespace

// Include paths count from the scene folder even inside a part: shared/dialog.json names
// shared/marks.json, not marks.json.
TEST(SceneIncludes, AnIncludedPartLoadsAsTheSameObjectsWrittenInPlace) {
    // Includes at the top and among children, one inside another, one part used twice, and a
    // button and a component in a part that name objects of the scene.
    const std::map<std::string, std::string> parts = {
        {"shared/dialog.json", R"({"objects": [
            {"name": "dialog", "position": [0, 7, 0], "sprite": {"collection": "test", "frame": "wide", "order": 100},
             "children": [{"name": "okBtn", "position": [1, -1, 0], "button": {"target": "controller", "method": "ping"}},
                          {"include": "shared/marks.json"}]}]})"},
        {"shared/marks.json", R"({"objects": [
            {"name": "mark", "position": [0.5, 0.25, 0], "layer": 12, "collider": {}, "sprite": {"collection": "test", "frame": "small"}},
            {"name": "tagged", "components": [{"type": "Probe", "tag": "from a part"}]}]})"},
    };
    const std::string withIncludes = R"({"objects": [
        {"name": "controller", "components": [{"type": "Probe"}]},
        {"include": "shared/dialog.json"},
        {"name": "rig", "position": [2, 0, 0], "children": [{"include": "shared/marks.json"}, {"name": "last"}]}]})";
    // The same scene unfolded by hand. The marks part stands for two objects and is used under
    // dialog and under rig, so mark and tagged appear twice, nine objects in all. In rig they come
    // before last, as the include entry does.
    const std::string flat = R"({"objects": [
        {"name": "controller", "components": [{"type": "Probe"}]},
        {"name": "dialog", "position": [0, 7, 0], "sprite": {"collection": "test", "frame": "wide", "order": 100},
         "children": [{"name": "okBtn", "position": [1, -1, 0], "button": {"target": "controller", "method": "ping"}},
                      {"name": "mark", "position": [0.5, 0.25, 0], "layer": 12, "collider": {}, "sprite": {"collection": "test", "frame": "small"}},
                      {"name": "tagged", "components": [{"type": "Probe", "tag": "from a part"}]}]},
        {"name": "rig", "position": [2, 0, 0], "children": [
            {"name": "mark", "position": [0.5, 0.25, 0], "layer": 12, "collider": {}, "sprite": {"collection": "test", "frame": "small"}},
            {"name": "tagged", "components": [{"type": "Probe", "tag": "from a part"}]},
            {"name": "last"}]}]})";
    const std::string expected = loaded({}, flat);
    EXPECT_EQ(loaded(parts, withIncludes), expected);
    // The comparison is worth something only if the flat scene holds all of it.
    EXPECT_NE(expected.find("okBtn parent"), std::string::npos) << expected;
    // This tag is written in the marks part alone, so finding it shows that component settings
    // take part in the comparison.
    EXPECT_NE(expected.find("tag from a part"), std::string::npos) << expected;
    EXPECT_NE(expected.find("last parent"), std::string::npos) << expected;
}

namespace {

// One wrong include and what must be said about it. The file at fault is the one holding the bad
// entry, which need not be the scene: when a.json and b.json include each other, it is b.json,
// where a.json is named for the second time.
struct BadInclude {
    const char* what;
    // From a path inside the scene folder to the file's text. Empty when the scene needs no other
    // file to be wrong.
    std::map<std::string, std::string> parts;
    const char* objects;  // the scene's list of objects
    const char* faultyFile;  // the file the message starts with, in the scene folder
    std::vector<std::string> says;  // each in the message; SCENES stands for the scene folder
};

// d1.json includes d2.json, and so on down to d9.json, which names a d10.json that is not there.
std::map<std::string, std::string> deepChain() {
    std::map<std::string, std::string> parts;
    // Counting the scene as the first file, d7.json is the eighth. Its include of d8.json is thus
    // the one refused, and the missing file at the end of the chain is not reached.
    for (int i = 1; i <= 9; ++i) {
        const std::string next = std::to_string(i + 1);
        std::string file = "d";
        file += std::to_string(i);
        file += ".json";
        // The number is spliced between two raw strings: for i = 3, d3.json holds a single include
        // of d4.json.
        parts[file] = R"({"objects": [{"include": "d)" + next + R"(.json"}]})";
    }
    return parts;
}

// The text of a file that includes the same file n times. With n = 1 it is a plain wrapper; with
// large n, nested files multiply the number of includes.
std::string copies(const std::string& file, int n) {
    std::string list;
    // The comma goes before each entry except the first, since JSON allows none after the last.
    for (int i = 0; i < n; ++i) list += std::string(i ? "," : "") + R"({"include": ")" + file + "\"}";
    return R"({"objects": [)" + list + "]}";
}

const std::vector<BadInclude>& badIncludes() {
    // Built on the first call and kept, so the reference returned stays valid. In the row of
    // multiplying includes, a.json is the first include and each b.json costs 11, itself and its
    // ten of c.json. Nine of them bring the total to 1 + 99 = 100, so the tenth, objects[9] in
    // a.json, is the one past the limit.
    static const std::vector<BadInclude> cases = {
        {"a path out of the scene folder", {}, R"([{"name": "a"}, {"include": "../settings.json"}])", "scene0.json",
         {R"(object "objects[1]": include: "../settings.json" is not a path inside the scene folder SCENES)"}},
        {"an absolute path", {}, R"([{"include": "/etc/hostname"}])", "scene0.json",
         {R"(object "objects[0]": include: "/etc/hostname" is not a path inside)"}},
        {"a .. that would come back in", {{"shared/a.json", R"({"objects": []})"}},
         R"([{"include": "shared/../shared/a.json"}])", "scene0.json", {"include: \"shared/../shared/a.json\" is not a path inside"}},
        {"an empty path", {}, R"([{"include": ""}])", "scene0.json", {"include: \"\" is not a path inside"}},
        // The system would read "a.json" and never see the rest.
        {"a path with a NUL byte", {{"a.json", R"({"objects": [{"name": "a"}]})"}}, R"([{"include": "a.json\u0000.txt"}])",
         "scene0.json", {R"(include: "a.json\u0000.txt" is not a path inside the scene folder SCENES (it holds a NUL byte)"}},
        {"a missing file", {}, R"([{"name": "a", "children": [{"include": "shared/gone.json"}]}])", "scene0.json",
         {R"(object "objects[0].children[0]": include: SCENES/shared/gone.json: no such file)"}},
        {"a folder", {{"shared/a.json", R"({"objects": []})"}}, R"([{"include": "shared"}])", "scene0.json",
         {"include: SCENES/shared: is a folder"}},
        {"a path that is no text", {}, R"([{"include": 3}])", "scene0.json", {"include: expected a text"}},
        {"more beside the path", {{"a.json", R"({"objects": []})"}}, R"([{"include": "a.json", "position": [1, 0, 0]}])",
         "scene0.json", {"position: unknown key beside include"}},
        {"the scene including itself", {}, R"([{"include": "scene0.json"}])", "scene0.json",
         {R"(include: "scene0.json" is already being read)"}},
        {"two files including each other", {{"a.json", R"({"objects": [{"include": "b.json"}]})"}, {"b.json", R"({"objects": [{"include": "a.json"}]})"}},
         R"([{"include": "a.json"}])", "b.json",
         {R"(object "objects[0]": include: "a.json" is already being read)",
          "(included from SCENES/a.json, which is included from SCENES/scene0.json)"}},
        {"a chain of nine files", deepChain(), R"([{"include": "d1.json"}])", "d7.json",
         {R"(include: "d8.json": includes nested more than 8 files deep)"}},
        {"includes that multiply", {{"a.json", copies("b.json", 11)}, {"b.json", copies("c.json", 10)}, {"c.json", R"({"objects": [{"name": "c"}]})"}},
         R"([{"include": "a.json"}])", "a.json", {R"(object "objects[9]": include: "b.json": more than 100 includes in one scene)"}},
        {"a whole scene included", {{"other.json", R"({"camera": {}, "objects": []})"}}, R"([{"include": "other.json"}])",
         "other.json", {R"(camera: unknown key (an included file holds "objects" alone) (included from SCENES/scene0.json))"}},
        {"an included file that is not JSON", {{"a.json", R"({"objects": [)"}}, R"([{"include": "a.json"}])", "a.json",
         {"not valid JSON", "(included from SCENES/scene0.json)"}},
        {"a bad field inside an included object", {{"shared/a.json", R"({"objects": [{"name": "ok"}, {"name": "p", "position": [1, 2]}]})"}},
         R"([{"include": "shared/a.json"}])", "shared/a.json",
         {R"(object "p": position: expected 3 numbers (included from SCENES/scene0.json))"}},
        {"a nameless object inside an included file", {{"a.json", R"({"objects": [{"name": "ok"}, {"position": [0, 0, 0]}]})"}},
         R"([{"name": "x"}, {"include": "a.json"}])", "a.json", {R"(object "objects[1]": name: missing)"}},
    };
    return cases;
}

// Puts the real folder in place of the word SCENES, since the harness's folder is known only at
// run time. The search starts from the beginning each round, so the folder's path must not contain
// that word itself, or the loop would not end.
std::string replaced(std::string text, const std::string& scenes) {
    for (std::size_t at; (at = text.find("SCENES")) != std::string::npos;) text.replace(at, 6, scenes);
    return text;
}

}  // namespace

TEST(SceneIncludes, AWrongIncludeNamesTheIncludingFileTheEntryAndTheFileItNames) {
    for (const auto& bad : badIncludes()) {
        Harness h(probeRegistry());
        const std::string scenes = (h.content() / "scenes").string();
        for (const auto& [file, text] : bad.parts) writeFile(h.content() / "scenes" / file, text);
        // The harness stores this as scene0.json, which is why a row can make the scene include
        // itself by that name.
        h.scene(0, bad.objects);
        try {
            h.load(0);
            ADD_FAILURE() << bad.what << ": accepted";
        } catch (const sky::SceneError& e) {
            const std::string text = e.what();
            // The message must open with the file that holds the bad entry, so blaming the outer
            // scene for a fault in a part fails here.
            EXPECT_EQ(text.rfind(scenes + "/" + bad.faultyFile + ": ", 0), 0u) << bad.what << ": " << text;
            // A row may ask for several phrases, such as the fault and the chain of including
            // files. Each must occur, in any place.
            for (const auto& part : bad.says)
                EXPECT_NE(text.find(replaced(part, scenes)), std::string::npos)
                    << bad.what << ":\n got: " << text << "\nwanted: " << replaced(part, scenes);
        }
    }
}

// These are the accepted neighbours of two refused rows: a chain exactly at the depth limit, and
// repeated use of a file that does not include itself.
TEST(SceneIncludes, APartIncludedTwiceOrDownAShortChainIsFine) {
    Harness h(probeRegistry());
    std::map<std::string, std::string> parts = deepChain();
    // Replaces the link to d8.json and so ends the chain here. The files d8.json and d9.json are
    // still written, but nothing leads to them.
    parts["d7.json"] = R"({"objects": [{"name": "bottom"}]})";  // eight files in the chain, the scene first
    for (const auto& [file, text] : parts) writeFile(h.content() / "scenes" / file, text);
    writeFile(h.content() / "scenes" / "c.json", copies("d7.json", 1));
    // Three ways lead to the bottom object: the chain through d1.json, and c.json twice. The
    // second use of c.json is no cycle, because the first has been read to its end by then. A
    // leading ./ is accepted, unlike a path holding .. in it.
    h.scene(0, R"([{"include": "d1.json"}, {"include": "./c.json"}, {"include": "c.json"}])");
    h.load(0);
    int bottoms = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    h.world().forEachObject([&](sky::ObjectId, sky::ObjectData& o) { bottoms += o.name == "bottom"; });
    EXPECT_EQ(bottoms, 3);
}

// An entry of index.json maps a scene number to a path, and that path follows the same rules as an
// include. One row is accepted, to show that a subfolder is allowed.
TEST(SceneIndex, EntriesAreHeldInsideTheSceneFolderAndRefusedUnread) {
    struct Row {
        const char* what;
        std::string entry;
        std::string problem;  // empty: the scene loads
    } rows[] = {
        {"a path up and out", "../../../../../../../../etc/passwd", "holds .."},
        {"an absolute path", "/etc/passwd", "starts with /"},
        {"a .. that would come back in", "shared/../s.json", "holds .."},
        {"a NUL byte", std::string("s.json\0.txt", 10), "holds a NUL byte"},
        {"an empty path", "", "is empty"},
        {"a file in a folder of the scenes", "shared/s.json", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Harness h(probeRegistry());
        // A real file waits where a lax reading would end up: shared/../s.json resolves to it, and
        // a system call would stop at the NUL byte and open it. Its object "top" would then give
        // the mistake away.
        writeFile(h.content() / "scenes" / "s.json", R"({"objects": [{"name": "top"}]})");
        writeFile(h.content() / "scenes" / "shared" / "s.json", R"({"objects": [{"name": "shared"}]})");
        const auto index = h.content() / "scenes" / "index.json";
        // Takes the place of the index for this harness. Going through the JSON library escapes
        // the NUL byte, so the file stays valid JSON and the refusal concerns the path.
        writeFile(index, nlohmann::json{{"0", row.entry}}.dump());
        // Stays empty when load succeeds, so the accepted row can check it and a wrongly accepted
        // one fails the comparison below.
        std::string what;
        try {
            h.load(0);
        } catch (const sky::SceneError& e) {
            what = e.what();
        }
        if (row.problem.empty()) {
            EXPECT_EQ(what, "");
            EXPECT_TRUE(h.find("shared").exists());
            continue;
        }
        std::string shown = row.entry;
        if (const auto nul = shown.find('\0'); nul != std::string::npos) shown.replace(nul, 1, "\\u0000");
        // The whole message is compared, and it begins with the index file, where the bad path was
        // written, not with the scene.
        EXPECT_EQ(what, index.string() + ": scene 0: \"" + shown + "\" is not a path inside the scene folder (it " + row.problem +
                            "; a path may not be empty, start with /, hold .. or a NUL byte)");
        EXPECT_FALSE(h.find("top").exists()) << "nothing was loaded in its place";
    }
}

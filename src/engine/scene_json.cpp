/*
 * Reads a scene file into JSON and reports faults as a SceneError whose text narrows from the file
 * to the object to the field.
 */
#include "engine/scene_json.hpp"

#include "engine/scene_file.hpp"
#include "engine/text.hpp"
#include "engine/text_file.hpp"

namespace sky {

void SceneWhere::fail(const std::string& field, const std::string& problem) const {
    // Empty parts are left out, so a fault of a whole file reads "a.json: problem", and one in a
    // field reads "a.json: object "door": size: problem".
    std::string text = file + ": ";
    if (!object.empty()) text += "object \"" + shortText(object) + "\": ";
    if (!field.empty()) text += shortText(field, 160) + ": ";
    text += shortText(problem, 400);
    if (!includedFrom.empty()) text += " (included from " + includedFrom + ")";
    throw SceneError(text);
}

nlohmann::json readSceneJson(const std::filesystem::path& file) {
    using Json = nlohmann::json;
    auto in = openText(file, [](const std::string& m) { throw SceneError(m); });
    try {
        return Json::parse(in);
    } catch (const Json::out_of_range& e) {
        // This type derives from Json::exception, so it has to be caught first; a number such as
        // 1e999 would otherwise be reported as invalid JSON.
        throw SceneError(file.string() + ": a number too large to read (" + shortText(e.what(), 200) + ")");
    } catch (const Json::exception& e) {
        throw SceneError(file.string() + ": not valid JSON (" + shortText(e.what(), 200) + ")");
    }
}

}  // namespace sky

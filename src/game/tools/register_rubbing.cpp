/*
 * Ties scene-file setting names to the members of the four rubbing tools and registers each tool
 * with its list. Two templates build the lists, one for tools that fade a single sprite and one
 * for tools that fade a group, so tools of the same kind accept the same names. A setting that
 * just one tool has is appended to its list before that list is handed to the registry.
 */
#include <string>
#include <vector>

#include "game/registration.hpp"
#include "game/tools/DragAlphaDEC.hpp"
#include "game/tools/DragAlphaDECMulti.hpp"
#include "game/tools/DragAlphaIN.hpp"
#include "game/tools/DragAlphaINCMulti.hpp"

namespace game {

namespace {

template <class Tool>
std::vector<sky::SettingField> singleSpriteSettings() {
    return {sky::setting("minX", &Tool::minX),
            sky::setting("minY", &Tool::minY),
            sky::setting("maxX", &Tool::maxX),
            sky::setting("maxY", &Tool::maxY),
            sky::setting("spr", &Tool::spr),
            sky::setting("sound", &Tool::sound),
            sky::setting("stars", &Tool::stars),
            sky::setting("targetObject", &Tool::targetObject),
            sky::setting("actionName", &Tool::actionName)};
}

// "spr1" … "sprN" fill the tool's slots in order.
template <class Tool>
std::vector<sky::SettingField> spriteGroupSettings() {
    std::vector<sky::SettingField> fields{sky::setting("rectSpr", &Tool::rectSpr),
                                          sky::setting("sound", &Tool::sound),
                                          sky::setting("stars", &Tool::stars),
                                          sky::setting("targetObject", &Tool::targetObject),
                                          sky::setting("actionName", &Tool::actionName),
                                          sky::setting("sendObj", &Tool::sendObj)};
    for (int k = 1; k <= Tool::kSlots; ++k) {
        // The setter runs long after this loop has ended, so it holds its own copy of k. Names
        // count from 1 and slots from 0: "spr1" fills slots[0]. The index is not checked, so the
        // tool's constructor must already have made kSlots slots.
        fields.push_back({Behaviour::numbered("spr", k), sky::SettingKind::object,
                          [k](sky::Component& c, const sky::SettingValue& v) {
                              static_cast<Tool&>(c).slots[static_cast<std::size_t>(k - 1)].spr = std::get<sky::Object>(v);
                          }});
    }
    return fields;
}

}  // namespace

void registerRubbing(sky::ComponentRegistry& registry) {
    registry.add<DragAlphaDEC>(singleSpriteSettings<DragAlphaDEC>());
    registry.add<DragAlphaIN>(singleSpriteSettings<DragAlphaIN>());

    // Kept in a variable because decreasingValue exists on this tool alone and must be added
    // before the list is moved away.
    auto decMulti = spriteGroupSettings<DragAlphaDECMulti>();
    decMulti.push_back(sky::setting("decreasingValue", &DragAlphaDECMulti::decreasingValue));
    registry.add<DragAlphaDECMulti>(std::move(decMulti));
    registry.add<DragAlphaINCMulti>(spriteGroupSettings<DragAlphaINCMulti>());
}

}  // namespace game

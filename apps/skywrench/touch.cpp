#include "touch.hpp"

namespace app {

sky::Object Touch::buttonFor(std::string_view method) {
    // The first in scene order: of the few that qualify, rather than walking the scene to them.
    sky::World& w = world();
    sky::ObjectId found{};
    w.forEachWithButton([&](sky::ObjectId id, sky::ObjectData& data) {
        if (data.destroyed || data.button->method != method || !w.activeInHierarchy(id)) return;
        if (!found.generation || w.precedes(id, found)) found = id;
    });
    return found.generation ? w.handle(found) : sky::Object{};
}

bool Touch::enabled(const sky::Object& button) {
    const sky::ObjectData* data = button.exists() ? world().get(button.id()) : nullptr;
    return data && data->button && data->button->enabled && world().activeInHierarchy(button.id());
}

}  // namespace app

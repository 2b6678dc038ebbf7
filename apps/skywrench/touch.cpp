#include "touch.hpp"

namespace app {

sky::Object Touch::buttonFor(std::string_view method) {
    sky::Object found;
    world().forEachObject([&](sky::ObjectId id, sky::ObjectData& data) {
        if (found.exists() || data.destroyed || !data.button || data.button->method != method) return;
        if (world().activeInHierarchy(id)) found = world().handle(id);
    });
    return found;
}

bool Touch::enabled(const sky::Object& button) {
    const sky::ObjectData* data = button.exists() ? world().get(button.id()) : nullptr;
    return data && data->button && data->button->enabled && world().activeInHierarchy(button.id());
}

}  // namespace app

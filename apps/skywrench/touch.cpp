#include "touch.hpp"

namespace app {

FrameTask Touch::wait(int frames) {
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
}

FrameTask Touch::press(sky::Vec3 at) {
    at.z = 0;
    finger_ = at;
    engine_.queuePointer(sky::Engine::Pointer::down, at);
    co_await NextFrame{};
}

FrameTask Touch::glide(sky::Vec3 to, int frames) {
    to.z = 0;
    const sky::Vec3 from = finger_;
    frames = std::max(1, frames);
    for (int i = 1; i <= frames; ++i) {
        finger_ = from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames));
        engine_.queuePointer(sky::Engine::Pointer::move, finger_);
        co_await NextFrame{};
    }
}

FrameTask Touch::release() {
    engine_.queuePointer(sky::Engine::Pointer::up, finger_);
    co_await NextFrame{};
}

FrameTask Touch::tap(sky::Vec3 at) {
    co_await press(at);
    co_await release();
}

bool Touch::visible(const sky::Object& o) {
    return o.exists() && o.activeInHierarchy();
}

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

bool Touch::hasComponent(const sky::Object& o, std::string_view type) {
    const int n = o.componentCount();
    for (int i = 0; i < n; ++i)
        if (const sky::Component* c = o.componentAt(i); c && c->typeName() == type) return true;
    return false;
}

}  // namespace app

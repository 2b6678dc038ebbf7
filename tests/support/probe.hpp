/*
 * Provides a component that turns each callback it overrides, and each method callable by name,
 * into a line of text in a journal shared by the whole process. They all go through note(), which
 * also runs the hook. Since journal and hook outlive a world, a test holds a ProbeReset to start
 * clean.
 */
#pragma once
// Test components: a probe that records what reaches it, and helpers to register it.
#include <functional>
#include <string>
#include <vector>

#include "platform/api.hpp"

namespace test {

// Records its events into a shared journal and runs optional hooks.
class Probe : public sky::Component {
public:
    static constexpr std::string_view kTypeName = "Probe";
    std::string_view typeName() const override { return kTypeName; }

    static std::vector<std::string>& journal() {
        static std::vector<std::string> entries;
        return entries;
    }
    static std::function<void(Probe&, const std::string&)>& hook() {
        static std::function<void(Probe&, const std::string&)> h;
        return h;
    }

    std::string tag;
    bool pointer = true;

    const sky::MethodTable& methods() const override {
        static const auto table = sky::MethodTable::of<Probe>({
            {"ping", &Probe::ping},
            {"pong", &Probe::pong},
            {"withObject", &Probe::withObject},
        });
        return table;
    }
    void awake() override { note("awake"); }
    void start() override { note("start"); }
    bool handlesPointer() const override { return pointer; }
    void onPress() override { note("press"); }
    void onDrag() override { note("drag"); }
    void onRelease() override { note("release"); }
    void onTriggerEnter(sky::Collider2D partner) override { note("contact " + partner.object().name()); }
    void ping() { note("ping"); }
    void pong() { note("pong"); }
    // The name is read only if the object exists; otherwise the entry says "none".
    void withObject(sky::Object o) { note("withObject " + (o.exists() ? o.name() : std::string("none"))); }
    void publish(sky::FieldSink& out) const override { out.field("tag", tag); }

    void note(const std::string& what) {
        // A probe tagged "a" on object "box" writes "box/a: press"; without a tag it is "box:
        // press".
        journal().push_back(gameObject().name() + (tag.empty() ? "" : "/" + tag) + ": " + what);
        // The entry is already in the journal when the hook runs, so a hook can look at it.
        if (hook()) hook()(*this, what);
    }
};

inline sky::ComponentRegistry probeRegistry() {
    sky::ComponentRegistry r;
    r.add<Probe>({sky::setting("tag", &Probe::tag), sky::setting("pointer", &Probe::pointer)});
    return r;
}

struct ProbeReset {
    ProbeReset() {
        Probe::journal().clear();
        Probe::hook() = nullptr;
    }
    // Dropping the hook here keeps one that captured a test's locals from being called after them.
    // The journal stays until the next reset.
    ~ProbeReset() { Probe::hook() = nullptr; }
};

}  // namespace test

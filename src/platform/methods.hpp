#pragma once
// The table of methods a component type lets others reach by name (buttons, tween
// completions, messages). One table per type, built once:
//
//     const MethodTable& methods() const override {
//         static const auto table = MethodTable::of<MainMenu>({
//             {"playButtonAction", &MainMenu::playButtonAction},
//         });
//         return table;
//     }
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "platform/object.hpp"
#include "platform/sequence.hpp"

namespace sky {

class Component;
class Object;

template <class T>
struct Method {
    using Plain = void (T::*)();
    using WithObject = void (T::*)(Object);
    using Creating = Sequence (T::*)();  // creates a timed sequence; invoked by name it is run
    std::string_view name;
    std::variant<Plain, WithObject, Creating> fn;
    Method(std::string_view n, Plain f) : name(n), fn(f) {}
    Method(std::string_view n, WithObject f) : name(n), fn(f) {}
    Method(std::string_view n, Creating f) : name(n), fn(f) {}
};

class MethodTable {
public:
    // The argument is null when the message carries none.
    using Thunk = std::function<void(Component&, const Object* argument)>;

    template <class T>
    static MethodTable of(std::initializer_list<Method<T>> methods);

    const Thunk* find(std::string_view name) const {
        auto it = thunks_.find(std::string(name));
        return it == thunks_.end() ? nullptr : &it->second;
    }
    bool empty() const { return thunks_.empty(); }
    std::size_t size() const { return thunks_.size(); }

private:
    std::unordered_map<std::string, Thunk> thunks_;
};

// Runs a sequence created by a method reached by name; defined by the engine.
void runSequenceFor(Component& owner, Sequence sequence);

template <class T>
MethodTable MethodTable::of(std::initializer_list<Method<T>> methods) {
    MethodTable table;
    for (const auto& m : methods) {
        Thunk thunk = std::visit(
            [](auto fn) -> Thunk {
                using Fn = decltype(fn);
                if constexpr (std::is_same_v<Fn, typename Method<T>::Plain>) {
                    return [fn](Component& c, const Object*) { (static_cast<T&>(c).*fn)(); };
                } else if constexpr (std::is_same_v<Fn, typename Method<T>::WithObject>) {
                    return [fn](Component& c, const Object* arg) { (static_cast<T&>(c).*fn)(arg ? *arg : Object{}); };
                } else {
                    return [fn](Component& c, const Object*) { runSequenceFor(c, (static_cast<T&>(c).*fn)()); };
                }
            },
            m.fn);
        table.thunks_.emplace(std::string(m.name), std::move(thunk));
    }
    return table;
}

}  // namespace sky

#pragma once
// The game's own objects that live exactly as long as one engine: its singletons. Each type has
// one object, made on first use and destroyed with the engine, newest first, so that a new
// engine starts from a fresh program's values and two engines in one process share nothing.
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace sky {

class GameState {
public:
    GameState() = default;
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;
    ~GameState() {
        while (!held_.empty()) held_.pop_back();
    }

    // The object of type T, made by `make` (returning std::unique_ptr<T>) when there is none yet.
    template <class T, class Make>
    T& get(Make&& make) {
        const std::type_index type(typeid(T));
        for (const auto& h : held_)
            if (h->type == type) return *static_cast<Holder<T>&>(*h).object;
        auto holder = std::make_unique<Holder<T>>(type, std::forward<Make>(make)());
        T& object = *holder->object;
        held_.push_back(std::move(holder));
        return object;
    }

private:
    struct Held {
        explicit Held(std::type_index t) : type(t) {}
        virtual ~Held() = default;
        std::type_index type;
    };
    template <class T>
    struct Holder final : Held {
        Holder(std::type_index t, std::unique_ptr<T> o) : Held(t), object(std::move(o)) {}
        std::unique_ptr<T> object;
    };
    std::vector<std::unique_ptr<Held>> held_;
};

}  // namespace sky

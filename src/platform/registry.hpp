#pragma once
// The component types that scene files may name, with the settings each accepts. The game
// fills it once at start-up; the engine consults it when it loads a scene.
//
//     registry.add<DragAlphaDEC>({setting("minX", &DragAlphaDEC::minX),
//                                 setting("spr", &DragAlphaDEC::spr)});
#include <functional>
#include <limits>
#include <optional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/component.hpp"
#include "platform/fields.hpp"
#include "platform/input.hpp"
#include "platform/object.hpp"

namespace sky {

enum class SettingKind { number, integer, flag, text, object };

// An object setting holds the referenced object (resolved by name when the scene loads), or
// no object when the scene leaves the field out.
using SettingValue = std::variant<double, long long, bool, std::string, Object>;

// The values a number or whole-number setting accepts; a scene file outside them is refused
// when it loads. Without one, any value the field's type holds.
struct SettingRange {
    double low = -std::numeric_limits<double>::infinity();
    double high = std::numeric_limits<double>::infinity();
    bool lowOpen = false;  // low itself is refused
};

// Seconds of a motion or a wait: more than none, at most a day.
inline constexpr SettingRange kSeconds{0, 86400, true};

struct SettingField {
    std::string name;
    SettingKind kind;
    std::function<void(Component&, const SettingValue&)> apply;
    SettingRange range;
};

template <class T, class M>
SettingField setting(std::string name, M T::*member, std::optional<SettingRange> range = std::nullopt) {
    if constexpr (std::is_arithmetic_v<M> && !std::is_same_v<M, bool>)
        if (!range)
            range = SettingRange{static_cast<double>(std::numeric_limits<M>::lowest()),
                                 static_cast<double>(std::numeric_limits<M>::max())};
    SettingKind kind;
    if constexpr (std::is_same_v<M, bool>) kind = SettingKind::flag;
    else if constexpr (std::is_floating_point_v<M>) kind = SettingKind::number;
    else if constexpr (std::is_integral_v<M>) kind = SettingKind::integer;
    else if constexpr (std::is_same_v<M, std::string>) kind = SettingKind::text;
    else if constexpr (std::is_same_v<M, Object>) kind = SettingKind::object;
    else static_assert(sizeof(M) == 0, "unsupported setting type");
    return {std::move(name), kind, [member](Component& c, const SettingValue& v) {
                auto& self = static_cast<T&>(c);
                if constexpr (std::is_same_v<M, bool>) self.*member = std::get<bool>(v);
                else if constexpr (std::is_floating_point_v<M>) self.*member = static_cast<M>(std::get<double>(v));
                else if constexpr (std::is_integral_v<M>) self.*member = static_cast<M>(std::get<long long>(v));
                else if constexpr (std::is_same_v<M, std::string>) self.*member = std::get<std::string>(v);
                else self.*member = std::get<Object>(v);
            }, range.value_or(SettingRange{})};
}

class ComponentRegistry {
public:
    struct Entry {
        std::string type;
        std::function<std::unique_ptr<Component>()> make;
        std::vector<SettingField> settings;
        const SettingField* findSetting(std::string_view name) const {
            for (const auto& s : settings)
                if (s.name == name) return &s;
            return nullptr;
        }
    };

    template <class T>
    void add(std::vector<SettingField> settings = {}) {
        Entry entry{std::string(T::kTypeName), [] { return std::make_unique<T>(); }, std::move(settings)};
        entries_.insert_or_assign(entry.type, std::move(entry));
    }
    const Entry* find(std::string_view type) const {
        auto it = entries_.find(std::string(type));
        return it == entries_.end() ? nullptr : &it->second;
    }
    std::vector<std::string> typeNames() const {
        std::vector<std::string> names;
        for (const auto& [name, entry] : entries_) names.push_back(name);
        return names;
    }

    // What `dump gamestate` shows, from the state of the engine behind that platform.
    using GameStatePublisher = std::function<void(Platform&, FieldSink&)>;
    void setGameStatePublisher(GameStatePublisher publisher) { gameState_ = std::move(publisher); }
    const GameStatePublisher& gameStatePublisher() const { return gameState_; }

    // The game's filter of the finger, made once per engine when its settings are known.
    using PointerFilterMaker = std::function<std::unique_ptr<PointerFilter>(Platform&)>;
    void setPointerFilter(PointerFilterMaker maker) { pointerFilter_ = std::move(maker); }
    const PointerFilterMaker& pointerFilterMaker() const { return pointerFilter_; }

    // A switch of the game's own, kept in the data folder beside music and sounds. `on` is its
    // value while neither the file nor a setting of its name gives one; `apply` is told its
    // value, with the platform of the engine whose switch it is, once the switches are read,
    // and again at once whenever it is set.
    struct Switch {
        std::string name;
        bool on = false;
        std::function<void(Platform&, bool on)> apply;
    };
    void addSwitch(Switch s) { switches_.push_back(std::move(s)); }
    const std::vector<Switch>& switches() const { return switches_; }

private:
    std::map<std::string, Entry, std::less<>> entries_;
    GameStatePublisher gameState_;
    PointerFilterMaker pointerFilter_;
    std::vector<Switch> switches_;
};

}  // namespace sky

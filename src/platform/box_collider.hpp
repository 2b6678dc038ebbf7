#pragma once
// A three-dimensional box collider. In this 2D game it takes part in nothing; it exists so
// that code can take it away from an object (scene files give it with "box3d": true).
#include "platform/component.hpp"

namespace sky {

class BoxCollider : public Component {
public:
    static constexpr std::string_view kTypeName = "BoxCollider";
    std::string_view typeName() const override { return kTypeName; }
};

}  // namespace sky

/*
 * Receives named values from a component, one overload for each supported type.
 */
#pragma once
// Where a component publishes the fields a `dump` shows.
#include <string_view>

#include "platform/math.hpp"

namespace sky {

class FieldSink {
public:
    virtual ~FieldSink() = default;
    virtual void field(std::string_view name, int value) = 0;
    virtual void field(std::string_view name, float value) = 0;
    virtual void field(std::string_view name, bool value) = 0;
    virtual void field(std::string_view name, std::string_view value) = 0;
    virtual void field(std::string_view name, Vec2 value) = 0;
    virtual void field(std::string_view name, Vec3 value) = 0;
    // Without this overload a string literal would pick the bool version, because pointer to bool
    // is a built-in conversion and outranks the one to string_view.
    void field(std::string_view name, const char* value) { field(name, std::string_view(value)); }
};

}  // namespace sky

// One argument or result of a plug-in method on the program's side: nil, integer, Boolean or object.
#pragma once

#include "PluginObject.h"

#include <cstdint>

struct PluginValue {
    enum class Kind { Nil, Integer, Boolean, Object };

    Kind kind = Kind::Nil;
    int64_t integer = 0; // the integer, or 0/1 for a Boolean
    PluginRef object;

    static PluginValue ofInteger(int64_t value) { return {Kind::Integer, value, {}}; }
    static PluginValue ofBoolean(bool value) { return {Kind::Boolean, value ? 1 : 0, {}}; }
    static PluginValue ofObject(PluginRef object) { return {Kind::Object, 0, std::move(object)}; }

    // Nil, or an object value holding no object: the empty string, for instance.
    bool isNil() const { return kind == Kind::Nil || (kind == Kind::Object && !object); }
    bool toBoolean() const { return kind == Kind::Boolean && integer != 0; }
};

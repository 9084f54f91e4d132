// The platform's basic types: the 16-bit integer model of the class library and the colour type.
#pragma once
#include <cstdint>
#include <string>

using Integer = int16_t;   // coordinates, sizes, counts of the class library and the grid
using Longint = int32_t;
using Word = uint16_t;
using Byte = uint8_t;
using Cardinal = uint16_t;
using TColor = int32_t;    // negative: a system colour, minus one minus its index
using String = std::string; // Windows-1252 bytes

// A counted string of the platform holds at most 255 characters.
inline constexpr std::size_t kMaxShortString = 255;
inline String ShortString(const String& s) {
    return s.size() > kMaxShortString ? s.substr(0, kMaxShortString) : s;
}

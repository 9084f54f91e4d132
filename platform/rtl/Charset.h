// Windows-1252, the platform's character set: its Unicode code points, and the conversion of
// UTF-8 text from outside (scripts) into it.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The Unicode code point of a Windows-1252 byte; 0 for the five bytes the set leaves unassigned.
uint32_t Windows1252ToUnicode(uint8_t ch);

// The Windows-1252 form of UTF-8 text. A character the set does not hold, or bytes that are not
// UTF-8, raise EConvertError naming the character or the byte's position.
std::string Utf8ToWindows1252(std::string_view utf8);

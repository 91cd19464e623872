// Conversions between UTF-8 (the program's text form) and UTF-16LE (found in
// some settings files, the recent-files file and the language files).
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Invalid sequences become U+FFFD; an odd trailing byte is dropped.
std::string Utf16LeToUtf8(std::string_view bytes);
std::string Utf8ToUtf16Le(std::string_view utf8);
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view text);

// The longest start of `utf8` that takes at most `units` UTF-16 code units;
// the cut never falls inside a character.
std::string CutToUtf16Units(std::string_view utf8, std::size_t units);

} // namespace platform

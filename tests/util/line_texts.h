#pragma once

#include <string_view>

namespace tolva::testing {

using namespace std::string_view_literals;

// Texts where cutting into lines can go wrong: every line end, a NUL, each
// byte-order mark, lead bytes of code page 932 before a line end and a NUL,
// characters cut off at the end.
inline constexpr std::string_view kLineTexts[] = {
    ""sv,
    "a"sv,
    "0 0 1 1\r\n1 1 2 2\r\n"sv,
    "a\r\r\nb\n\rc\rd"sv,
    "a\nb\0c\nd"sv,
    "\0a"sv,
    "ch 0 0 1 0 \"\x95\x94\x89\xae\r\n1 2 3 4\r\n"sv,  // code page 932
    "\x81\nx\r\n\x81\0y"sv,                            // lead bytes before a line end and a NUL
    "\xEF\xBB\xBF"
    "a\r\n\xE9\x83\xA8\xE5\xB1\x8B\n\xE7\xB7"sv,  // UTF-8, one character cut off
    "\xFF\xFE"
    "a\0\r\0\n\0\xE8\x90\r\0b\0c"sv,     // UTF-16 LE, an odd byte at the end
    "\xFE\xFF\0a\0\n\x90\xE8\0\0\0b"sv,  // UTF-16 BE, a NUL
    "\xEF\xBB"sv,                        // no whole mark: code page 932
};

}  // namespace tolva::testing

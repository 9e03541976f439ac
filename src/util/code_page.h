#pragma once

#include <string>
#include <string_view>

namespace tolva {

// Appends the code page 932 bytes decoded to UTF-16, bad sequences as U+FFFD;
// false when the system offers no converter for the code page.
bool AppendCp932AsUtf16(std::string_view bytes, std::u16string& out);

}  // namespace tolva

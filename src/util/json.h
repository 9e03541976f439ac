#pragma once

#include <string>
#include <string_view>

namespace tolva {

// The text as a JSON string literal in UTF-8, quotes included. The quote, the
// backslash and control characters are escaped (\n, \r and \t by name, the
// others as \uXXXX); an unpaired surrogate, which UTF-8 cannot carry, is
// written as its \uXXXX escape so that the output shows exactly the units
// of the text. Everything else is plain UTF-8.
std::string JsonString(std::u16string_view s);
// The same appended to out.
void AppendJsonString(std::string& out, std::u16string_view s);

// x appended to out in its shortest form that reads back to the same double
// (null where it is not finite), without an allocation of its own.
void AppendJsonNumber(std::string& out, double x);

}  // namespace tolva

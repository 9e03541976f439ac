#include "util/number.h"

#include "util/text.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

namespace tolva {

namespace {

template <class Char>
int HexDigit(Char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Both number forms begin with optional blanks and an optional sign.
template <class Char>
std::basic_string_view<Char> AfterBlanksAndSign(std::basic_string_view<Char> s, bool& negative) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    return s.substr(i);
}

// Parses digits of the given base to the end of s into at most `limit`;
// false when there are none, when one is not a digit or when limit is passed.
template <class Char>
bool ParseDigits(std::basic_string_view<Char> s, int base, std::uint64_t limit, std::uint64_t& value) {
    if (s.empty()) return false;
    value = 0;
    for (Char c : s) {
        const int d = HexDigit(c);
        if (d < 0 || d >= base) return false;
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
        if (value > limit) return false;
    }
    return true;
}

// The one conversion behind both text widths: the file reader takes numbers
// straight from the bytes of ASCII lines and from UTF-16 elsewhere, and both
// must read every token alike.
template <class Char>
int ToInt(std::basic_string_view<Char> s) {
    bool negative = false;
    std::basic_string_view<Char> rest = AfterBlanksAndSign(s, negative);
    std::uint64_t magnitude = 0;
    if (!rest.empty() &&
        (rest[0] == '$' || (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')))) {
        // Hexadecimal is a 32-bit pattern, as the host writes it: "$FFFFFFFF" is -1.
        rest.remove_prefix(rest[0] == '$' ? 1 : 2);
        if (!ParseDigits(rest, 16, 0xFFFFFFFFu, magnitude)) return 0;
        const std::uint32_t bits = static_cast<std::uint32_t>(negative ? 0 - magnitude : magnitude);
        return static_cast<std::int32_t>(bits);
    }
    const std::uint64_t limit = negative ? 0x80000000u : 0x7FFFFFFFu;
    if (!ParseDigits(rest, 10, limit, magnitude)) return 0;
    const std::int64_t value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    return static_cast<int>(value);
}

// The whole text after its blanks must be the number. Bytes are read where
// they stand; UTF-16 units are checked to be characters a number can be
// written with and narrowed first.
template <class Char>
bool ToFloat(std::basic_string_view<Char> s, double& out) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    const std::basic_string_view<Char> number = s.substr(i);
    if constexpr (sizeof(Char) == 1) {
        const char* p = number.data();
        const char* end = p + number.size();
        double value = 0.0;
        if (!ReadFloatPrefix(p, end, value) || p != end) return false;
        out = value;
        return true;
    } else {
        std::array<char, 128> small;
        std::string large;
        char* narrow = small.data();
        if (number.size() > small.size()) {
            large.resize(number.size());
            narrow = large.data();
        }
        for (size_t k = 0; k < number.size(); ++k) {
            const Char c = number[k];
            const bool allowed = (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
            if (!allowed) return false;
            narrow[k] = static_cast<char>(c);
        }
        const char* p = narrow;
        const char* end = narrow + number.size();
        double value = 0.0;
        if (!ReadFloatPrefix(p, end, value) || p != end) return false;
        out = value;
        return true;
    }
}

}  // namespace

bool TextToBool(std::u16string_view s) {
    static constexpr std::u16string_view kTrue[] = {
        u"T", u"TR", u"TRU", u"TRUE", u"1", u"１", u"○", u"ON", u"真", u"正",
    };
    const std::u16string upper = TextUpper(s);
    for (std::u16string_view t : kTrue)
        if (upper == t) return true;
    return false;
}

std::u16string BoolToText(bool b) { return b ? u"1" : u"0"; }

int TextToInt(std::u16string_view s) { return ToInt(s); }

int TextToInt(std::string_view s) { return ToInt(s); }

std::u16string IntToText(long long v) {
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
    return std::u16string(buffer.data(), result.ptr);
}

bool TryTextToFloat(std::u16string_view s, double& out) { return ToFloat(s, out); }

bool TryTextToFloat(std::string_view s, double& out) { return ToFloat(s, out); }

double TextToFloat(std::u16string_view s) {
    double value = 0.0;
    return ToFloat(s, value) ? value : 0.0;
}

double TextToFloat(std::string_view s) {
    double value = 0.0;
    return ToFloat(s, value) ? value : 0.0;
}

}  // namespace tolva

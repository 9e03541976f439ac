#include "util/number.h"

#include "util/text.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

namespace tolva {

namespace {

int HexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// Both number forms begin with optional blanks and an optional sign.
std::u16string_view AfterBlanksAndSign(std::u16string_view s, bool& negative)
{
    size_t i = 0;
    while (i < s.size() && s[i] == u' ')
        ++i;
    negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
        negative = s[i] == u'-';
        ++i;
    }
    return s.substr(i);
}

// Parses digits of the given base to the end of s into at most `limit`;
// false when there are none, when one is not a digit or when limit is passed.
bool ParseDigits(std::u16string_view s, int base, std::uint64_t limit, std::uint64_t& value)
{
    if (s.empty())
        return false;
    value = 0;
    for (char16_t c : s) {
        const int d = HexDigit(c);
        if (d < 0 || d >= base)
            return false;
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
        if (value > limit)
            return false;
    }
    return true;
}

}  // namespace

bool TextToBool(std::u16string_view s)
{
    static constexpr std::u16string_view kTrue[] = {
        u"T", u"TR", u"TRU", u"TRUE", u"1", u"１", u"○", u"ON", u"真", u"正",
    };
    const std::u16string upper = TextUpper(s);
    for (std::u16string_view t : kTrue)
        if (upper == t)
            return true;
    return false;
}

std::u16string BoolToText(bool b)
{
    return b ? u"1" : u"0";
}

int TextToInt(std::u16string_view s)
{
    bool negative = false;
    std::u16string_view rest = AfterBlanksAndSign(s, negative);
    std::uint64_t magnitude = 0;
    if (rest.starts_with(u"$") || rest.starts_with(u"0x") || rest.starts_with(u"0X")) {
        // Hexadecimal is a 32-bit pattern, as the host writes it: "$FFFFFFFF" is -1.
        rest.remove_prefix(rest[0] == u'$' ? 1 : 2);
        if (!ParseDigits(rest, 16, 0xFFFFFFFFu, magnitude))
            return 0;
        const std::uint32_t bits = static_cast<std::uint32_t>(negative ? 0 - magnitude : magnitude);
        return static_cast<std::int32_t>(bits);
    }
    const std::uint64_t limit = negative ? 0x80000000u : 0x7FFFFFFFu;
    if (!ParseDigits(rest, 10, limit, magnitude))
        return 0;
    const std::int64_t value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    return static_cast<int>(value);
}

std::u16string IntToText(long long v)
{
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
    return std::u16string(buffer.data(), result.ptr);
}

bool TryTextToFloat(std::u16string_view s, double& out)
{
    bool negative = false;
    const std::u16string_view number = AfterBlanksAndSign(s, negative);
    // Only digits, a point, E or e and an exponent sign can form a number;
    // checking them here also keeps "inf", "nan" and hex floats out.
    if (number.empty() || !(number[0] == u'.' || (number[0] >= u'0' && number[0] <= u'9')))
        return false;
    std::array<char, 128> small{};
    std::string large;
    char* chars = small.data();
    if (number.size() > small.size()) {
        large.resize(number.size());
        chars = large.data();
    }
    for (size_t k = 0; k < number.size(); ++k) {
        const char16_t c = number[k];
        const bool allowed = (c >= u'0' && c <= u'9') || c == u'.' || c == u'e' || c == u'E' || c == u'+' || c == u'-';
        if (!allowed)
            return false;
        chars[k] = static_cast<char>(c);
    }
    double value = 0.0;
    const char* end = chars + number.size();
    const auto result = std::from_chars(chars, end, value, std::chars_format::general);
    if (result.ec != std::errc() || result.ptr != end)
        return false;
    out = negative ? -value : value;
    return true;
}

double TextToFloat(std::u16string_view s)
{
    double value = 0.0;
    return TryTextToFloat(s, value) ? value : 0.0;
}

}  // namespace tolva

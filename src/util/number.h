#pragma once

#include <fast_float/fast_float.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

namespace tolva {

// Conversions between text and numbers that never fail: a text that does not
// convert as a whole reads as 0 (or false), and no function throws.

// True when the upper-cased text is one of "T", "TR", "TRU", "TRUE", "1",
// "１", "○", "ON", "真", "正".
bool TextToBool(std::u16string_view s);

// "1" or "0".
std::u16string BoolToText(bool b);

// Optional leading blanks, optional sign, then decimal digits or hexadecimal
// digits after "$", "0x" or "0X". 0 for anything else and on 32-bit overflow.
int TextToInt(std::u16string_view s);
// The same for a text of ASCII bytes, giving the same value for the same
// characters (bytes of 0x80 and above convert as nothing does).
int TextToInt(std::string_view s);

// Decimal digits with a leading minus sign for negative values.
std::u16string IntToText(long long v);

// Optional leading blanks, optional sign, digits with an optional point and
// fraction, optional exponent (E or e); always a point as decimal separator.
// 0.0 for anything else, including infinities, NaN, hexadecimal floats and
// values outside the range of a double. Texts up to 128 units (every number
// the host writes) are converted without a heap allocation.
double TextToFloat(std::u16string_view s);
// The same for a text of ASCII bytes, read where it stands; the same
// characters give the same double, bit for bit.
double TextToFloat(std::string_view s);

// The same conversion, telling whether the text converted: false (and out
// untouched) where TextToFloat gives 0.0 for a text that is no number.
bool TryTextToFloat(std::u16string_view s, double& out);
bool TryTextToFloat(std::string_view s, double& out);

// The number that begins at p, read by the rules of TextToFloat after its
// blanks: an optional sign, a digit or a point, then as many characters as
// form a number (end at the latest). True, with p past those characters, for
// a number in the range of a double; false, p unmoved, otherwise. The caller
// decides whether the text must end there. Correctly rounded (the double
// nearest to the text), as the standard conversion is, and the same on every
// system: no "inf", "nan" or hexadecimal float, and a text too large for a
// double, or so small that only its nonzero digits would be lost, is no
// number. A subnormal result is kept.
inline bool ReadFloatPrefix(const char*& p, const char* end, double& value) {
    const char* s = p;
    const bool negative = s < end && *s == '-';
    if (s < end && (*s == '-' || *s == '+')) ++s;
    if (s == end || !(*s == '.' || (*s >= '0' && *s <= '9'))) return false;
    double v = 0.0;
    const auto result = fast_float::from_chars(s, end, v);
    if (result.ec != std::errc()) return false;
    if (std::isinf(v)) return false;
    if (v == 0.0) {
        for (const char* d = s; d < result.ptr && *d != 'e' && *d != 'E'; ++d) {
            if (*d >= '1' && *d <= '9') return false;
        }
    }
    value = negative ? -v : v;
    p = result.ptr;
    return true;
}

// Shortest general form with at most 15 significant digits and a point,
// e.g. "10", "2.5", "1E-20", "1.5E15".
std::u16string FloatToText(double x);

// x rounded to `precision` significant digits, written with `digits` digits
// after the point; too large for `precision` digits it takes the general
// exponent form. Without keepZeros the trailing zeros of the fraction and a
// bare point are dropped.
std::u16string FloatToFixText(int precision, int digits, bool keepZeros, double x);

// x as people read it, rounded where the numbers it came from stop carrying
// digits: a double holds 15 significant decimal digits safely, so a value
// worked out from numbers as large as `carried` (a gap's width from its
// coordinates) is only good down to the 15th significant digit of carried,
// and the noise below that (100.003 - 100 is 0.0029999999999972713) is
// dropped: that width reads "0.003", 50.004000000000005 reads "50.004".
// carried below |x| counts as |x|, so ReadableNumberText(x, 0) keeps 15
// significant digits of x. Written as FloatToText writes: no trailing
// zeros, a point, and the exponent form below 1E-5 and from 1E15 on; "0"
// for what rounds away (no minus sign), "NAN", "INF", "-INF" for the
// non-finite.
std::u16string ReadableNumberText(double x, double carried = 0);

// Shortest text that reads back to the same double; "null" for a
// non-finite value, which JSON cannot hold.
std::string ShortestDouble(double x);
// The same written at out, which has room for kShortestChars characters,
// for output that formats many numbers without an allocation for each;
// returns the end of what was written.
constexpr std::size_t kShortestChars = 32;
char* WriteShortestDouble(char* out, double x);

}  // namespace tolva

#include "util/number.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace tolva {

namespace {

// Doubles carry 17 significant digits at most; the host clamps the fraction
// digits of its fixed format to 18.
constexpr int kMaxPrecision = 17;
constexpr int kMaxDigits = 18;

// The significant digits of a value rounded to `precision` digits and the
// decimal exponent of the first of them: 1250 at precision 3 is "125", 3.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

Decimal RoundedDecimal(double magnitude, int precision) {
    std::array<char, 40> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::scientific, precision - 1);
    const std::string_view text(buffer.data(), static_cast<size_t>(result.ptr - buffer.data()));
    const size_t e = text.find('e');
    Decimal d;
    for (char c : text.substr(0, e))
        if (c != '.') d.digits.push_back(c);
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), d.exponent);
    return d;
}

// Writes 0.digits × 10^(exponent + 1) with exactly `decimals` digits after
// the point (none and no point for 0); the digits must fit in them.
std::string FixedFromDigits(const std::string& digits, int exponent, int decimals) {
    std::string out;
    if (exponent < 0) {
        out = "0";
    } else {
        const size_t whole = static_cast<size_t>(exponent) + 1;
        out = digits.substr(0, whole);
        out.append(whole - out.size(), '0');
    }
    if (decimals == 0) return out;
    std::string fraction;
    if (exponent < 0) {
        fraction.assign(static_cast<size_t>(-exponent - 1), '0');
        fraction += digits;
    } else if (digits.size() > static_cast<size_t>(exponent) + 1) {
        fraction = digits.substr(static_cast<size_t>(exponent) + 1);
    }
    fraction.resize(static_cast<size_t>(decimals), '0');
    return out + "." + fraction;
}

std::string NonFiniteText(double x) {
    if (std::isnan(x)) return "NAN";
    return x < 0 ? "-INF" : "INF";
}

// The host's general format: at most `precision` significant digits without
// trailing zeros; the exponent form ("1.5E-7", "1E20") once the exponent is
// below -5 or reaches `largest` (by default the precision), so 0.00001 is
// still written out while 0.000001 becomes "1E-6".
std::string GeneralText(double x, int precision, int largest = 0) {
    if (!std::isfinite(x)) return NonFiniteText(x);
    if (x == 0.0) return "0";
    Decimal d = RoundedDecimal(std::fabs(x), precision);
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
    std::string out = std::signbit(x) ? "-" : "";
    if (d.exponent < -5 || d.exponent >= (largest > 0 ? largest : precision)) {
        out += d.digits[0];
        if (d.digits.size() > 1) out += "." + d.digits.substr(1);
        return out + "E" + std::to_string(d.exponent);
    }
    const int decimals = std::max(0, static_cast<int>(d.digits.size()) - d.exponent - 1);
    return out + FixedFromDigits(d.digits, d.exponent, decimals);
}

std::u16string Widen(std::string_view s) { return std::u16string(s.begin(), s.end()); }

int SignificantDigits(std::string_view fixed) {
    const size_t first = fixed.find_first_of("123456789");
    if (first == std::string_view::npos) return 0;
    const auto points = std::count(fixed.begin() + static_cast<std::ptrdiff_t>(first), fixed.end(), '.');
    return static_cast<int>(fixed.size() - first) - static_cast<int>(points);
}

std::string FixedText(int precision, int digits, double x) {
    if (!std::isfinite(x)) return NonFiniteText(x);
    const double magnitude = std::fabs(x);
    if (magnitude != 0.0 && RoundedDecimal(magnitude, precision).exponent >= precision)
        return GeneralText(x, precision);
    // Rounding to the fraction digits is exact here; only when that keeps
    // more than `precision` significant digits is the value rounded to
    // `precision` digits instead, whose last digit then lies inside the fraction.
    std::array<char, 64> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude, std::chars_format::fixed, digits);
    std::string body(buffer.data(), result.ptr);
    if (SignificantDigits(body) > precision) {
        const Decimal d = RoundedDecimal(magnitude, precision);
        body = FixedFromDigits(d.digits, d.exponent, digits);
    }
    const bool zero = SignificantDigits(body) == 0;
    return (std::signbit(x) && !zero ? "-" : "") + body;
}

void TrimZeros(std::string& text) {
    const size_t e = text.find('E');
    const std::string exponent = e == std::string::npos ? "" : text.substr(e);
    std::string mantissa = text.substr(0, e);
    if (mantissa.find('.') != std::string::npos) {
        mantissa.erase(mantissa.find_last_not_of('0') + 1);
        if (mantissa.back() == '.') mantissa.pop_back();
    }
    text = mantissa + exponent;
}

}  // namespace

std::u16string FloatToText(double x) { return Widen(GeneralText(x, 15)); }

std::u16string FloatToFixText(int precision, int digits, bool keepZeros, double x) {
    std::string text = FixedText(std::clamp(precision, 1, kMaxPrecision), std::clamp(digits, 0, kMaxDigits), x);
    if (!keepZeros) TrimZeros(text);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return Widen(text);
}

char* WriteShortestDouble(char* out, double x) {
    if (!std::isfinite(x)) {
        constexpr std::string_view kNull = "null";
        return std::copy(kNull.begin(), kNull.end(), out);
    }
    return std::to_chars(out, out + kShortestChars, x).ptr;
}

std::u16string ReadableNumberText(double x, double carried) {
    constexpr int kCarriedDigits = 15;
    if (!std::isfinite(x) || x == 0.0) return Widen(GeneralText(x, kCarriedDigits));
    const double magnitude = std::fabs(x);
    const double reach = std::isfinite(carried) ? std::max(std::fabs(carried), magnitude) : magnitude;
    // The decimal exponent of the last digit that carries, and how many of
    // x's own digits lie at or above it.
    const int last = RoundedDecimal(reach, kCarriedDigits).exponent - (kCarriedDigits - 1);
    const int digits = RoundedDecimal(magnitude, kCarriedDigits).exponent - last + 1;
    if (digits < 1) {
        // Below the last digit that carries: nothing, or one unit of it.
        const bool unit = digits == 0 && magnitude >= 0.5 * std::pow(10.0, last);
        return unit ? Widen(GeneralText(std::copysign(std::pow(10.0, last), x), 1, kCarriedDigits)) : u"0";
    }
    return Widen(GeneralText(x, digits, kCarriedDigits));
}

std::string ShortestDouble(double x) {
    std::array<char, kShortestChars> buffer{};
    return std::string(buffer.data(), WriteShortestDouble(buffer.data(), x));
}

}  // namespace tolva

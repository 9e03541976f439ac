/*
 * Checks the conversions between text and booleans, integers and doubles in both directions. A
 * text that does not convert as a whole reads as false or 0, with no other sign of failure, so the
 * tables pair malformed texts with 0. TextToFloat is tested hardest: its byte form is held against
 * its UTF-16 form, then against ByTheStandard, on chosen edge cases and on random texts. Those
 * comparisons go by bits, since == takes -0.0 and 0.0 for equal. For the way back to text, the
 * tables fix the rounding, the padding and the point where an exponent appears.
 */
#include "util/number.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace tolva {
namespace {

TEST(TextToBool, AcceptsTheTenTruthTextsInAnyCase) {
    // Every beginning of TRUE counts, from T on. The twelve entries are ten texts once case is set
    // aside: T and t are one, and so are true and TRUE.
    for (std::u16string_view s : {u"T", u"t", u"tr", u"Tru", u"true", u"TRUE", u"On", u"1", u"１", u"○", u"真", u"正"})
        EXPECT_TRUE(TextToBool(s)) << std::string(s.begin(), s.end());
}

TEST(TextToBool, RejectsEverythingElse) {
    // Full-width letters upper-case to full-width capitals, which are not
    // among the accepted texts.
    for (std::u16string_view s : {u"", u"yes", u"0", u"TRUE ", u" 1", u"TRUEE", u"ｔｒｕｅ", u"OFF", u"F"})
        EXPECT_FALSE(TextToBool(s)) << std::string(s.begin(), s.end());
}

TEST(BoolToText, WritesOneOrZero) {
    EXPECT_EQ(BoolToText(true), u"1");
    EXPECT_EQ(BoolToText(false), u"0");
}

TEST(TextToInt, ConvertsWholeTextsOnly) {
    struct Case {
        std::u16string_view text;
        int value;
    };
    // Blanks are skipped in front but not behind. Decimal texts must fit a signed int, while
    // hexadecimal ones may fill all 32 bits and are taken as a bit pattern: $FFFFFFFF is -1,
    // whereas 2147483648 is out of range and gives 0. $100000000 needs a 33rd bit and gives 0 as
    // well.
    const Case cases[] = {
        {u"12", 12},
        {u" 12", 12},
        {u"-7", -7},
        {u"+5", 5},
        {u"0012", 12},
        {u"$1F", 31},
        {u"0x1f", 31},
        {u"0X1F", 31},
        {u"-$1F", -31},
        {u"2147483647", INT_MAX},
        {u"-2147483648", INT_MIN},
        {u"$7FFFFFFF", INT_MAX},
        {u"$FFFFFFFF", -1},
        {u"2147483648", 0},
        {u"-2147483649", 0},
        {u"99999999999999999999", 0},
        {u"$100000000", 0},
        {u"12 ", 0},
        {u"1.5", 0},
        {u"", 0},
        {u" ", 0},
        {u"-", 0},
        {u"$", 0},
        {u"0x", 0},
        {u"$G", 0},
        {u"--1", 0},
        {u"１２", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(TextToInt(c.text), c.value) << std::string(c.text.begin(), c.text.end());
}

TEST(IntToText, WritesDecimalWithMinusSign) {
    EXPECT_EQ(IntToText(0), u"0");
    EXPECT_EQ(IntToText(-42), u"-42");
    EXPECT_EQ(IntToText(1234567890123), u"1234567890123");
    // The magnitude of LLONG_MIN does not fit a long long, so code that negates the value first
    // and then writes its digits would overflow here.
    EXPECT_EQ(IntToText(LLONG_MIN), u"-9223372036854775808");
}

TEST(TextToFloat, ConvertsWholeTextsOnly) {
    struct Case {
        std::u16string_view text;
        double value;
    };
    // A point needs a digit on one side only, so "1." and "+.5" convert and "." does not. Overflow
    // gives 0 rather than infinity: 1e999 reads as 0.0.
    const Case cases[] = {
        {u"1.5", 1.5},   {u"-2e3", -2000.0}, {u"  2.5", 2.5}, {u"+.5", 0.5},   {u"1.", 1.0},
        {u"1E-5", 1e-5}, {u"7e+2", 700.0},   {u"1,5", 0.0},   {u"1.5 ", 0.0},  {u"", 0.0},
        {u".", 0.0},     {u"-", 0.0},        {u"1e", 0.0},    {u"1e999", 0.0}, {u"-1e999", 0.0},
        {u"inf", 0.0},   {u"nan", 0.0},      {u"0x1p3", 0.0}, {u"--1", 0.0},   {u"１", 0.0},
    };
    for (const Case& c : cases) EXPECT_EQ(TextToFloat(c.text), c.value) << std::string(c.text.begin(), c.text.end());
}

TEST(TextToFloat, ConvertsTextsLongerThanItsStackBuffer) {
    // 300 zeros and then a 1 after the point make 1e-301, which the exponent 301 brings back to 1.
    // Losing any of the tail would change the value, and the x added below must still be seen at
    // the very end.
    const std::u16string text = u"0." + std::u16string(300, u'0') + u"1e301";
    EXPECT_DOUBLE_EQ(TextToFloat(text), 1.0);
    EXPECT_EQ(TextToFloat(text + u"x"), 0.0);
}

// The file reader converts ASCII lines from their bytes: every text must
// read there exactly as it reads as UTF-16, bit for bit, and short decimals
// (taken without from_chars) as from_chars reads them.
TEST(TextToFloat, BytesReadAsTheSameText) {
    std::vector<std::string> texts = {
        "0",
        "-0",
        "+0",
        "0.0",
        "-0.000",
        "5.",
        ".5",
        "-.5",
        "+5",
        "1,000",
        "1e400",
        "-1e400",
        "1e-400",
        "4.9e-324",
        "1.7976931348623157e308",
        "1.7976931348623159e308",
        "0x1",
        "0x1p3",
        "$1F",
        "1e",
        "1e+",
        "1e5",
        "1E+05",
        ".",
        "-",
        "+",
        "--5",
        "+-5",
        "5e5.5",
        "inf",
        "nan",
        "1.5 ",
        " 1.5",
        "  -2.25",
        "1 5",
        "123456789012345",
        "1234567890123456",
        "12345678901234567890",
        "0.000000000000001",
        "9007199254740993",
        "900719925474099.3",
        "0.1",
        "0.2",
        "0.30000000000000004",
        "00000000000000000001.5",
        "1..5",
        "1.5.",
        "1-5",
        "\t1",
        "１",
        "1e1\x80",
    };
    // The seed is fixed, so each run tests the same texts and a failure can be repeated.
    std::mt19937 rng(11);
    // The digits stand twice so that they make up 20 of the 26 characters; noise with more signs
    // and letters would seldom be a number.
    const std::string alphabet = "0123456789.-+eE 0123456789";
    for (int k = 0; k < 20000; ++k) {
        char buf[48];
        const double x = std::uniform_real_distribution<double>(-1e6, 1e6)(rng) / std::pow(10.0, rng() % 12);
        const int written = k % 2 ? std::snprintf(buf, sizeof buf, "%.*f", static_cast<int>(rng() % 16), x)
                                  : std::snprintf(buf, sizeof buf, "%.*g", static_cast<int>(rng() % 18), x);
        texts.emplace_back(buf, static_cast<size_t>(written));
        std::string noise;
        for (unsigned n = rng() % 12; n > 0; --n) noise += alphabet[rng() % alphabet.size()];
        texts.push_back(noise);
    }
    for (const std::string& t : texts) {
        // Each byte becomes one unit without decoding, so the bytes of "１" do not turn into a
        // full-width digit here. Both forms must simply refuse them.
        const std::u16string wide(t.begin(), t.end());
        const double fromBytes = TextToFloat(std::string_view(t));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(fromBytes), std::bit_cast<std::uint64_t>(TextToFloat(wide))) << t;
        EXPECT_EQ(TextToInt(std::string_view(t)), TextToInt(wide)) << t;
        double direct = 0.0;
        const auto r = std::from_chars(t.data(), t.data() + t.size(), direct);
        // from_chars takes a leading minus, inf and nan by itself but no plus or blank, so it is a
        // fair measure only for texts that start with a digit or a point. Texts it stops short in,
        // such as 0x1 after the 0, are left out by the check on r.ptr.
        const bool plain = !t.empty() && (t[0] == '.' || (t[0] >= '0' && t[0] <= '9'));
        if (plain && r.ec == std::errc() && r.ptr == t.data() + t.size()) {
            EXPECT_EQ(std::bit_cast<std::uint64_t>(fromBytes), std::bit_cast<std::uint64_t>(direct)) << t;
        }
    }
}

// The conversion as first written, on the standard library: blanks, one
// sign, a digit or a point first, then std::from_chars to the end, which
// says where a value is out of range.
double ByTheStandard(std::string_view t) {
    std::size_t i = 0;
    while (i < t.size() && t[i] == ' ') ++i;
    const bool negative = i < t.size() && t[i] == '-';
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    // The sign is already gone here, so this keeps from_chars from accepting a second minus, as in
    // "--5", or the words inf and nan.
    if (i == t.size() || !(t[i] == '.' || (t[i] >= '0' && t[i] <= '9'))) return 0.0;
    double value = 0.0;
    const auto r = std::from_chars(t.data() + i, t.data() + t.size(), value);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return 0.0;
    // "-0" becomes -0.0, while a refused text such as "--5" has returned plain 0.0 above. The
    // callers compare bits, so the two zeros must not be mixed up.
    return negative ? -value : value;
}

// Every text reads as the standard conversion reads it, bit for bit: at the
// edges of the range (overflow, the subnormals, underflow to nothing), with
// more digits than a double holds, and in every malformed form.
TEST(TextToFloat, ReadsAsTheStandardConversion) {
    // Several entries are neighbours on either side of a rounding limit. Half the smallest
    // subnormal is about 2.47032822920623272e-324, so the text ending in 328e-324 rounds up to
    // that subnormal and the one ending in 327e-324 falls to nothing. 9007199254740993 lies midway
    // between two doubles, and only the far digit after its point decides for the upper one.
    // Exponents such as 2147483648 do not fit an int themselves.
    std::vector<std::string> texts = {
        "1e308",
        "1e309",
        "1.7976931348623157e308",
        "1.7976931348623158e308",
        "1.7976931348623159e308",
        "2.2250738585072014e-308",
        "2.2250738585072011e-308",
        "4.9406564584124654e-324",
        "2.4703282292062328e-324",
        "2.4703282292062327e-324",
        "1e-324",
        "1e-330",
        "-1e-330",
        "0e-330",
        "0.0e999",
        "000000000001e-330",
        "0.00000000000000000000000000001e-300",
        "1e-2147483649",
        "1e2147483648",
        "1e99999999999999999999",
        "123456789012345678901234567890",
        "0.1000000000000000055511151231257827",
        "9007199254740993.0000000001",
        "1.5e",
        "1e+",
        "5e5.5",
        "1.5e-",
        "e5",
        ".e1",
        "-.e1",
        "0x10",
        "1_0",
    };
    std::mt19937_64 rng(17);
    for (int k = 0; k < 30000; ++k) {
        char buf[64];
        // Random bits rather than a random value spread the exponents evenly over the whole range,
        // subnormals included. Patterns that are infinite or NaN are skipped.
        const double x = std::bit_cast<double>(rng());
        if (!std::isfinite(x)) continue;
        const int digits = static_cast<int>(rng() % 20);
        int written = std::snprintf(buf, sizeof buf, "%.*e", digits, x);
        texts.emplace_back(buf, static_cast<std::size_t>(written));
        // The same digits with an exponent pushed past the range either way.
        written =
            std::snprintf(buf, sizeof buf, "%.*fe%d", digits % 8, std::fabs(x) / std::pow(10.0, std::ilogb(x) / 3.32),
                          static_cast<int>(rng() % 700) - 350);
        // ilogb gives the power of two, and dividing it by 3.32, about log2(10), gives roughly the
        // power of ten. The quotient therefore lies near 1, and the appended exponent of -350 to
        // 349 alone decides whether the text overflows or underflows.
        texts.emplace_back(buf, static_cast<std::size_t>(written));
    }
    for (const std::string& t : texts) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(TextToFloat(std::string_view(t))),
                  std::bit_cast<std::uint64_t>(ByTheStandard(t)))
            << t;
    }
}

TEST(FloatToText, WritesShortestGeneralForm) {
    struct Case {
        double value;
        std::u16string_view text;
    };
    // Values are rounded to 15 significant digits, and the form is chosen after that:
    // 999999999999999.9 rounds to 1E15 and takes an exponent, while 999999999999999 keeps its
    // digits. At the small end 0.00001 is still written out and 0.000001 is not.
    const Case cases[] = {
        {10.0, u"10"},
        {2.5, u"2.5"},
        {0.0, u"0"},
        {-0.5, u"-0.5"},
        {123456.789, u"123456.789"},
        {0.1 + 0.2, u"0.3"},
        {1.0 / 3.0, u"0.333333333333333"},
        {0.00001, u"0.00001"},
        {0.000001, u"1E-6"},
        {1.5e-7, u"1.5E-7"},
        {1e-20, u"1E-20"},
        {999999999999999.0, u"999999999999999"},
        {1e15, u"1E15"},
        {-1e20, u"-1E20"},
        {1.23456789012345678e20, u"1.23456789012346E20"},
        {999999999999999.9, u"1E15"},
        {std::numeric_limits<double>::quiet_NaN(), u"NAN"},
        {-std::numeric_limits<double>::infinity(), u"-INF"},
    };
    for (const Case& c : cases) EXPECT_EQ(FloatToText(c.value), c.text) << c.value;
}

TEST(FloatToFixText, TrimsTheSearchLimits) {
    struct Case {
        double value;
        std::u16string_view text;
    };
    // Whichever limit bites first decides: 13 significant digits cut 1/3 to thirteen 3s, and 14
    // decimals leave a single 1 of 1.234e-14. 1e13 has 14 digits before the point, too many for
    // the fixed form, so it gets an exponent. A negative value that rounds to nothing loses its
    // minus.
    const Case cases[] = {
        {0.5, u"0.5"},
        {1000.0, u"1000"},
        {1e-10, u"0.0000000001"},
        {0.01, u"0.01"},
        {0.0, u"0"},
        {1e-20, u"0"},
        {-1e-20, u"0"},
        {-2.25, u"-2.25"},
        {1.0 / 3.0, u"0.3333333333333"},
        {0.1234567890123456, u"0.1234567890123"},
        {1.234e-14, u"0.00000000000001"},
        {0.099999999999999999, u"0.1"},
        {9999999999999.0, u"9999999999999"},
        {1e13, u"1E13"},
        {1.5e20, u"1.5E20"},
    };
    for (const Case& c : cases) EXPECT_EQ(FloatToFixText(13, 14, false, c.value), c.text) << c.value;
}

TEST(FloatToFixText, KeepsZerosWhenAsked) {
    EXPECT_EQ(FloatToFixText(13, 14, true, 0.5), u"0.50000000000000");
    EXPECT_EQ(FloatToFixText(13, 14, true, 1e13), u"1E13");
    EXPECT_EQ(FloatToFixText(15, 0, true, 12.0), u"12");
    // Rounding to 3 digits comes first and gives 1.23; the zeros then fill up to 4 decimals
    // without bringing back digits that were rounded away.
    EXPECT_EQ(FloatToFixText(3, 4, true, 1.23456), u"1.2300");
}

TEST(ReadableNumberText, RoundsWhereTheNumbersStopCarryingDigits) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        double carried;
        std::u16string_view text;
    };
    // The second number tells how many decimals are worth keeping. 100.003 has three digits before
    // the point, which leaves 12 of 15 for decimals, and 0.0029999999999972713 rounds there to
    // 0.003. With 1000 the last decimal is 1E-11, so 6e-12 rounds up to it and 1e-12 vanishes. The
    // sign of the second number plays no part.
    const Case cases[] = {
        {0.0029999999999972713, 100.003, u"0.003"},          // noise below the coordinates' digits
        {0.0029999999999972713, 0, u"0.00299999999999727"},  // on its own it carries 15 digits of its own
        {50.004000000000005, 0, u"50.004"},
        {80.00249999999999, 0, u"80.0025"},  // a real-size coordinate divided by its scale
        {0.1 + 0.2, 0, u"0.3"},
        {-12.5, 0, u"-12.5"},
        {-0.0029999999999972713, -100.003, u"-0.003"},
        {110.25, 0, u"110.25"},
        {123456789.123456789, 0, u"123456789.123457"},
        {0.5, 123456789.0, u"0.5"},
        {1e-12, 1000, u"0"},      // below what coordinates of 1000 carry
        {-1e-12, 1000, u"0"},     // no minus sign on what rounds away
        {6e-12, 1000, u"1E-11"},  // half a unit of the last carried digit rounds up to one
        {0.00001, 0, u"0.00001"},
        {1.23456789012345678e-7, 0, u"1.23456789012346E-7"},
        {1e-300, 0, u"1E-300"},
        {1e20, 0, u"1E20"},
        {123456789012345678.0, 0, u"1.23456789012346E17"},
        {999999999999999.9, 0, u"1E15"},
        {0.0, 0, u"0"},
        {-0.0, 5, u"0"},
        {std::nan(""), 0, u"NAN"},
        {inf, 0, u"INF"},
        {-inf, 0, u"-INF"},
        {2.5, inf, u"2.5"},  // a non-finite neighbour carries nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadableNumberText(c.value, c.carried), c.text) << c.value << " " << c.carried;
}

TEST(ShortestDouble, ReadsBackToTheSameDouble) {
    for (double x : {0.1, 1.0 / 3.0, 1e20, -2.5e-300, 5e-324, std::numeric_limits<double>::max(), 123456.789}) {
        const std::string text = ShortestDouble(x);
        // from_chars leaves back alone when it fails, and none of the values is 0, so a text that
        // cannot be read shows up as a mismatch.
        double back = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        EXPECT_EQ(back, x) << text;
    }
    EXPECT_EQ(ShortestDouble(0.1), "0.1");
    EXPECT_EQ(ShortestDouble(std::numeric_limits<double>::infinity()), "null");
    EXPECT_EQ(ShortestDouble(std::nan("")), "null");
}

}  // namespace
}  // namespace tolva

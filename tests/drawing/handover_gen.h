/*
 * Builds the text of a handed-over file from random draws. Text joins lines from Line, which picks
 * a command and fills it in with the private helpers, and Encode then turns the finished text into
 * bytes. All draws go through the one generator m_rng, so the seed and the order of calls decide
 * the result, and an added or removed draw changes everything after it. Many values are malformed
 * on purpose, so a reader under test must cope with any line.
 */
#pragma once

// Random handed-over files for the differential tests of the reader: every
// command of the file's language with random attributes, numbers plain and
// odd, texts in ASCII and Japanese, blanks and tabs, and the line ends and
// encodings the host may write.

#include <array>
#include <random>
#include <string>
#include <string_view>

#include "util/encoding.h"

namespace tolva::gen {

class HandOverWriter {
public:
    // The same seed repeats its texts within one build. Another compiler may evaluate the operands
    // of + in another order, or draw other reals, and so give different texts.
    explicit HandOverWriter(unsigned seed) : m_rng(seed) {}

    // A text of `lines` random lines, each ended by a random line end.
    std::u16string Text(int lines) {
        // A line can be empty. If it ends in LF and follows a line that ended in CR, the two ends
        // read as one CR LF, so a reader may find fewer lines than were asked for.
        std::u16string text;
        for (int k = 0; k < lines; ++k) {
            text += Line();
            text += One({u"\r\n", u"\r\n", u"\r\n", u"\n", u"\r"});
        }
        return text;
    }

    // One random line, without its end.
    std::u16string Line() {
        std::u16string l;
        // Values 0 to 27 choose the special lines and the 12 that remain fall to the default, so
        // about three lines in ten are bare numbers, as a segment is written.
        switch (Below(40)) {
            case 0: l = Words({u"hk"}, 1, 0); break;
            case 1: l = Words({u"hs"}, 16, 0); break;
            case 2: l = Words({u"hzs"}, 2, 0); break;
            case 3: l = Words({u"hcw", u"hch", u"hcd"}, 10, 0); break;
            case 4: l = Words({u"hcc"}, 0, 10); break;
            case 5: l = u"bz"; break;
            case 6: l = Words({u"hn"}, 4, 0); break;
            // Between 6 and 405 integers, so that both short and very long lists occur.
            case 7: l = Words({u"hrgb"}, 0, 6 + Below(400)); break;
            case 8: l = One({u"lgn", u"lyn"}) + Name() + Blank() + Name(); break;
            case 9: l = One({u"lg", u"ly"}) + Hex() + (Below(2) ? Blank() + Int() : u""); break;
            case 10: l = u"lc" + Int() + (Below(2) ? Blank() + Int() : u""); break;
            case 11: l = One({u"lt", u"lw", u"pn"}) + Int(); break;
            case 12: l = u"cn$" + Name(); break;
            case 13: l = u"cn" + (Below(2) ? u"0" + Blank() + Nums(3) + Blank() + Int() : Int()); break;
            case 14: l = u"cc" + std::u16string(1, static_cast<char16_t>(u'0' + Below(10))); break;
            case 15: l = u"z" + std::u16string(1, static_cast<char16_t>(u'0' + Below(7))); break;
            case 16: l = One({u"pl", u"msg", u"#"}); break;
            case 17: l = u"hp" + Int() + One({u"", u"-", u"ln", u"ci", u"ch"}) + Blank() + Nums(Below(4)); break;
            case 18: l = u"hhp" + Int() + One({u"", u"ln", u"ci", u"ch", u"x"}); break;
            // Counts of 3 and 7 are mixed with 4 and 2, so that lines with too many or too few
            // numbers turn up too.
            case 19: l = u"ci" + Blank() + Nums(Pick({3, 3, 7, 4, 2})); break;
            // Two values lead here, which makes texts twice as frequent as most other commands.
            case 20:
            case 21:
                l = One({u"ch", u"cv", u"cs", u"cr", u"co", u"cp", u"ct", u"ck", u"cz", u"c2"}) + Blank() + Nums(4) +
                    Blank() + u"\"" + Tail();
                break;
            case 22: l = u"pt" + Blank() + Nums(Pick({2, 2, 5, 3})) + (Below(2) ? Blank() + Int() : u""); break;
            case 23: l = u"BL" + Blank() + Nums(2) + Blank() + Name(); break;
            case 24: l = u"sl" + Blank() + Points(); break;
            case 25:
                l = One({u"sc", u"se", u"so", u"sg"}) + Blank() + Nums(7) + Blank() + (Below(2) ? Int() : Num());
                break;
            case 26: l = u"file=" + Name() + u" " + Tail(); break;
            case 27: l = Junk(); break;
            // Four numbers make a segment; in two draws out of six there is one too few or one too
            // many.
            default: l = Nums(Pick({4, 4, 4, 4, 3, 5})); break;
        }
        // One line in twelve gets blanks in front and, drawn separately, one in twelve gets them
        // at the end.
        if (Below(12) == 0) l = Blank() + l;
        if (Below(12) == 0) l += Blank();
        return l;
    }

    // The text in one of the host's encodings, each with its mark but code
    // page 932; characters that code page lacks are written as "?".
    static std::string Encode(const std::u16string& text, TextEncoding e) {
        switch (e) {
            case TextEncoding::Utf8: return "\xEF\xBB\xBF" + Utf16ToUtf8(text);
            case TextEncoding::Utf16LE:
            case TextEncoding::Utf16BE: {
                const bool big = e == TextEncoding::Utf16BE;
                std::string out = big ? "\xFE\xFF" : "\xFF\xFE";
                // Works on single UTF-16 units, so the unpaired surrogates from Junk pass through
                // unchanged. For example, U+6F22 becomes 22 6F in little-endian order and 6F 22 in
                // big-endian order.
                for (char16_t c : text) {
                    const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
                    out += big ? hi : lo;
                    out += big ? lo : hi;
                }
                return out;
            }
            case TextEncoding::Legacy: return Utf16ToCp932(text);
        }
        return {};
    }

    // Gives 0 to n - 1. n must not be 0, since the remainder would then be undefined.
    unsigned Below(unsigned n) { return static_cast<unsigned>(m_rng() % n); }

private:
    // The list must not be empty, as its size goes to Below. A value listed more than once is
    // drawn more often.
    template <class T>
    T Pick(std::initializer_list<T> values) {
        return values.begin()[Below(static_cast<unsigned>(values.size()))];
    }

    // Copies the chosen piece into a string of its own, so that callers can append to it.
    std::u16string One(std::initializer_list<std::u16string_view> values) { return std::u16string(Pick(values)); }

    std::u16string Blank() { return One({u" ", u" ", u" ", u"  ", u"\t", u" \t "}); }

    std::u16string Ascii(std::string_view s) { return std::u16string(s.begin(), s.end()); }

    // One number in ten is an odd spelling from the table, one in ten is in full-width or mixed
    // digits, and the rest are plain decimals.
    std::u16string Num() {
        // Includes values beyond the range of a double at both ends, and 9007199254740993, which
        // is 2^53 + 1 and has no exact double.
        static constexpr std::string_view kOdd[] = {
            "1e400",
            "-1e400",
            "1e-400",
            "0x1",
            "+5",
            ".5",
            "5.",
            "-.5",
            "1,000",
            "-0",
            "0",
            "1e",
            ".",
            "-",
            "inf",
            "nan",
            "12345678901234567890",
            "4.9e-324",
            "1.7976931348623157e308",
            "9007199254740993",
            "--1",
            "$1F",
        };
        switch (Below(10)) {
            case 0: return Ascii(kOdd[Below(std::size(kOdd))]);
            case 1: return One({u"１２", u"３．５", u"－１", u"1２"});
            default: {
                char buf[40];
                const double x = std::uniform_real_distribution<double>(-50000, 50000)(m_rng);
                // The longest result has a sign, five digits, a point and seven decimals, 14
                // characters in all, so the buffer is never cut short and n is the true length.
                const int n = std::snprintf(buf, sizeof buf, "%.*f", static_cast<int>(Below(8)), x);
                return Ascii(std::string_view(buf, static_cast<std::size_t>(n)));
            }
        }
    }

    std::u16string Nums(int n) {
        std::u16string s;
        // The blank goes between numbers only, so n = 0 gives an empty string and there is none at
        // either end.
        for (int k = 0; k < n; ++k) s += (k ? Blank() : u"") + Num();
        return s;
    }

    std::u16string Int() {
        static constexpr std::string_view kOdd[] = {"", "0", "10", "-1", "$FF", "0x1F", "2147483648", "9", "x", "1.5"};
        if (Below(4) == 0) return Ascii(kOdd[Below(std::size(kOdd))]);
        // Converted to int before the subtraction, which would otherwise wrap around for draws
        // below 20. The range is -20 to 279.
        return Ascii(std::to_string(static_cast<int>(Below(300)) - 20));
    }

    // The last two of the 24 characters, Z and a blank, are no hexadecimal digits, so one draw in
    // twelve is invalid.
    std::u16string Hex() { return std::u16string(1, u"0123456789ABCDEFabcdefZ "[Below(24)]); }

    // Each value brings its own blank in front, so with both counts at 0 only the head is left.
    std::u16string Words(std::initializer_list<std::u16string_view> heads, int nums, int ints) {
        std::u16string s(Pick(heads));
        for (int k = 0; k < nums; ++k) s += Blank() + Num();
        for (int k = 0; k < ints; ++k) s += Blank() + Int();
        return s;
    }

    std::u16string Points() {
        // Equal points pick the solid's kind: draw them from a few values.
        const int n = Pick({4, 6, 8, 8});
        std::u16string s;
        // Two coordinates in three come from 0, 1 and 2, which makes equal points likely; the
        // others are arbitrary numbers.
        for (int k = 0; k < n; ++k) s += (k ? Blank() : u"") + (Below(3) ? Ascii(std::to_string(Below(3))) : Num());
        return s;
    }

    // Besides plain names there are one with a surrogate pair, one with an equals sign, one in
    // quotation marks and an empty one.
    std::u16string Name() {
        return One({u"壁", u"通り芯", u"ＭＳ ゴシック", u"ｶﾅ", u"A-1", u"𠮷野", u"x=y", u"\"q\"", u""});
    }

    // Joins up to three pieces. Quotation marks, equals signs and tabs are among them, so a text
    // can contain the characters that have a meaning elsewhere in a line.
    std::u16string Tail() {
        std::u16string s;
        for (unsigned n = Below(4); n > 0; --n)
            s += One({u"寸法", u"100", u" ", u"\u3000", u"ｱｲｳ", u"\"", u"=", u"\t", u"①", u"𠮷", u"a b"});
        return s;
    }

    std::u16string Junk() {
        static constexpr std::u16string_view kPieces[] = {u"\"", u"=",  u" ",  u"\t",     u"\x01",   u"\x7F",   u"ch",
                                                          u"1",  u"hp", u"漢", u"\uFFFD", u"\xD800", u"\xDC00", u"ﾟ"};
        std::u16string s;
        // Joins 0 to 11 pieces. The two surrogate halves are separate pieces, so they mostly stand
        // unpaired but can also meet and form a valid pair.
        for (unsigned n = Below(12); n > 0; --n) s += kPieces[Below(std::size(kPieces))];
        return s;
    }

    std::mt19937 m_rng;
};

}  // namespace tolva::gen

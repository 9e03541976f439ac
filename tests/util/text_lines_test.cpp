/*
 * Checks a reader that takes a stream in pieces of a given size and hands out its non-empty lines
 * one at a time. The expected lines come from decoding the same bytes in one go and splitting the
 * result, so the piece size must never show in the output.
 */
#include "util/text_lines.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "util/encoding.h"
#include "util/line_texts.h"

namespace tolva {
namespace {

using namespace std::string_view_literals;

// Text is held as UTF-16 whichever way the line came, and the flag keeps which way that was.
struct Line {
    bool ascii;
    std::u16string text;
    bool operator==(const Line&) const = default;
};

std::vector<Line> LinesOf(std::string_view bytes, std::size_t piece) {
    std::istringstream in{std::string(bytes)};
    TextLines lines(in, piece);
    std::vector<Line> out;
    while (lines.Next()) {
        // Ascii() decides which accessor applies to the current line. Widening byte by byte is
        // right only for ASCII, whose values are the same in UTF-16.
        if (lines.Ascii())
            out.push_back({true, std::u16string(lines.Bytes().begin(), lines.Bytes().end())});
        else
            out.push_back({false, std::u16string(lines.Text())});
    }
    return out;
}

// The non-empty lines SplitLines finds in the whole decoded text.
std::vector<std::u16string> Expected(std::string_view bytes) {
    const DecodedText decoded = DecodeBytes(bytes);
    std::vector<std::u16string> lines;
    for (std::u16string_view l : SplitLines(decoded.text)) {
        if (!l.empty()) lines.emplace_back(l);
    }
    return lines;
}

TEST(TextLines, TheNonEmptyLinesOfTheDecodedTextInPiecesOfAnySize) {
    for (std::string_view bytes : testing::kLineTexts) {
        const std::vector<std::u16string> expected = Expected(bytes);
        // With pieces of one byte, every CR LF pair, mark and multi-byte character is cut apart.
        for (std::size_t piece : {1, 2, 3, 4, 7, 1 << 18}) {
            const std::vector<Line> got = LinesOf(bytes, piece);
            // Stops the test on a mismatch, since the loop below indexes both lists by the same k.
            ASSERT_EQ(got.size(), expected.size()) << ::testing::PrintToString(bytes) << " piece " << piece;
            for (std::size_t k = 0; k < got.size(); ++k) EXPECT_EQ(got[k].text, expected[k]);
        }
    }
}

TEST(TextLines, AsciiLinesComeAsTheirBytes) {
    // Two bytes above 7F make the whole second line come as text, while the control bytes 7F and
    // 01 still count as ASCII.
    const std::vector<Line> got = LinesOf("1 2 3 4\r\nch 0 0 1 0 \"\x95\x94\r\n\x7F\x01\r\n", 5);
    const std::vector<Line> expected = {{true, u"1 2 3 4"}, {false, u"ch 0 0 1 0 \"部"}, {true, u"\x7F\x01"}};
    EXPECT_EQ(got, expected);
    // UTF-8 files too; UTF-16 ones always as text.
    EXPECT_EQ(LinesOf("\xEF\xBB\xBF"
                      "ci 0 0 1\n",
                      2),
              (std::vector<Line>{{true, u"ci 0 0 1"}}));
    // The line has no break after it and is handed out all the same.
    EXPECT_EQ(LinesOf("\xFF\xFE"
                      "b\0z\0"sv,
                      2),
              (std::vector<Line>{{false, u"bz"}}));
}

TEST(TextLines, EncodingFromTheMark) {
    struct Case {
        std::string_view bytes;
        TextEncoding encoding;
    };
    for (const Case& c : {Case{"\xEF\xBB\xBF"
                               "a",
                               TextEncoding::Utf8},
                          Case{"\xFF\xFE", TextEncoding::Utf16LE},
                          Case{"\xFE\xFF"
                               "\0a"sv,
                               TextEncoding::Utf16BE},
                          Case{"a", TextEncoding::Legacy}}) {
        std::istringstream in{std::string(c.bytes)};
        // Nothing calls Next() first, so the encoding must be known from construction, even when
        // the mark arrives one byte at a time. A mark with no text after it is no failure.
        const TextLines lines(in, 1);
        EXPECT_EQ(lines.Encoding(), c.encoding);
        EXPECT_TRUE(lines.Ok());
        EXPECT_FALSE(lines.Failed());
    }
}

}  // namespace
}  // namespace tolva

#include "util/line_cutter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "util/line_texts.h"
#include "util/text_lines.h"

namespace tolva {
namespace {

using namespace std::string_view_literals;

// The reader's lines: the non-empty lines TextLines hands out.
std::vector<std::u16string> ReaderLines(std::string_view bytes) {
    std::istringstream in{std::string(bytes)};
    TextLines lines(in, 5);
    std::vector<std::u16string> out;
    while (lines.Next()) {
        if (lines.Ascii())
            out.emplace_back(lines.Bytes().begin(), lines.Bytes().end());
        else
            out.emplace_back(lines.Text());
    }
    return out;
}

// Decoded and split where a decoded line end stands (a lead byte may take
// a line end), the cut lines are the reader's lines, empty ones aside.
TEST(LineCutter, CutsAsTheReaderCuts) {
    for (const std::string_view bytes : testing::kLineTexts) {
        LineCutter cut(bytes);
        std::vector<std::u16string> lines;
        std::u16string text;
        CutLine line;
        while (cut.Next(line)) {
            ASSERT_TRUE(cut.Decode(line, text));
            ForEachLine(text, [&](std::u16string_view l) {
                if (!l.empty()) lines.emplace_back(l);
            });
        }
        EXPECT_EQ(lines, ReaderLines(bytes)) << bytes.size();
    }
}

// The mark, then each line whole with its line end, give the text back byte
// for byte up to where it ends; the ASCII flag says what the bytes hold.
TEST(LineCutter, EachLineKeepsItsBytesAndLineEnd) {
    const std::string_view bytes = "\xEF\xBB\xBFhq\r\n0 0 1 0\n\xE9\x83\xA8\rx"sv;
    LineCutter cut(bytes);
    EXPECT_EQ(cut.Encoding(), TextEncoding::Utf8);
    std::string whole(cut.ByteOrderMark());
    std::vector<std::string_view> ends;
    std::vector<bool> ascii;
    CutLine line;
    while (cut.Next(line)) {
        whole += cut.Whole(line);
        ends.push_back(cut.LineEnd(line));
        ascii.push_back(line.ascii);
    }
    EXPECT_EQ(whole, bytes);
    EXPECT_EQ(ends, (std::vector<std::string_view>{"\r\n", "\n", "\r", ""}));
    EXPECT_EQ(ascii, (std::vector<bool>{true, true, false, true}));

    LineCutter units(
        "\xFF\xFE"
        "a\0\n\0"sv);
    ASSERT_TRUE(units.Next(line));
    EXPECT_FALSE(line.ascii);
    EXPECT_EQ(units.LineEnd(line), "\n\0"sv);
}

}  // namespace
}  // namespace tolva

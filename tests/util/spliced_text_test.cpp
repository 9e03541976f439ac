#include "util/spliced_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tolva {
namespace {

// Runs of the base that follow each other are one piece, new bytes after
// new bytes one more; the whole is the pieces in order.
TEST(SplicedText, KeepsRunsOfItsBaseAndNewBytesInOrder) {
    const std::string base = "hq\r\n0 0 1 0\r\n1 0 2 0\r\n";
    const std::string_view b(base);
    SplicedText t(b);
    t.Add("hd\r\n");
    t.Keep(b.substr(4, 9));
    t.Keep(b.substr(13, 4));
    t.Add("1.5");
    t.Add(" 0 2 0");
    t.Keep(b.substr(20, 2));
    EXPECT_EQ(t.Str(), "hd\r\n0 0 1 0\r\n1 0 1.5 0 2 0\r\n");
    EXPECT_EQ(t.Size(), t.Str().size());
    const auto pieces = t.Pieces();
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(pieces[1], "0 0 1 0\r\n1 0 ");
    EXPECT_EQ(pieces[1].data(), base.data() + 4);  // not a copy
    EXPECT_EQ(pieces[2], "1.5 0 2 0");
    EXPECT_EQ(SplicedText().Str(), "");
}

}  // namespace
}  // namespace tolva

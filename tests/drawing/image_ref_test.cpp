/*
 * Table-driven checks that hold IsImageRef, ParseImageRef and ImageRefSize to the same reading of
 * an image reference string. Each case goes through all three, and a string that is refused must
 * yield an empty name and zeros.
 */
#include "drawing/image_ref.h"

#include <gtest/gtest.h>

#include <vector>

#include "util/encoding.h"

namespace tolva {
namespace {

struct ImageRefCase {
    std::u16string st;
    bool isRef;
    std::u16string name;
    std::vector<double> values;  // the leading values; the rest are 0
};

TEST(ImageRef, ParsesNameAndNumbers) {
    // A lone number fills both leading values, so "20" gives 20 and 20, while a comma after it
    // makes the second one empty and hence 0. Text that is not a number also reads as 0, and
    // numbers past the ninth are dropped.
    const ImageRefCase cases[] = {
        {u"^@BMpic.bmp,20,10", true, u"pic.bmp", {20, 10}},
        {u"^@BMpic.bmp,20", true, u"pic.bmp", {20, 20}},
        {u"^@BMpic.bmp,20,", true, u"pic.bmp", {20, 0}},
        {u"^@BMpic.bmp,,", true, u"pic.bmp", {0, 0}},
        {u"^@BMpic.bmp,abc,3", true, u"pic.bmp", {0, 3}},
        {u"^@BMpic.bmp, 20,-5", true, u"pic.bmp", {20, -5}},
        {u"^@BM,5", true, u"", {5, 5}},
        {u"^@BMc:\\図面 1.bmp,1.5,2.5,3,4", true, u"c:\\図面 1.bmp", {1.5, 2.5, 3, 4}},
        {u"^@BMp,1,2,3,4,5,6,7,8,9,10,11", true, u"p", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {u"^@BMpic.bmp", false, u"", {}},
        {u"^@bmpic.bmp,20", false, u"", {}},
        {u"x^@BMpic.bmp,20", false, u"", {}},
        {u"", false, u"", {}},
    };
    for (const ImageRefCase& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.st));
        EXPECT_EQ(IsImageRef(c.st), c.isRef);
        const ImageRef r = ParseImageRef(c.st);
        EXPECT_EQ(r.fileName, c.name);
        for (std::size_t k = 0; k < r.values.size(); ++k)
            EXPECT_EQ(r.values[k], k < c.values.size() ? c.values[k] : 0.0) << "number " << k + 1;
        const ImageRefBox box = ImageRefSize(c.st);
        EXPECT_EQ(box.fileName, c.name);
        EXPECT_EQ(box.w, r.values[0]);
        EXPECT_EQ(box.h, r.values[1]);
    }
}

}  // namespace
}  // namespace tolva

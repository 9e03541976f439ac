/*
 * Splits a text entity's string that stands for a picture into the file name and the
 * comma-separated numbers after it, the first two giving its size.
 */
#include "drawing/image_ref.h"

#include <utility>

#include "util/number.h"

namespace tolva {

namespace {

constexpr std::u16string_view kImageMark = u"^@BM";

}  // namespace

bool IsImageRef(std::u16string_view st) {
    return st.starts_with(kImageMark) && st.find(u',') != std::u16string_view::npos;
}

ImageRef ParseImageRef(std::u16string_view st) {
    ImageRef r;
    if (!IsImageRef(st)) return r;
    std::u16string_view rest = st.substr(kImageMark.size());
    std::size_t comma = rest.find(u',');
    r.fileName = rest.substr(0, comma);
    std::size_t count = 0;
    // Stops after the last field, which no comma follows, or once the array is full; further
    // numbers are ignored.
    while (comma != std::u16string_view::npos && count < r.values.size()) {
        rest = rest.substr(comma + 1);
        comma = rest.find(u',');
        r.values[count++] = TextToFloat(rest.substr(0, comma));
    }
    // A lone number serves for both sides: "^@BMa.bmp,50" gives 50 by 50.
    if (count == 1) r.values[1] = r.values[0];
    return r;
}

ImageRefBox ImageRefSize(std::u16string_view st) {
    ImageRef r = ParseImageRef(st);
    return {std::move(r.fileName), r.values[0], r.values[1]};
}

}  // namespace tolva

#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tolva {

// A text whose string is "^@BM", a picture file name, then a comma-separated
// list of numbers places a picture: the numbers give the rectangle it fills
// from the text's start point and settings of the host the preview does not
// use.
bool IsImageRef(std::u16string_view st);

struct ImageRef {
    std::u16string fileName;
    // Positions 1 to 9 after the name: width and height of the rectangle in
    // drawing millimetres, then the shown part of the picture and further
    // settings. An absent number is 0, an absent height the width.
    std::array<double, 9> values{};
};

// The file name is everything between "^@BM" and the first ","; each number
// runs to the next "," (the last to the end) and reads through TextToFloat,
// so a bad one is 0; numbers past the ninth are ignored. A text that is no
// image reference gives an empty name and zeros.
ImageRef ParseImageRef(std::u16string_view st);

struct ImageRefBox {
    std::u16string fileName;
    double w = 0, h = 0;
};

// The file name and the rectangle's width and height, for the extents.
ImageRefBox ImageRefSize(std::u16string_view st);

}  // namespace tolva

#pragma once

#include <memory>
#include <string>

#include "gfx/canvas.h"

namespace tolva {

// A picture of the checker on the platform's own canvas, encoded as PNG by
// the platform's own encoder: Qt's on Linux, the Windows Imaging Component
// on Windows.
class PngPicture {
public:
    virtual ~PngPicture() = default;
    virtual Canvas& Surface() = 0;
    // The picture as the bytes of a PNG file; empty when it cannot be encoded.
    virtual std::string EncodePng() = 0;
};

// A white width × height picture; none when there is no memory for it.
std::unique_ptr<PngPicture> MakePngPicture(int width, int height);

}  // namespace tolva

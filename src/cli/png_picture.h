#pragma once

#include <memory>
#include <string>

#include "gfx/canvas.h"

namespace tolva {

// A picture of the checker on the platform's own canvas, written as a PNG
// file with the platform's own encoder: Qt's on Linux, the Windows Imaging
// Component on Windows.
class PngPicture {
public:
    virtual ~PngPicture() = default;
    virtual Canvas& Surface() = 0;
    // Writes the picture to path (UTF-8); false when the file cannot be
    // written, in which case no file is left behind.
    virtual bool Save(const std::string& path) = 0;
};

// A white width × height picture; none when there is no memory for it.
std::unique_ptr<PngPicture> MakePngPicture(int width, int height);

}  // namespace tolva

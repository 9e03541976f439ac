#pragma once

#include <string>

#include "drawing/model.h"
#include "drawing/preview.h"

namespace tolva {

// Draws the preview of d as the window draws it at the current view state,
// into a picture of o.width × o.height pixels, and writes it as a PNG file:
// whole or not at all. False, with a reason in error, when the picture
// cannot be made or written.
bool WritePreviewPicture(const TJGdata& d, const PreviewOptions& o, const std::string& path, std::string& error);

// The preview of d as the window shows it after its fit: the whole drawing
// filling 90 % of a width × height picture, on the window's white
// background with its border and origin cross, and the search marks of d
// when marks is set.
bool WritePreviewPng(const TJGdata& d, const std::string& path, int width, int height, bool marks, std::string& error);

}  // namespace tolva

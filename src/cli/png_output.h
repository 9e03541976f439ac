#pragma once

#include <string>

#include "drawing/model.h"

namespace tolva {

// Draws the preview of d as the window shows it after its fit: the whole
// drawing filling 90 % of a width × height picture, on the window's white
// background with its border and origin cross, and the search marks of d
// when marks is set. Writes it as a PNG file. False, with a reason in
// error, when the picture cannot be made or written.
bool WritePreviewPng(const TJGdata& d, const std::string& path, int width, int height, bool marks,
                     std::string& error);

}  // namespace tolva

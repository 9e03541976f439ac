#pragma once

#include <string>

#include "drawing/model.h"

namespace tolva {

// The first field in which two models differ, named as in the model with
// both values ("EntLine[3].att.Col: 2 / 3"), or empty when they agree in
// every field: the drawing-wide settings, every array with its length and all
// its elements (past the count as well), the marks and the reader's private
// state. Doubles are compared bit for bit, so 0 and -0 differ.
std::string ModelDifference(const TJGdata& a, const TJGdata& b);

}  // namespace tolva

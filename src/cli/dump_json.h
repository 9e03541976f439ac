#pragma once

#include <ostream>

#include "drawing/model.h"

namespace tolva {

// Writes the whole model as one JSON object on one line: the drawing-wide
// settings, the indicated points, the layer tables and every entity in
// arrival order with its record's fields.
void PrintModelJson(std::ostream& out, const TJGdata& d);

}  // namespace tolva

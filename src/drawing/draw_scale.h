#pragma once

#include "drawing/model.h"

namespace tolva {

// Divisor that turns an entity's stored coordinates into drawing millimetres:
// 1 when the file declared drawing-size coordinates, else the scale of the
// entity's layer group. A scale of 0 (an edited or damaged file) counts as 1
// so that no consumer ever divides by zero.
inline double DrawScale(const TJGdata& d, const TJwwEntAttr& att) {
    if (d.Zusun) return 1.0;
    if (att.LGrp < 0 || att.LGrp >= 16) return 1.0;
    const double s = d.LGrpScale[static_cast<std::size_t>(att.LGrp)];
    return s == 0.0 ? 1.0 : s;
}

}  // namespace tolva

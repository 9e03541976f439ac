/*
 * Settles an entity's line width and applies forced colours to the canvas.
 */
#include "gfx/ent_style.h"

#include <cstdint>

#include "attr/gra_attribute.h"

namespace tolva {

// Only 0 falls back to the pen; a wid of 25 gives 0.25.
double EntWidth(int wid, int pen) { return wid != 0 ? wid * 0.01 : GraAtt.GetAttrColwid(pen); }

void ForcePenColor(Canvas& C, int dcol) {
    if (dcol >= 0) {
        C.SetPenColor(static_cast<std::uint32_t>(dcol));
    }
}

void ForceBrushColor(Canvas& C, int dcol) {
    if (dcol >= 0) {
        C.SetBrushColor(static_cast<std::uint32_t>(dcol));
    }
}

}  // namespace tolva

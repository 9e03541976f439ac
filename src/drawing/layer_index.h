#pragma once

#include "drawing/model.h"

namespace tolva {

// Key of an entity's layer in the display states: group × 16 + layer; -1,
// no layer (drawn as a normal one), when either is out of range.
inline int LayerIndexOf(const TJwwEntAttr& att) {
    if (att.LGrp < 0 || att.LGrp > 15 || att.Lay < 0 || att.Lay > 15) {
        return -1;
    }
    return att.LGrp * 16 + att.Lay;
}

}  // namespace tolva

#pragma once

#include <vector>

#include "drawing/model.h"

namespace tolva {

// Appends a default entity to one of the model's lists and keeps its count,
// for tests that build a model by hand: Add(d.EntLine, d.EntLineN).x2 = 10.
template <class E>
E& Add(std::vector<E>& list, int& count) {
    return AppendChunked(list, count, kEntChunk);
}

// Attributes of a shown, solid, pen-1 entity on layer (group, layer).
inline TJwwEntAttr Attr(int col = 1, int ltp = 1, int group = 0, int layer = 0) {
    TJwwEntAttr a;
    a.LGrp = group;
    a.Lay = layer;
    a.Col = col;
    a.Ltp = ltp;
    return a;
}

// A three-point solid of pen col (own colour color when col is 10) with
// corners (10, 10), (40, 10) and (25, 40).
inline TJwwEntSld3 Triangle(int col, int color = 0, int layer = 0) {
    TJwwEntSld3 e;
    e.att = Attr(col, 1, 0, layer);
    e.Color = color;
    e.x1 = 10;
    e.y1 = 10;
    e.x2 = 40;
    e.y2 = 10;
    e.x3 = 25;
    e.y3 = 40;
    return e;
}

}  // namespace tolva

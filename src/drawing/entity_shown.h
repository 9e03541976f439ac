#pragma once

#include "attr/gra_attribute.h"
#include "drawing/layer_index.h"
#include "drawing/model.h"

namespace tolva {

// Pen and line type of auxiliary entities, which the user may hide.
inline constexpr int kAuxiliary = 9;

// Layer state of a layer whose entities are neither drawn nor picked.
inline constexpr int kLayerHidden = 3;

inline bool LayerShown(const TJwwEntAttr& att) { return GraAtt.GetAttrLayerState(LayerIndexOf(att)) != kLayerHidden; }

}  // namespace tolva

#pragma once

#include <cstddef>

#include "drawing/model.h"
#include "search/gap_search.h"
#include "search/mark_index.h"

namespace tolva {

// Turns pairs of segments, offered in the order of the pair loop (i, then
// j), into the marks of the model: a pair the search accepts becomes a mark
// unless a mark kept before lies within 1e-10 of it.
class GapMarker {
public:
    GapMarker(TJGdata& model, double min, double max, const GapSearchOptions& options, std::size_t expectedMarks);
    void Offer(int i, int j);

private:
    TJGdata& m_model;
    double m_min, m_max;
    const GapSearchOptions& m_options;
    MarkIndex m_index;
};

}  // namespace tolva

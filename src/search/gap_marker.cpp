/*
 * Judges each offered pair with CheckPair and appends a mark for an accepted one, unless the index
 * holds one near it, so the order of offers decides which of several close marks survives.
 */
#include "search/gap_marker.h"

#include "search/gap_pair.h"

namespace tolva {

GapMarker::GapMarker(TJGdata& model, double min, double max, const GapSearchOptions& options, std::size_t expectedMarks)
    : m_model(model), m_min(min), m_max(max), m_options(options), m_index(expectedMarks) {}

void GapMarker::Offer(int i, int j) {
    const PairGap g = CheckPair(m_model, i, j, m_min, m_max, m_options);
    if (!g.accepted) return;
    const Tb_MarkCircle m = GapMark(g.a, g.b, g.nearest);
    if (m_index.HasNear(m_model.b_mark, m)) return;
    AppendChunked(m_model.b_mark, m_model.b_markN, kMarkChunk) = m;
    // Resized together, so that a mark and its end ids share one index.
    m_model.b_markEnds.resize(m_model.b_mark.size());
    // With i = 3, j = 5 and state 2 the ids are 7 and 10.
    m_model.b_markEnds[static_cast<std::size_t>(m_model.b_markN) - 1] = {
        static_cast<std::uint32_t>(2 * i + EndOfA(g.nearest.state)),
        static_cast<std::uint32_t>(2 * j + EndOfB(g.nearest.state))};
    m_index.Add(m_model.b_mark, m_model.b_markN - 1);
}

}  // namespace tolva

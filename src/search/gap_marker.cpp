/*
 * Judges one pair of segments at a time and records an accepted gap in four parallel arrays of the
 * model.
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
    const std::size_t length = m_model.b_mark.size();
    // The arrays follow the size of b_mark, but the new entry's index comes from b_markN.
    m_model.b_markEnds.resize(length);
    m_model.b_markKind.resize(length, MarkKind::End);
    m_model.b_markAt.resize(length);
    const auto k = static_cast<std::size_t>(m_model.b_markN) - 1;
    const int eb = EndOfB(g.nearest.state);
    // With i = 3, j = 5 and state 2 (a2-b1) the ids are 7 and 10.
    m_model.b_markEnds[k] = {static_cast<std::uint32_t>(2 * i + EndOfA(g.nearest.state)),
                             static_cast<std::uint32_t>(2 * j + eb)};
    m_model.b_markKind[k] = MarkKind::End;
    m_model.b_markAt[k] = {EndX(g.b, eb), EndY(g.b, eb)};
    // Without this, later offers could not be found to repeat this mark.
    m_index.Add(m_model.b_mark, m_model.b_markN - 1);
}

}  // namespace tolva

#pragma once

#include "drawing/model.h"
#include "search/gap_search.h"

namespace tolva {

// The open ends between min and max (limits already exchanged and clamped)
// as marks of model.b_mark, with b_markKind, b_markEnds and b_markAt, all
// emptied first, in the order of the open ends' ids.
//
// An end of a segment or arc is open when no other carrier (segment, arc,
// circle, elliptic arc) that the filters let be its partner comes closer to
// it than min. Each open end is closed the shortest way within [min, max]:
// to another end (End), by going on along its own line or curve until it
// meets another carrier away from that one's ends (Body), or by cutting back
// the piece of it that runs past the first carrier it crosses (Over); equal
// widths in that order. Two open ends that close to each other give one
// mark. An open end with no way within max is not marked.
//
// First the segments' end points are put in the end-point grid at the scale
// of min: nearly every end shares its place with another one, and those are
// done at once. Only the rest are looked at closely, against an index of the
// bodies near them. Progress goes from 0 to the number of segments and arcs,
// half of it for each step. False when callbacks.abort stopped it; the marks
// found by then are kept.
bool MarkOpenEnds(TJGdata& model, double min, double max, const GapSearchOptions& options,
                  const GapSearchCallbacks& callbacks);

}  // namespace tolva

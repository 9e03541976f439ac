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
// mark. An open end with no way within max is not marked, nor closed to an
// end that its own outline already reaches by a chain of carriers joined
// nearer to it than that end (the next joint of a line drawn in short
// pieces); an end lying on the open end's own body, which it runs past,
// stays a partner.
//
// The carriers' bodies are filed in an index of cells; each cell's ends are
// looked at against what the cell holds: nearly every end meets another
// carrier there (a corner, a hatch line on a wall), and nearly every end with
// nothing near lies deep in its cell alone; both are done at once. Only the
// rest are looked at closely, against the cells around them. Progress goes
// from 0 to the number of segments and arcs, half of it for each step. False
// when callbacks.abort stopped it; the marks found by then are kept.
bool MarkOpenEnds(TJGdata& model, double min, double max, const GapSearchOptions& options,
                  const GapSearchCallbacks& callbacks);

// Whether ends are settled in their own cells as above (on by default); the
// tests turn it off, so that every end is looked at closely, and find the
// same marks.
bool& SettleEndsInTheirCells();

}  // namespace tolva

#pragma once

#include <cstdint>
#include <string>

namespace tolva {

// What closing does with one gap: closes it, or leaves it open and why.
enum class GapFate : std::uint8_t {
    Closed,
    TooFar,       // an end would move further than the maximum, or the carriers cross beyond it
    ZeroLength,   // a segment or an arc would shrink to nothing, or turn over
    NewGap,       // the move would make a new gap or hide one left open
    Jog,          // two lines that run side by side
    NoCrossing,   // a line and a circle or an ellipse, or two curves, that pass each other
    NotOnePoint,  // three or more carriers of one place do not pass one point
    NoCarrier,    // an end with nothing to move along: a segment of no length
};

// A short Japanese text for the gap list: what becomes of the gap.
std::u16string GapFateText(GapFate fate);

}  // namespace tolva

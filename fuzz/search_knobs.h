#pragma once

// Limits and filters of a gap search picked by one byte of a fuzzer's
// input, so that short, long and reversed limits and every filter get
// fuzzed. The byte is taken as it comes and with a line feed as 0: a file
// that ends in a line feed is searched from 0 to 10 with no filter.

#include <cstdint>

#include "search/gap_search.h"

namespace tolva::fuzz {

inline GapSearchOptions SearchKnobs(std::uint8_t byte) {
    const unsigned knobs = byte ^ 0x0Au;
    static const char16_t* const kMin[] = {u"0", u"0.00000001", u"0.5", u"2"};
    static const char16_t* const kMax[] = {u"10", u"0.01", u"1", u"1000"};
    GapSearchOptions options;
    options.minText = kMin[knobs & 3];
    options.maxText = kMax[(knobs >> 2) & 3];
    options.sameGroup = knobs & 0x10;
    options.sameLayer = knobs & 0x20;
    options.sameColor = knobs & 0x40;
    options.sameLinetype = knobs & 0x80;
    return options;
}

}  // namespace tolva::fuzz

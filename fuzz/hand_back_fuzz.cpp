// Random bytes as the handed-over file, searched as the window searches it
// and written back in both hand-back modes, marking and closing; every rule
// of a hand-back is checked on what was written. The last byte also picks
// the limits and the filters of the search, so the closing runs under short,
// long and reversed limits too; a file that ends in a line feed gets limits
// 0 and 10 with no filter.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "search/hand_back_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tolva;
    if (size == 0) return 0;
    const unsigned knobs = data[size - 1] ^ 0x0Au;
    static const char16_t* const kMin[] = {u"0", u"0.00000001", u"0.5", u"2"};
    static const char16_t* const kMax[] = {u"10", u"0.01", u"1", u"1000"};
    GapSearchOptions options;
    options.minText = kMin[knobs & 3];
    options.maxText = kMax[(knobs >> 2) & 3];
    options.sameGroup = knobs & 0x10;
    options.sameLayer = knobs & 0x20;
    options.sameColor = knobs & 0x40;
    options.sameLinetype = knobs & 0x80;

    const std::string_view file(reinterpret_cast<const char*>(data), size);
    const testing::HandBackFindings f = testing::CheckHandBack(file, options);
    if (!f.broken.empty()) {
        std::fprintf(stderr, "hand-back rule broken: %s (closed %d, open %d)\n", f.broken.c_str(), f.closed, f.open);
        std::abort();
    }
    return 0;
}

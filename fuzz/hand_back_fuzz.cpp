// Random bytes as the handed-over file, searched as the window searches it
// and written back in both hand-back modes, marking and closing; every rule
// of a hand-back is checked on what was written; then once more with marks
// at arcs' ends and at ends short of a body or through one. The last byte
// also picks the limits and the filters of the search.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "search/hand_back_check.h"
#include "search_knobs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tolva;
    if (size == 0) return 0;
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    for (const bool openEnds : {false, true}) {
        const testing::HandBackFindings f = testing::CheckHandBack(file, fuzz::SearchKnobs(data[size - 1]), openEnds);
        if (!f.broken.empty()) {
            std::fprintf(stderr, "hand-back rule broken%s: %s (closed %d, open %d)\n",
                         openEnds ? " with open ends" : "", f.broken.c_str(), f.closed, f.open);
            std::abort();
        }
    }
    return 0;
}

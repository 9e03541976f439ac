// Random bytes as the handed-over file, searched as the window searches it
// and written back in both hand-back modes, marking and closing; every rule
// of a hand-back is checked on what was written; then once more with marks
// at arcs' ends and at ends short of a body or through one, and last with
// the open-end search's own marks of every kind. The last byte also picks
// the limits and the filters of the search.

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
    GapSearchOptions options = fuzz::SearchKnobs(data[size - 1]);
    const struct {
        bool search, added;
        const char* what;
    } runs[] = {
        {false, false, ""}, {false, true, " with open ends added"}, {true, false, " after the open-end search"}};
    for (const auto& run : runs) {
        options.openEnds = run.search;
        const testing::HandBackFindings f = testing::CheckHandBack(file, options, run.added);
        if (!f.broken.empty()) {
            std::fprintf(stderr, "hand-back rule broken%s: %s (closed %d, open %d)\n", run.what, f.broken.c_str(),
                         f.closed, f.open);
            std::abort();
        }
    }
    return 0;
}

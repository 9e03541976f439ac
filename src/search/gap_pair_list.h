#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tolva {

// Accepted pairs of segments a < b, added in any order, then put in the
// order of the pair loop. While pairs are added they take 8 bytes each, in
// blocks that never move (a growing array would need its old and its new
// room at once); sorted, each b takes 4 bytes and each a with pairs 8, so
// that a search with millions of gaps keeps its pairs small while it marks
// them.
class GapPairList {
public:
    // The pairs of segment `first` are Second()[previous run's end .. end - 1].
    struct Run {
        int first = 0;
        std::uint32_t end = 0;
    };

    void Add(int a, int b);
    std::size_t Size() const { return m_size; }

    // Call once, after the last Add.
    void Sort();
    // After Sort: by a, and within a run by b.
    const std::vector<Run>& Runs() const { return m_runs; }
    const std::vector<std::uint32_t>& Second() const { return m_second; }

private:
    std::vector<std::vector<std::uint64_t>> m_blocks;  // a * 2^32 + b
    std::size_t m_size = 0;
    std::vector<Run> m_runs;
    std::vector<std::uint32_t> m_second;
};

}  // namespace tolva

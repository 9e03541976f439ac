#include "search/gap_pair_list.h"

#include <algorithm>

#include "search/radix_sort.h"

namespace tolva {

namespace {

// Each block holds as many pairs as all before it, from a few thousand up to
// half a megabyte's worth: a small search takes little room, a large one
// few blocks.
constexpr std::size_t kLeastBlock = std::size_t{1} << 10;
constexpr std::size_t kMostBlock = std::size_t{1} << 16;

}  // namespace

void GapPairList::Add(int a, int b) {
    if (m_blocks.empty() || m_blocks.back().size() == m_blocks.back().capacity()) {
        m_blocks.emplace_back();
        m_blocks.back().reserve(std::clamp(m_size, kLeastBlock, kMostBlock));
    }
    m_blocks.back().push_back(static_cast<std::uint64_t>(a) << 32 | static_cast<std::uint32_t>(b));
    ++m_size;
}

void GapPairList::Sort() {
    // The blocks are emptied into one array as it fills, which sorts as
    // numbers into the loop order.
    std::vector<std::uint64_t> pairs;
    pairs.reserve(m_size);
    for (std::vector<std::uint64_t>& block : m_blocks) {
        pairs.insert(pairs.end(), block.begin(), block.end());
        std::vector<std::uint64_t>().swap(block);
    }
    m_blocks = {};
    SortByBits(pairs, 0, 64);

    m_second.reserve(pairs.size());
    for (const std::uint64_t pair : pairs) {
        const auto a = static_cast<int>(pair >> 32);
        if (m_runs.empty() || m_runs.back().first != a) m_runs.push_back({a, 0});
        m_second.push_back(static_cast<std::uint32_t>(pair));
        m_runs.back().end = static_cast<std::uint32_t>(m_second.size());
    }
}

}  // namespace tolva

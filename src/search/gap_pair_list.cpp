#include "search/gap_pair_list.h"

#include <algorithm>
#include <utility>

namespace tolva {

namespace {

// Each block holds as many pairs as all before it, from a thousand up to
// half a megabyte's worth: a small search takes little room, a large one
// few blocks.
constexpr std::size_t kLeastBlock = std::size_t{1} << 10;
constexpr std::size_t kMostBlock = std::size_t{1} << 16;

std::size_t FirstOf(std::uint64_t pair) { return static_cast<std::size_t>(pair >> 32); }

}  // namespace

void GapPairList::Add(int a, int b) {
    if (m_blocks.empty() || m_blocks.back().size() == m_blocks.back().capacity()) {
        m_blocks.emplace_back();
        m_blocks.back().reserve(std::clamp(m_size, kLeastBlock, kMostBlock));
    }
    m_blocks.back().push_back(static_cast<std::uint64_t>(a) << 32 | static_cast<std::uint32_t>(b));
    ++m_size;
}

void GapPairList::Take(GapPairList&& other) {
    for (std::vector<std::uint64_t>& block : other.m_blocks) m_blocks.push_back(std::move(block));
    m_size += other.m_size;
    other = {};
}

void GapPairList::Group(int segments) {
    // How many pairs each segment begins, summed into where its group ends;
    // placing a pair moves its segment's mark back by one, so that the marks
    // end up where the groups begin.
    m_first.assign(static_cast<std::size_t>(segments) + 1, 0);
    for (const std::vector<std::uint64_t>& block : m_blocks) {
        for (const std::uint64_t pair : block) ++m_first[FirstOf(pair)];
    }
    for (std::size_t i = 1; i < m_first.size(); ++i) m_first[i] += m_first[i - 1];
    m_second.resize(m_size);
    while (!m_blocks.empty()) {
        for (const std::uint64_t pair : m_blocks.back())
            m_second[--m_first[FirstOf(pair)]] = static_cast<std::uint32_t>(pair);
        m_blocks.pop_back();
    }
    m_blocks.shrink_to_fit();
    for (std::size_t i = 0; i + 1 < m_first.size(); ++i)
        std::sort(m_second.begin() + m_first[i], m_second.begin() + m_first[i + 1]);
}

}  // namespace tolva

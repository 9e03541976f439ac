/*
 * Numbers grid keys along one axis, either by offset from the least key or by looking them up in a
 * sorted list of distinct keys.
 */
#include "search/axis_code.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace tolva {

AxisCode::AxisCode(std::int64_t least, std::int64_t greatest)
    : m_least(least), m_bits(static_cast<int>(std::bit_width(Above(greatest, least)))) {}

AxisCode::AxisCode(std::vector<std::int64_t> keys) : m_keys(std::move(keys)) {
    std::sort(m_keys.begin(), m_keys.end());
    m_keys.erase(std::unique(m_keys.begin(), m_keys.end()), m_keys.end());
    m_codes.resize(m_keys.size());
    // Keys 5, 6 and 9 get 0, 1 and 3: the skipped 2 keeps 6 and 9 from passing as neighbours.
    for (std::size_t k = 1; k < m_keys.size(); ++k)
        m_codes[k] = m_codes[k - 1] + (Above(m_keys[k], m_keys[k - 1]) == 1 ? 1 : 2);
    if (!m_codes.empty()) m_bits = static_cast<int>(std::bit_width(m_codes.back()));
}

std::uint64_t AxisCode::KeptCode(std::int64_t key) const {
    const auto at = std::lower_bound(m_keys.begin(), m_keys.end(), key);
    return m_codes[static_cast<std::size_t>(at - m_keys.begin())];
}

}  // namespace tolva

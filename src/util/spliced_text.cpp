/*
 * Builds a text as a list of ranges, each into the base or into one string of added bytes, and
 * joins them only in Str. Ranges are offsets, so m_added may reallocate as it grows.
 */
#include "util/spliced_text.h"

namespace tolva {

void SplicedText::Keep(std::string_view run) {
    if (run.empty()) return;
    // The offset comes from the pointers, so an equal copy of the bytes will not do.
    const auto begin = static_cast<std::size_t>(run.data() - m_base.data());
    m_size += run.size();
    if (!m_pieces.empty() && m_pieces.back().base && m_pieces.back().begin + m_pieces.back().size == begin) {
        m_pieces.back().size += run.size();
        return;
    }
    m_pieces.push_back({true, begin, run.size()});
}

void SplicedText::Add(std::string_view bytes) {
    if (bytes.empty()) return;
    m_size += bytes.size();
    if (!m_pieces.empty() && !m_pieces.back().base) {
        // An added piece at the back ends where m_added ends, so growing it covers the new bytes.
        m_pieces.back().size += bytes.size();
    } else {
        m_pieces.push_back({false, m_added.size(), bytes.size()});
    }
    m_added += bytes;
}

std::vector<std::string_view> SplicedText::Pieces() const {
    std::vector<std::string_view> out;
    out.reserve(m_pieces.size());
    const std::string_view added(m_added);
    for (const Piece& p : m_pieces) out.push_back((p.base ? m_base : added).substr(p.begin, p.size));
    return out;
}

std::string SplicedText::Str() const {
    std::string out;
    out.reserve(m_size);
    for (const std::string_view p : Pieces()) out += p;
    return out;
}

}  // namespace tolva

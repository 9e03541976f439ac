/*
 * Walks one read position through a text held whole and hands out lines as byte offsets. The
 * constructor settles the encoding and where the text ends. Next keeps the position and the
 * current line's flags between calls, and Decode converts a single line's content on request.
 */
#include "util/line_cutter.h"

#include <algorithm>

#include "util/code_page.h"
#include "util/text_codec.h"
#include "util/text_lines.h"

namespace tolva {

LineCutter::LineCutter(std::string_view bytes) : m_bytes(bytes) {
    const tolva::ByteOrderMark mark = SniffByteOrderMark(bytes);
    m_encoding = mark.encoding;
    m_bom = mark.size;
    const std::size_t unit = UnitSize(m_encoding);
    // Rounds down to whole units, so a two-byte read stays inside: 9 bytes with a 2-byte mark give
    // 2 + 7 / 2 * 2 = 8.
    m_size = m_bom + (bytes.size() - m_bom) / unit * unit;
    m_begin = m_p = m_bom;
}

bool LineCutter::Next(CutLine& line) {
    const bool bytes = UnitSize(m_encoding) == 1;
    const bool legacy = m_encoding == TextEncoding::Legacy;
    if (m_ended) return false;
    while (m_p < m_size) {
        if (bytes) {
            // The long runs of ASCII between line ends, eight bytes at a time.
            m_p =
                static_cast<std::size_t>(FindEndOrWide(m_bytes.data() + m_p, m_bytes.data() + m_size) - m_bytes.data());
            if (m_p >= m_size) break;
        }
        const char16_t c = bytes ? static_cast<unsigned char>(m_bytes[m_p]) : UnitAt(m_bytes, m_p, m_encoding);
        if (c == 0) {
            // Moving the end here makes every later call stop at the NUL too.
            m_size = m_p;
            break;
        }
        const std::size_t unit = bytes ? 1 : 2;
        if (c == u'\r' || c == u'\n') {
            std::size_t next = m_p + unit;
            if (c == u'\r' && next < m_size && UnitAt(m_bytes, next, m_encoding) == u'\n') next += unit;
            line = {m_begin, m_p, next, bytes && !m_wide};
            m_begin = m_p = next;
            m_wide = false;
            return true;
        }
        m_wide = m_wide || c >= 0x80;
        const bool pair = legacy && Cp932Decoder::IsLeadByte(static_cast<unsigned char>(c)) && m_p + 1 < m_size;
        m_ended = m_ended || (pair && m_bytes[m_p + 1] == 0);
        m_p += pair ? 2 : unit;
    }
    const std::size_t end = std::min(m_p, m_size);
    // After a final line end nothing is left, so "a\n" gives one line, not an empty second.
    if (m_begin >= end) return false;
    line = {m_begin, end, end, bytes && !m_wide};
    m_begin = end;
    m_wide = false;
    return true;
}

bool LineCutter::Decode(const CutLine& line, std::u16string& text) const {
    return DecodeText(Content(line), m_encoding, text);
}

}  // namespace tolva

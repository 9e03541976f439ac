#include "util/text_lines.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "util/text_codec.h"

namespace tolva {

namespace {

bool EndsLine(unsigned c) { return c == '\n' || c == '\r' || c == 0; }

unsigned Byte(char c) { return static_cast<unsigned char>(c); }

// The next line of a text read a piece at a time: the units of `piece` from
// `pos` up to the first that findEnd finds, after what earlier pieces held of
// the line (kept in `carry`); refill reads the next piece and sets pos to 0.
// Returns the unit that ended the line (LF, CR or NUL as 0), or -1 when the
// text ended first, `line` holding what there was of it.
template <class Unit, class Refill, class FindEnd>
int TakeLine(std::basic_string<Unit>& piece, std::size_t& pos, std::basic_string<Unit>& carry, Refill refill,
             FindEnd findEnd, std::basic_string_view<Unit>& line) {
    carry.clear();
    bool carried = false;
    for (;;) {
        if (pos == piece.size() && !refill()) {
            line = carry;
            return -1;
        }
        const Unit* b = piece.data() + pos;
        const Unit* e = piece.data() + piece.size();
        const Unit* q = findEnd(b, e);
        pos = static_cast<std::size_t>(q - piece.data());
        if (q == e) {
            carry.append(b, e);
            carried = true;
            continue;
        }
        ++pos;
        if (carried) {
            carry.append(b, q);
            line = carry;
        } else {
            line = std::basic_string_view<Unit>(b, static_cast<std::size_t>(q - b));
        }
        return static_cast<int>(static_cast<std::make_unsigned_t<Unit>>(*q));
    }
}

}  // namespace

const char* FindEndOrWide(const char* p, const char* end) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHighs = 0x8080808080808080ull;
    // Sets the high bit of a byte of x that is 0, and maybe of bytes above
    // it, never of one below: the lowest bit set marks the first such byte.
    const auto zeroBytes = [](std::uint64_t x) { return (x - kOnes) & ~x & kHighs; };
    while (end - p >= 8) {
        std::uint64_t v = 0;
        std::memcpy(&v, p, 8);
        const std::uint64_t hit =
            (v & kHighs) | zeroBytes(v) | zeroBytes(v ^ (kOnes * '\n')) | zeroBytes(v ^ (kOnes * '\r'));
        if (hit) {
            if constexpr (std::endian::native == std::endian::little) return p + std::countr_zero(hit) / 8;
            break;
        }
        p += 8;
    }
    while (p < end && !EndsLine(Byte(*p)) && Byte(*p) < 0x80) ++p;
    return p;
}

TextLines::TextLines(std::istream& in, std::size_t piece) : m_in(in), m_piece(std::max<std::size_t>(piece, 1)) {
    // The mark is read on its own; what is no mark begins the text.
    char head[3] = {};
    m_in.read(head, sizeof head);
    const std::string_view h(head, static_cast<std::size_t>(m_in.gcount()));
    m_read = h.size();
    m_failed = m_in.bad();
    const ByteOrderMark mark = SniffByteOrderMark(h);
    m_encoding = mark.encoding;
    if (m_encoding == TextEncoding::Legacy) {
        m_cp932.emplace();
        m_ok = m_cp932->Ok();
    }
    m_raw.assign(h.substr(mark.size));
}

bool TextLines::Next() {
    if (!m_ok) return false;
    const bool units = m_encoding == TextEncoding::Utf16LE || m_encoding == TextEncoding::Utf16BE;
    return units ? NextUnitLine() : NextByteLine();
}

std::string_view TextLines::Ahead() const {
    const bool bytes = m_encoding == TextEncoding::Legacy || m_encoding == TextEncoding::Utf8;
    if (!m_ok || !bytes || m_end || !m_rest.empty()) return {};
    return std::string_view(m_raw).substr(m_pos);
}

std::uint64_t TextLines::Offset() const { return m_read - (m_raw.size() - m_pos) - 2 * (m_units.size() - m_upos); }

bool TextLines::Fill() {
    m_pos = 0;
    if (m_failed) {
        m_raw.clear();
        return false;
    }
    m_raw.resize(m_piece);
    m_in.read(m_raw.data(), static_cast<std::streamsize>(m_piece));
    m_raw.resize(static_cast<std::size_t>(m_in.gcount()));
    m_read += m_raw.size();
    m_failed = m_in.bad();
    return !m_raw.empty();
}

const char* TextLines::ScanWide(const char* p, const char* end) {
    if (m_encoding == TextEncoding::Utf8) {
        // No sequence takes in an ASCII byte: every line end stands alone.
        while (p < end && !EndsLine(Byte(*p))) ++p;
        return p;
    }
    // A lead byte takes the byte after it, a line end too, as the decoder
    // does: the decoder, not this scan, then says what became of that byte.
    for (; p < end; ++p) {
        if (m_trail)
            m_trail = false;
        else if (Cp932Decoder::IsLeadByte(static_cast<unsigned char>(*p)))
            m_trail = true;
        else if (EndsLine(Byte(*p)))
            break;
    }
    return p;
}

bool TextLines::ScanByteLine(std::string_view& line, bool& wide) {
    m_trail = false;
    wide = false;
    const auto findEnd = [this, &wide](const char* b, const char* e) {
        const char* q = wide ? ScanWide(b, e) : FindEndOrWide(b, e);
        if (!wide && q < e && Byte(*q) >= 0x80) {
            wide = true;
            q = ScanWide(q, e);
        }
        return q;
    };
    const int end = TakeLine(
        m_raw, m_pos, m_carry, [this] { return Fill(); }, findEnd, line);
    if (end <= 0) m_end = true;
    return end > 0 || !line.empty();
}

bool TextLines::NextDecodedLine() {
    while (!m_rest.empty()) {
        const std::size_t p = m_rest.find_first_of(u"\r\n");
        m_text = m_rest.substr(0, p);
        m_rest = p == std::u16string_view::npos ? std::u16string_view() : m_rest.substr(p + 1);
        if (!m_text.empty()) {
            m_ascii = false;
            return true;
        }
    }
    return false;
}

bool TextLines::NextByteLine() {
    for (;;) {
        if (NextDecodedLine()) return true;
        if (m_end) return false;
        std::string_view line;
        bool wide = false;
        if (!ScanByteLine(line, wide)) return false;
        if (line.empty()) continue;
        if (!wide) {
            m_ascii = true;
            m_bytes = line;
            return true;
        }
        m_decoded.clear();
        if (m_encoding == TextEncoding::Utf8)
            AppendUtf8AsUtf16(line, m_decoded);
        else
            m_cp932->Append(line, m_decoded);
        // A line end or NUL that a broken double-byte character took as its
        // trail byte may come out of the decoder on its own.
        const std::size_t nul = m_decoded.find(u'\0');
        if (nul != std::u16string::npos) {
            m_decoded.resize(nul);
            m_end = true;
        }
        m_rest = m_decoded;
    }
}

bool TextLines::FillUnits() {
    const bool little = m_encoding == TextEncoding::Utf16LE;
    m_units.clear();
    m_upos = 0;
    while (m_units.empty()) {
        if (m_pos == m_raw.size() && !Fill()) return false;  // an odd byte left over has no partner: it is dropped
        const char* p = m_raw.data() + m_pos;
        const char* e = m_raw.data() + m_raw.size();
        m_pos = m_raw.size();
        const auto add = [&](unsigned first, unsigned second) {
            m_units.push_back(static_cast<char16_t>(little ? first | second << 8 : first << 8 | second));
        };
        if (m_odd >= 0) {
            add(static_cast<unsigned>(m_odd), Byte(*p++));
            m_odd = -1;
        }
        for (; e - p >= 2; p += 2) add(Byte(p[0]), Byte(p[1]));
        if (p < e) m_odd = static_cast<int>(Byte(*p));
    }
    return true;
}

bool TextLines::NextUnitLine() {
    const auto findEnd = [](const char16_t* b, const char16_t* e) {
        return std::find_if(b, e, [](char16_t c) { return EndsLine(c); });
    };
    while (!m_end) {
        std::u16string_view line;
        if (TakeLine(
                m_units, m_upos, m_ucarry, [this] { return FillUnits(); }, findEnd, line) <= 0)
            m_end = true;
        if (!line.empty()) {
            m_text = line;
            m_ascii = false;
            return true;
        }
    }
    return false;
}

}  // namespace tolva

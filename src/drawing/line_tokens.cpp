#include "drawing/line_tokens.h"

#include <array>
#include <type_traits>

namespace tolva {

// One switch governs the cut: while the line is open, blanks and tabs part
// the tokens and a double quote or an equals sign closes it; from then on the
// rest of the line, blanks and quotes included, belongs to the current token
// (the tail of a text command or of a "file=" line). Control characters are
// never kept. Full-width characters and surrogates join the current token
// whether the line is open or not, as every other printable character.
//
// A blank after a non-empty token opens the next one, so runs of blanks and
// leading blanks open no empty tokens, but a blank after the last token opens
// an empty last one that counts. A blank that would open a 401st token ends
// the cut.

namespace {

template <class Char>
unsigned Unit(Char c) {
    return static_cast<std::make_unsigned_t<Char>>(c);
}

// A character that simply joins the current token while the line is open.
constexpr bool Plain(unsigned c) { return c > u' ' && c != u'"' && c != u'='; }

// The same for bytes, looked up: the cut spends most of its time here.
constexpr std::array<bool, 256> kPlainByte = [] {
    std::array<bool, 256> plain{};
    for (unsigned c = 0; c < 256; ++c) plain[c] = Plain(c);
    return plain;
}();

template <class Char>
const Char* PlainRun(const Char* p, const Char* end) {
    if constexpr (sizeof(Char) == 1) {
        while (p < end && kPlainByte[Unit(*p)]) ++p;
    } else {
        while (p < end && Plain(Unit(*p))) ++p;
    }
    return p;
}

template <class Char>
bool HasControl(const Char* p, const Char* end) {
    for (; p < end; ++p) {
        if (Unit(*p) < 0x20) return true;
    }
    return false;
}

}  // namespace

template <class Char>
int TJGdata::LineTokens<Char>::Cut(View line) {
    if (!CutInPlace(line)) CutCopying(line);
    return n;
}

template <class Char>
bool TJGdata::LineTokens<Char>::CutInPlace(View line) {
    const Char* p = line.data();
    const Char* const end = p + line.size();
    std::size_t i = 0;
    for (;;) {
        const Char* q = PlainRun(p, end);
        if (q == end) {
            m_tok[i] = View(p, static_cast<std::size_t>(q - p));
            break;
        }
        const unsigned c = Unit(*q);
        if (c == u' ' || c == u'\t') {
            if (q > p) {
                m_tok[i] = View(p, static_cast<std::size_t>(q - p));
                if (i + 1 >= kMaxTokens) break;
                ++i;
            }
            p = q + 1;
            continue;
        }
        // The equals sign stays in its token, the quote goes; the tail
        // follows either whole when it has no control character to drop.
        if (c == u'=' && !HasControl(q + 1, end)) {
            m_tok[i] = View(p, static_cast<std::size_t>(end - p));
            break;
        }
        if (c == u'"' && q == p && !HasControl(q + 1, end)) {
            m_tok[i] = View(q + 1, static_cast<std::size_t>(end - q - 1));
            break;
        }
        return false;
    }
    n = static_cast<int>(i) + 1;
    return true;
}

template <class Char>
void TJGdata::LineTokens<Char>::CutCopying(View line) {
    if (m_chars.size() < line.size()) m_chars.resize(line.size());
    Char* out = m_chars.data();
    Char* start = out;  // of the current token
    std::size_t i = 0;
    bool open = true;
    for (const Char *p = line.data(), *end = p + line.size(); p < end; ++p) {
        const unsigned c = Unit(*p);
        if (Plain(c)) {
            *out++ = *p;
        } else if (!open) {
            if (c >= 0x20) *out++ = *p;
        } else if (c == u'"') {
            open = false;
        } else if (c == u'=') {
            *out++ = *p;
            open = false;
        } else if (c == u' ' || c == u'\t') {
            if (out > start) {
                m_tok[i] = View(start, static_cast<std::size_t>(out - start));
                if (i + 1 >= kMaxTokens) {
                    n = static_cast<int>(i) + 1;
                    return;
                }
                ++i;
                start = out;
            }
        }
    }
    m_tok[i] = View(start, static_cast<std::size_t>(out - start));
    n = static_cast<int>(i) + 1;
}

template class TJGdata::LineTokens<char>;
template class TJGdata::LineTokens<char16_t>;

}  // namespace tolva

#include "drawing/line_tokens.h"

#include <type_traits>

namespace tolva {

// One switch governs the cut: while the line is open, blanks and tabs part
// the tokens and a double quote or an equals sign closes it; from then on the
// rest of the line, blanks and quotes included, belongs to the current token
// (the tail of a text command or of a "file=" line). Control characters are
// never kept. Full-width characters and surrogates join the current token
// whether the line is open or not, as every other printable character.
template <class Char>
int TJGdata::LineTokens<Char>::Cut(View line) {
    using Unit = std::make_unsigned_t<Char>;
    if (m_chars.size() < line.size()) m_chars.resize(line.size());
    Char* const base = m_chars.data();
    Char* out = base;
    int i = 0;
    m_start[0] = 0;
    bool open = true;
    for (const Char *p = line.data(), *end = p + line.size(); p < end; ++p) {
        const Unit c = static_cast<Unit>(*p);
        if (c > u' ' && c != u'"' && c != u'=') {
            *out++ = *p;
            continue;
        }
        if (!open) {
            if (c >= 0x20) *out++ = *p;
            continue;
        }
        if (c == u'"') {
            open = false;
        } else if (c == u'=') {
            *out++ = *p;
            open = false;
        } else if (c == u' ' || c == u'\t') {
            // Runs of blanks and leading blanks open no empty tokens.
            if (static_cast<std::size_t>(out - base) > m_start[static_cast<std::size_t>(i)]) {
                // A blank that would open a 401st token ends the cut.
                if (i + 1 >= kMaxTokens) break;
                m_start[static_cast<std::size_t>(++i)] = static_cast<std::size_t>(out - base);
            }
        }
    }
    m_start[static_cast<std::size_t>(i) + 1] = static_cast<std::size_t>(out - base);
    n = i + 1;
    return n;
}

template class TJGdata::LineTokens<char>;
template class TJGdata::LineTokens<char16_t>;

}  // namespace tolva

#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "drawing/model.h"

namespace tolva {

// The tokens of one line of the handed-over file, cut from ASCII bytes
// (Char = char) or from UTF-16 units (Char = char16_t) by the same rules.
// Where every token stands whole in the line (nearly always) the tokens are
// views into the line itself; otherwise their kept characters are copied
// into one buffer kept from line to line, so cutting a line allocates
// nothing once the buffer has grown to the longest line. The tokens are
// valid as long as the line is.
template <class Char>
class TJGdata::LineTokens {
public:
    static constexpr int kMaxTokens = 400;
    using View = std::basic_string_view<Char>;

    // Cuts the line and returns the token count n.
    int Cut(View line);

    // Token k; empty past the last token.
    View operator[](int k) const { return k >= 0 && k < n ? m_tok[static_cast<std::size_t>(k)] : View(); }

    int n = 0;

private:
    // The cut when no token needs a character dropped from its middle;
    // false when one does.
    bool CutInPlace(View line);
    // The cut of any line, through the buffer.
    void CutCopying(View line);

    std::basic_string<Char> m_chars;
    std::array<View, kMaxTokens> m_tok{};
};

}  // namespace tolva

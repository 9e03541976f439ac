#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "drawing/model.h"

namespace tolva {

// The tokens of one line of the handed-over file, cut from ASCII bytes
// (Char = char) or from UTF-16 units (Char = char16_t) by the same rules.
// The kept characters of all tokens lie one after another in one buffer that
// is kept from line to line, so cutting a line allocates nothing once the
// buffer has grown to the longest line.
template <class Char>
class TJGdata::LineTokens {
public:
    static constexpr int kMaxTokens = 400;
    using View = std::basic_string_view<Char>;

    // Cuts the line and returns the token count n.
    int Cut(View line);

    // Token k; empty past the last token.
    View operator[](int k) const {
        if (k < 0 || k >= n) return View();
        const std::size_t from = m_start[static_cast<std::size_t>(k)];
        return View(m_chars.data() + from, m_start[static_cast<std::size_t>(k) + 1] - from);
    }

    int n = 0;

private:
    std::basic_string<Char> m_chars;
    // Token k is m_chars[m_start[k] .. m_start[k + 1]).
    std::array<std::size_t, kMaxTokens + 1> m_start{};
};

}  // namespace tolva

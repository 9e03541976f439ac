#pragma once

#include <array>
#include <string>
#include <string_view>

#include "drawing/model.h"

namespace tolva {

// The tokens of one line of the handed-over file. The buffers are kept from
// line to line so that cutting a line allocates nothing once they have grown.
struct TJGdata::LineTokens {
    static constexpr int kMaxTokens = 400;

    // Cuts the line and returns the token count n.
    int Cut(std::u16string_view line);

    std::u16string_view operator[](int k) const { return tok[static_cast<std::size_t>(k)]; }

    std::array<std::u16string, kMaxTokens> tok;
    int n = 0;
};

}  // namespace tolva

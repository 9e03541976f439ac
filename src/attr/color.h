#pragma once

#include <cstdint>

namespace tolva {

// Colours are 0x00BBGGRR: red in the lowest byte, then green, then blue, the
// layout the host writes and every pen table uses.
constexpr std::uint32_t RgbColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b) << 16;
}

}  // namespace tolva

#pragma once

#include <cstdint>

#include "attr/color.h"

// The fixed colours of the preview: its border, grid and origin markers, the
// search marks and the chosen one among them, the rubber band and the pick
// highlight.
namespace tolva::color {

inline constexpr std::uint32_t kAqua = RgbColor(0x00, 0xFF, 0xFF);
inline constexpr std::uint32_t kSilver = RgbColor(0xC0, 0xC0, 0xC0);
inline constexpr std::uint32_t kBlue = RgbColor(0x00, 0x00, 0xFF);
inline constexpr std::uint32_t kRed = RgbColor(0xFF, 0x00, 0x00);
inline constexpr std::uint32_t kBlack = RgbColor(0x00, 0x00, 0x00);
// The gap chosen in the result list: on the white background, as far from
// the red of the other marks as the eye can tell.
inline constexpr std::uint32_t kChosenMark = RgbColor(0x00, 0x00, 0xFF);

}  // namespace tolva::color

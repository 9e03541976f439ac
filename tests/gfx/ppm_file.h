#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "gfx/canvas.h"

namespace tolva {

// Canvas pictures as binary PPM files (P6, 8 bits per channel): plain
// enough to write and read without a toolkit, and any image viewer shows
// them.

inline bool WritePpm(const std::filesystem::path& path, const Bitmap& bmp) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << bmp.width << ' ' << bmp.height << "\n255\n";
    std::string rgb;
    rgb.reserve(bmp.pixels.size() * 3);
    for (const std::uint32_t c : bmp.pixels) {
        rgb += static_cast<char>(c & 0xFF);
        rgb += static_cast<char>(c >> 8 & 0xFF);
        rgb += static_cast<char>(c >> 16 & 0xFF);
    }
    out.write(rgb.data(), static_cast<std::streamsize>(rgb.size()));
    return static_cast<bool>(out.flush());
}

// The picture, or nothing when the file is missing or not a PPM as written
// above.
inline std::optional<Bitmap> ReadPpm(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int w = 0, h = 0, max = 0;
    if (!(in >> magic >> w >> h >> max) || magic != "P6" || max != 255 || w <= 0 || h <= 0 || w > 100000 ||
        h > 100000) {
        return std::nullopt;
    }
    in.get();
    Bitmap bmp{w, h, {}};
    std::string rgb(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3, '\0');
    if (!in.read(rgb.data(), static_cast<std::streamsize>(rgb.size()))) {
        return std::nullopt;
    }
    bmp.pixels.reserve(rgb.size() / 3);
    for (std::size_t i = 0; i < rgb.size(); i += 3) {
        bmp.pixels.push_back(static_cast<std::uint32_t>(static_cast<unsigned char>(rgb[i])) |
                             static_cast<std::uint32_t>(static_cast<unsigned char>(rgb[i + 1])) << 8 |
                             static_cast<std::uint32_t>(static_cast<unsigned char>(rgb[i + 2])) << 16);
    }
    return bmp;
}

}  // namespace tolva

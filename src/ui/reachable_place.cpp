#include "ui/reachable_place.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tolva {

namespace {

// The title bar as the top rows of the window, and how much of it must show
// to be taken hold of: half its height, so that a bar pushed a little above
// the screen's top edge (as the invisible frame of a snapped window is)
// still counts, and a stretch as wide as a few characters of the caption,
// or the whole bar of a narrower window. 96-DPI pixels.
constexpr int kTitleRows = 24;
constexpr int kGripWidth = 40;

std::int64_t Overlap(std::int64_t a, std::int64_t aLength, std::int64_t b, std::int64_t bLength) {
    return std::max<std::int64_t>(0, std::min(a + aLength, b + bLength) - std::max(a, b));
}

// How far apart two rectangles lie, squared; 0 when they meet. In doubles:
// the gap between two screen coordinates can reach 2^32.
double Distance2(const WindowPlace& r, const WindowPlace& area) {
    const auto gap = [](std::int64_t a, std::int64_t aLength, std::int64_t b, std::int64_t bLength) {
        return static_cast<double>(std::max<std::int64_t>({0, b - (a + aLength), a - (b + bLength)}));
    };
    const double dx = gap(r.x, r.width, area.x, area.width);
    const double dy = gap(r.y, r.height, area.y, area.height);
    return dx * dx + dy * dy;
}

bool Usable(const WindowPlace& area) { return area.width > 0 && area.height > 0; }

}  // namespace

WindowPlace ReachablePlace(const WindowPlace& saved, std::span<const WindowPlace> workAreas, double scale) {
    const std::int64_t title = std::max<std::int64_t>(1, std::lround(kTitleRows * scale));
    const std::int64_t grip =
        std::max<std::int64_t>(1, std::min<std::int64_t>(std::lround(kGripWidth * scale), saved.width));
    const WindowPlace* nearest = nullptr;
    double nearestDistance = std::numeric_limits<double>::infinity();
    for (const WindowPlace& area : workAreas) {
        if (!Usable(area)) {
            continue;
        }
        if (Overlap(saved.x, saved.width, area.x, area.width) >= grip &&
            2 * Overlap(saved.y, title, area.y, area.height) >= title) {
            return saved;
        }
        const double distance = Distance2(saved, area);
        if (distance < nearestDistance) {
            nearest = &area;
            nearestDistance = distance;
        }
    }
    if (nearest == nullptr) {
        return saved;
    }
    const WindowPlace& area = *nearest;
    WindowPlace place;
    place.width = std::clamp(saved.width, 1, area.width);
    place.height = std::clamp(saved.height, 1, area.height);
    place.x =
        static_cast<int>(std::clamp<std::int64_t>(saved.x, area.x, std::int64_t{area.x} + area.width - place.width));
    place.y =
        static_cast<int>(std::clamp<std::int64_t>(saved.y, area.y, std::int64_t{area.y} + area.height - place.height));
    return place;
}

}  // namespace tolva

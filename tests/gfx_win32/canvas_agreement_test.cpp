#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "gfx/canvas_scenes.h"
#include "gfx/ppm_file.h"
#include "gfx/win32/gdi_canvas.h"

namespace tolva {
namespace {

// Where the Linux tests wrote the Qt canvas's pictures: in the Linux build
// folder, the environment's TOLVA_LINUX_BUILD when set.
std::filesystem::path QtPictures() {
    const char* dir = std::getenv("TOLVA_LINUX_BUILD");
    return std::filesystem::path(dir != nullptr && *dir != '\0' ? dir : TOLVA_LINUX_BUILD) / "canvas-pictures";
}

std::string Hex(std::uint32_t c) {
    std::ostringstream out;
    out << std::hex << c;
    return out.str();
}

// The first pixel, row by row, where the two pictures differ, and how many do.
std::string Difference(const Bitmap& gdi, const Bitmap& qt) {
    if (gdi.width != qt.width || gdi.height != qt.height) {
        return "size " + std::to_string(gdi.width) + "x" + std::to_string(gdi.height) + " against Qt's " +
               std::to_string(qt.width) + "x" + std::to_string(qt.height);
    }
    std::size_t count = 0;
    std::string first;
    for (std::size_t i = 0; i < gdi.pixels.size(); ++i) {
        if (gdi.pixels[i] != qt.pixels[i]) {
            if (count++ == 0) {
                const auto x = static_cast<int>(i % static_cast<std::size_t>(gdi.width));
                const auto y = static_cast<int>(i / static_cast<std::size_t>(gdi.width));
                first = "first at " + std::to_string(x) + "," + std::to_string(y) + ": GDI " + Hex(gdi.pixels[i]) +
                        ", Qt " + Hex(qt.pixels[i]);
            }
        }
    }
    return count == 0 ? std::string() : std::to_string(count) + " pixels differ, " + first;
}

// The Windows half of the canvas agreement: every scene drawn by the GDI
// canvas gives exactly the Qt canvas's picture. A picture that differs is
// written beside the test program (scene.gdi.ppm) to be looked at.
TEST(CanvasAgreementTest, GdiDrawsEverySceneAsQtDoes) {
    const std::filesystem::path dir = QtPictures();
    for (const CanvasScene& scene : CanvasScenes()) {
        const std::string file = std::string(scene.name) + ".ppm";
        const std::optional<Bitmap> qt = ReadPpm(dir / file);
        ASSERT_TRUE(qt.has_value()) << (dir / file).string()
                                    << " is missing: run the Linux tests first (they write the Qt canvas's "
                                       "pictures), or set TOLVA_LINUX_BUILD to the Linux build folder";
        GdiCanvas canvas(scene.width, scene.height);
        scene.draw(canvas);
        const Bitmap gdi = canvas.CopyPixels();
        const std::string difference = Difference(gdi, *qt);
        const std::filesystem::path mine = std::string(scene.name) + ".gdi.ppm";
        if (difference.empty()) {
            std::filesystem::remove(mine);
        } else {
            WritePpm(mine, gdi);
        }
        EXPECT_EQ(difference, "") << scene.name;
    }
}

}  // namespace
}  // namespace tolva

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

#include "gfx/canvas_scenes.h"
#include "gfx/ppm_file.h"
#include "gfx/qt/qt_canvas.h"
#include "gfx_qt/image_pixels.h"

namespace tolva {
namespace {

// The Qt half of the canvas agreement: every scene drawn by the Qt canvas,
// written into the build folder, where the Windows test compares the GDI
// canvas's pictures with them pixel by pixel.
TEST(CanvasAgreementTest, QtPicturesOfEveryScene) {
    const std::filesystem::path dir(TOLVA_CANVAS_PICTURES);
    std::error_code error;
    std::filesystem::remove_all(dir, error);
    ASSERT_TRUE(std::filesystem::create_directories(dir, error)) << dir << ": " << error.message();
    for (const CanvasScene& scene : CanvasScenes()) {
        QImage image = FilledImage(scene.width, scene.height);
        QtCanvas canvas(image);
        scene.draw(canvas);
        EXPECT_TRUE(WritePpm(dir / (std::string(scene.name) + ".ppm"), canvas.CopyPixels())) << scene.name;
    }
}

}  // namespace
}  // namespace tolva

#include "cli/png_output.h"

#include <QGuiApplication>
#include <QImage>
#include <QString>

#include "attr/gra_attribute.h"
#include "drawing/preview.h"
#include "gfx/qt/qt_canvas.h"
#include "gfx/text_code_env.h"
#include "gfx/view_fit.h"

namespace tolva {

namespace {

// Texts need fonts and fonts need a GUI application; the checker never
// shows a window, so it always runs Qt without a display.
void EnsureGuiApplication() {
    if (QGuiApplication::instance() != nullptr) {
        return;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "tolva-check";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

}  // namespace

bool WritePreviewPng(const TJGdata& d, const std::string& path, int width, int height, bool marks,
                     std::string& error) {
    EnsureGuiApplication();
    // The window's display attributes and text-code context at the start of a run.
    ConfigureGraAtt();
    const bool groupKnown = d.CurLGrp >= 0 && d.CurLGrp < 16;
    FillTextCodeEnv(d.ZumenFile, groupKnown ? d.LGrpScale[static_cast<std::size_t>(d.CurLGrp)] : 1.0);

    d.GetMinMaxZahyo();
    FitViewToExtents(width, height);

    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) {
        error = "no memory for a picture of that size";
        return false;
    }
    QtCanvas canvas(image);
    PreviewOptions o;
    o.width = width;
    o.height = height;
    o.marks = marks;
    DrawPreview(canvas, d, o);
    if (!image.save(QString::fromStdString(path), "PNG")) {
        error = "cannot be written";
        return false;
    }
    return true;
}

}  // namespace tolva

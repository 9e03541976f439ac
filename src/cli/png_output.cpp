#include "cli/png_output.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>

#include <system_error>

#include "attr/gra_attribute.h"
#include "cli/path_problem.h"
#include "gfx/qt/qt_canvas.h"
#include "gfx/text_code_env.h"
#include "gfx/view_fit.h"
#include "util/encoding.h"
#include "util/file_io.h"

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

// The picture as the bytes of a PNG file; empty when it cannot be encoded.
QByteArray EncodePng(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
        return {};
    }
    return bytes;
}

}  // namespace

bool WritePreviewPicture(const TJGdata& d, const PreviewOptions& o, const std::string& path, std::string& error) {
    EnsureGuiApplication();
    // The window's display attributes and text-code context at the start of a run.
    ConfigureGraAtt();
    const bool groupKnown = d.CurLGrp >= 0 && d.CurLGrp < 16;
    FillTextCodeEnv(d.ZumenFile, groupKnown ? d.LGrpScale[static_cast<std::size_t>(d.CurLGrp)] : 1.0);

    QImage image(o.width, o.height, QImage::Format_RGB32);
    if (image.isNull()) {
        error = "no memory for a picture of that size";
        return false;
    }
    QtCanvas canvas(image);
    DrawPreview(canvas, d, o);
    const QByteArray bytes = EncodePng(image);
    if (bytes.isEmpty()) {
        error = "the picture cannot be encoded";
        return false;
    }
    std::error_code why;
    if (!WriteFileAtomically(PathOf(Utf8ToUtf16(path)), {bytes.constData(), static_cast<std::size_t>(bytes.size())},
                             &why)) {
        error = ErrorWords(why);
        return false;
    }
    return true;
}

bool WritePreviewPng(const TJGdata& d, const std::string& path, int width, int height, bool marks,
                     std::string& error) {
    d.GetMinMaxZahyo();
    FitViewToExtents(width, height);
    PreviewOptions o;
    o.width = width;
    o.height = height;
    o.marks = marks;
    return WritePreviewPicture(d, o, path, error);
}

}  // namespace tolva

#include "cli/png_picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>

#include "gfx/qt/qt_canvas.h"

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

class QtPngPicture final : public PngPicture {
public:
    explicit QtPngPicture(QImage image) : m_image(std::move(image)) {}

    Canvas& Surface() override { return m_canvas; }

    std::string EncodePng() override {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly) || !m_image.save(&buffer, "PNG")) {
            return {};
        }
        return bytes.toStdString();
    }

private:
    QImage m_image;
    QtCanvas m_canvas{m_image};
};

}  // namespace

std::unique_ptr<PngPicture> MakePngPicture(int width, int height) {
    EnsureGuiApplication();
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) {
        return nullptr;
    }
    image.fill(Qt::white);
    return std::make_unique<QtPngPicture>(std::move(image));
}

}  // namespace tolva

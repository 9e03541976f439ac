#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

#include "gfx/view_state.h"
#include "gfx_qt/image_pixels.h"
#include "ui/qt/form1.h"
#include "ui/qt/paint_box.h"

namespace tolva {

// One run of the real window in a folder of its own: the handed-over file
// (and a settings file, when given) lie beside a pretend executable there.
// The window, started in the given mode, is shown and its first paint done.
class FormRun {
public:
    explicit FormRun(const QByteArray& tempFile, const QByteArray& settings = {},
                     HandBackMode mode = HandBackMode::ReadOnly) {
        Write(QStringLiteral("JWC_TEMP.TXT"), tempFile);
        if (!settings.isNull()) {
            Write(QStringLiteral("tolva.dat"), settings);
        }
        m_form = std::make_unique<TForm1>((m_dir.path() + u'/').toStdU16String(), DatPath().toStdU16String(), mode);
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        QTRY_VERIFY(m_form->preview().RepBmp.has_value());
    }

    TForm1& Form() { return *m_form; }
    const Preview& View() const { return m_form->preview(); }

    template <class T = QWidget>
    T* Child(const char* name) {
        T* child = m_form->findChild<T*>(QString::fromLatin1(name));
        if (child == nullptr) {
            qFatal("no control %s", name);
        }
        return child;
    }
    PaintBox* Box() { return Child<PaintBox>("PaintBox1"); }
    const QImage& Picture() { return Box()->Image(); }

    QString DatPath() const { return m_dir.filePath(QStringLiteral("tolva.dat")); }
    QByteArray DatBytes() const {
        QFile file(DatPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool DatExists() const { return QFile::exists(DatPath()); }
    // The handed-over file as it is now.
    QByteArray TempBytes() const {
        QFile file(TempPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString TempPath() const { return m_dir.filePath(QStringLiteral("JWC_TEMP.TXT")); }
    // The handed-over file changed behind the window's back.
    void WriteTemp(const QByteArray& bytes) { Write(QStringLiteral("JWC_TEMP.TXT"), bytes); }

    // Waits until the window has painted what the last event drew.
    void Settle() { QCoreApplication::processEvents(); }

private:
    void Write(const QString& name, const QByteArray& bytes) {
        QFile file(m_dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir m_dir;
    std::unique_ptr<TForm1> m_form;
};

inline constexpr std::uint32_t kBlue = 0xFF0000;

// Handed-over files in the host's command language, in drawing millimetres.
// A rectangle 0..100 × 0..50: extents for the navigation.
inline const QByteArray kRectangleFile =
    "bz\r\nhs 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\nlg0\r\nly0\r\nlc2\r\nlt1\r\n"
    "0 0 100 0\r\n100 0 100 50\r\n100 50 0 50\r\n0 50 0 0\r\n";

}  // namespace tolva

#include "ui/qt/form1.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QWheelEvent>

#include <filesystem>
#include <utility>

#include "attr/gra_attribute.h"
#include "ui/qt/gap_list_model.h"
#include "ui/qt/limit_edit.h"
#include "ui/qt/paint_box.h"
#include "ui/qt/result_list.h"
#include "ui/screen_rect.h"
#include "util/platform.h"
#include "util/settings_file.h"

namespace tolva {

namespace {

NavKey NavKeyOf(int key) {
    switch (key) {
        case Qt::Key_PageUp: return NavKey::PageUp;
        case Qt::Key_PageDown: return NavKey::PageDown;
        case Qt::Key_Home: return NavKey::Home;
        case Qt::Key_End: return NavKey::End;
        case Qt::Key_Insert: return NavKey::Insert;
        case Qt::Key_Left: return NavKey::Left;
        case Qt::Key_Right: return NavKey::Right;
        case Qt::Key_Up: return NavKey::Up;
        case Qt::Key_Down: return NavKey::Down;
        case Qt::Key_Delete: return NavKey::Delete;
        case Qt::Key_Escape: return NavKey::Escape;
        default: return NavKey::Other;
    }
}

EdgeRect ScreenRectOf(const QWidget* widget) {
    const QPoint topLeft = widget->mapToGlobal(QPoint(0, 0));
    return {topLeft.x(), topLeft.y(), widget->width(), widget->height()};
}

std::filesystem::path PathOf(const std::u16string& s) {
    return std::filesystem::path(s);
}

}  // namespace

TForm1::TForm1(std::u16string exeDir, std::u16string datFile, QWidget* parent)
    : DockPanel(parent), ExeDir(std::move(exeDir)), DatFile(std::move(datFile)) {
    CreateControls();
    FormCreate();
}

TForm1::~TForm1() {
    SetEscProbe({});
}

void TForm1::FormCreate() {
    ConfigureGraAtt();
    SetEscProbe([this] { return m_escape.Held(); });
}

void TForm1::showEvent(QShowEvent* event) {
    DockPanel::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TForm1::FormShow() {
    OpenDatFile();
    PlaceWindow();
    Panel3->SetExtent(Panel4, p4h);
    m_results->Show(nullptr);
    LabelM->clear();
    LabelN->clear();
    OKflag = false;
    m_preview.StartRun(ExeDir + u"JWC_TEMP.TXT");
}

void TForm1::OpenDatFile() {
    const TolvaSettings s = ReadSettingsFile(PathOf(DatFile));
    Fmx = s.Fmx;
    Fmy = s.Fmy;
    Fmw = s.Fmw;
    Fmh = s.Fmh;
    m_preview.grd = s.grd;
    m_preview.grdn = s.grdn;
    m_preview.grdx = 0;
    m_preview.grdy = 0;
    p4h = s.p4h;
    SetLimitEditText(Edit1, s.edit1);
    SetLimitEditText(Edit2, s.edit2);
    CheckBox1->setChecked(s.check1);
    CheckBox2->setChecked(s.check2);
    CheckBox3->setChecked(s.check3);
    CheckBox4->setChecked(s.check4);
    CheckBoxB->setChecked(s.checkB);
}

void TForm1::SaveDatFile() {
    TolvaSettings s;
    s.Fmx = Fmx;
    s.Fmy = Fmy;
    s.Fmw = Fmw;
    s.Fmh = Fmh;
    s.grd = m_preview.grd;
    s.grdn = m_preview.grdn;
    s.p4h = p4h;
    s.edit1 = Edit1->text().toStdU16String();
    s.edit2 = Edit2->text().toStdU16String();
    s.check1 = CheckBox1->isChecked();
    s.check2 = CheckBox2->isChecked();
    s.check3 = CheckBox3->isChecked();
    s.check4 = CheckBox4->isChecked();
    s.checkB = CheckBoxB->isChecked();
    // A failed write leaves the old file whole; the window closes all the same.
    WriteSettingsFile(PathOf(DatFile), s);
}

void TForm1::PlaceWindow() {
    move(Fmx, Fmy);
    // The settings hold the outer size. Before the window manager has framed
    // the window its frame is unknown; the size is fitted again once it is.
    const QSize frame = frameGeometry().size() - size();
    resize(Fmw - frame.width(), Fmh - frame.height());
    m_pendingOuter = frame.isNull() ? QSize(Fmw, Fmh) : QSize();
}

void TForm1::FitPendingOuterSize() {
    if (m_pendingOuter.isEmpty()) {
        return;
    }
    const QSize frame = frameGeometry().size() - size();
    if (frame.isNull()) {
        return;
    }
    const QSize outer = m_pendingOuter;
    m_pendingOuter = QSize();
    resize(outer - frame);
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (!m_closed) {
        m_closed = true;
        FormClose();
    }
    event->accept();
}

void TForm1::FormClose() {
    if (OKflag) {
        const QRect outer = frameGeometry();
        Fmx = outer.x();
        Fmy = outer.y();
        Fmw = outer.width();
        Fmh = outer.height();
        p4h = Panel3->Extent(Panel4);
        m_preview.grdn = m_preview.GridSpacingForSettings();
        SaveDatFile();
    }
    m_results->Show(nullptr);
    m_preview.EndRun();
}

void TForm1::Button1Click() {
    OKflag = true;
    close();
}

void TForm1::Button2Click() {
    OKflag = false;
    close();
}

void TForm1::Button3Click() {
    RunSearchButton(m_preview, *this, m_statusGate);
}

void TForm1::resizeEvent(QResizeEvent* event) {
    DockPanel::resizeEvent(event);
    FitPendingOuterSize();
    if (!m_preview.JG) {
        return;
    }
    Fmw = frameGeometry().width();
    Fmh = frameGeometry().height();
    m_preview.FormResize();
}

void TForm1::moveEvent(QMoveEvent* event) {
    DockPanel::moveEvent(event);
    FitPendingOuterSize();
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    // Enter that no control wanted is the default button's, as in a dialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Button1->click();
        return;
    }
    DockPanel::keyPressEvent(event);
}

bool TForm1::event(QEvent* event) {
    m_escape.Track(*event);
    return DockPanel::event(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
            m_escape.Track(*event);
            return KeyPreview(static_cast<QKeyEvent*>(event));
        case QEvent::KeyRelease:
            m_escape.Track(*event);
            return false;
        case QEvent::Wheel:
            return WheelPreview(static_cast<QWheelEvent*>(event));
        default:
            return DockPanel::eventFilter(watched, event);
    }
}

bool TForm1::CursorOver(const QWidget* widget) const {
    const QPoint cursor = QCursor::pos();
    return ScreenRectOf(widget).Contains(cursor.x(), cursor.y());
}

bool TForm1::KeyPreview(QKeyEvent* event) {
    return m_preview.FormKeyDown(NavKeyOf(event->key()), event->modifiers() & Qt::ShiftModifier,
                                 CursorOver(Panel3), CursorOver(PaintBox1));
}

bool TForm1::WheelPreview(QWheelEvent* event) {
    const QPoint global = event->globalPosition().toPoint();
    const bool over = ScreenRectOf(PaintBox1).Contains(global.x(), global.y());
    const QPoint pixel = PaintBox1->mapFromGlobal(global);
    return m_preview.FormMouseWheel(over ? m_wheel.Add(event->angleDelta().y()) : 0, over, pixel.x(),
                                    pixel.y());
}

Canvas& TForm1::Screen() {
    return PaintBox1->Screen();
}

int TForm1::PaintBoxWidth() const {
    return PaintBox1->width();
}

int TForm1::PaintBoxHeight() const {
    return PaintBox1->height();
}

bool TForm1::MarksTicked() const {
    return CheckBoxB->isChecked();
}

void TForm1::WaitForEscapeRelease() {
    // Key events wait in the queue meanwhile: only a state read from the
    // keyboard itself can change during the wait.
    if (!m_escape.ReadsKeyboard()) {
        return;
    }
    while (EscDown()) {
        QThread::msleep(10);
    }
}

GapSearchOptions TForm1::SearchOptions() const {
    GapSearchOptions o;
    o.minText = Edit1->text().toStdU16String();
    o.maxText = Edit2->text().toStdU16String();
    o.sameGroup = CheckBox1->isChecked();
    o.sameLayer = CheckBox2->isChecked();
    o.sameColor = CheckBox3->isChecked();
    o.sameLinetype = CheckBox4->isChecked();
    return o;
}

void TForm1::SetLimitTexts(const std::u16string& minText, const std::u16string& maxText) {
    SetLimitEditText(Edit1, minText);
    SetLimitEditText(Edit2, maxText);
}

void TForm1::ShowStatus(const std::u16string& text) {
    LabelM->setText(QString::fromStdU16String(text));
    LabelM->repaint();
}

void TForm1::ShowReport(const GapList& list) {
    m_results->Show(&list);
    ListBox1->scrollToTop();
}

}  // namespace tolva

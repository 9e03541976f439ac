/*
 * Passes Qt's window events on to m_logic and carries out on the real widgets what m_logic asks
 * for through Form1Widgets. Show, resize and close go to m_logic itself, while previewed keys and
 * wheel turns go to its Preview, whose answer decides whether the control still gets them. The
 * widget pointers are null until CreateControls has run, so the constructor calls it before
 * FormCreate. Sizes are in Qt's device-independent pixels, except those of PaintBox1, which are in
 * the screen's own.
 */
#include "ui/qt/form1.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QThread>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>
#include <utility>

#include "ui/help_text.h"
#include "ui/qt/gap_list_model.h"
#include "ui/qt/limit_edit.h"
#include "ui/qt/paint_box.h"
#include "ui/qt/result_list.h"
#include "ui/screen_rect.h"
#include "util/platform.h"

namespace tolva {

namespace {

// Keys outside this list become NavKey::Other and are still handed on, so FormKeyDown hears of
// letters and digits too.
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

}  // namespace

TForm1::TForm1(std::u16string exeDir, std::u16string datFile, HandBackMode mode, QWidget* parent)
    : DockPanel(parent), m_logic(*this, std::move(exeDir), std::move(datFile), mode) {
    CreateControls();
    m_logic.FormCreate();
    // The probe holds this window's pointer, so the destructor must replace it with an empty one.
    SetEscProbe([this] { return m_escape.Held(); });
}

TForm1::~TForm1() { SetEscProbe({}); }

void TForm1::showEvent(QShowEvent* event) {
    DockPanel::showEvent(event);
    m_logic.preview().PixelScale = PaintBox1->PixelRatio();
    m_logic.FormShow();
}

// Turns the outer size remembered by SetPlace into a client size once the frame is known. With 800
// by 600 asked for and a frame of 16 by 39, the client area becomes 784 by 561. While the frame
// still measures zero, the request stays pending for the next resize or move event.
void TForm1::FitPendingOuterSize() {
    if (m_pendingOuter.isEmpty()) {
        return;
    }
    const QSize frame = frameGeometry().size() - size();
    if (frame.isNull()) {
        return;
    }
    const QSize outer = m_pendingOuter;
    // Cleared before the resize, which can deliver a resize event at once and so come back into
    // this method.
    m_pendingOuter = QSize();
    resize(outer - frame);
}

void TForm1::closeEvent(QCloseEvent* event) {
    m_logic.FormClose();
    event->accept();
}

void TForm1::resizeEvent(QResizeEvent* event) {
    DockPanel::resizeEvent(event);
    FitPendingOuterSize();
    // Read again before FormResize, because the window may now be on a screen with another pixel
    // ratio.
    m_logic.preview().PixelScale = PaintBox1->PixelRatio();
    m_logic.FormResize();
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

// The event filter tracks key events only; the window's loss of activation reaches m_escape here.
bool TForm1::event(QEvent* event) {
    m_escape.Track(*event);
    return DockPanel::event(event);
}

// Returning true keeps the event from the control. A key press or wheel turn is swallowed when
// Preview says so, while a key release is tracked and passes on.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: m_escape.Track(*event); return KeyPreview(static_cast<QKeyEvent*>(event));
        case QEvent::KeyRelease: m_escape.Track(*event); return false;
        case QEvent::Wheel: return WheelPreview(static_cast<QWheelEvent*>(event));
        default: return DockPanel::eventFilter(watched, event);
    }
}

bool TForm1::CursorOver(const QWidget* widget) const {
    const QPoint cursor = QCursor::pos();
    return ScreenRectOf(widget).Contains(cursor.x(), cursor.y());
}

bool TForm1::KeyPreview(QKeyEvent* event) {
    return m_logic.preview().FormKeyDown(NavKeyOf(event->key()), event->modifiers() & Qt::ShiftModifier,
                                         CursorOver(Panel3), CursorOver(PaintBox1));
}

// The turn is added to m_wheel only while the cursor is over PaintBox1; elsewhere 0 is passed and
// m_wheel stays as it was.
bool TForm1::WheelPreview(QWheelEvent* event) {
    const QPoint global = event->globalPosition().toPoint();
    const bool over = ScreenRectOf(PaintBox1).Contains(global.x(), global.y());
    // Preview works in the image's pixels: at a ratio of 1.5 the box's point (100, 50) becomes
    // (150, 75).
    const QPoint pixel = (QPointF(PaintBox1->mapFromGlobal(global)) * PaintBox1->PixelRatio()).toPoint();
    return m_logic.preview().FormMouseWheel(over ? m_wheel.Add(event->angleDelta().y()) : 0, over, pixel.x(),
                                            pixel.y());
}

QLineEdit* TForm1::Edit(EditId edit) const { return edit == EditId::Edit1 ? Edit1 : Edit2; }

QCheckBox* TForm1::Box(BoxId box) const {
    switch (box) {
        case BoxId::CheckBox1: return CheckBox1;
        case BoxId::CheckBox2: return CheckBox2;
        case BoxId::CheckBox3: return CheckBox3;
        case BoxId::CheckBox4: return CheckBox4;
        case BoxId::CheckBoxB: return CheckBoxB;
        case BoxId::CheckBoxO: return CheckBoxO;
    }
    // Reached only for a value outside the enumerators handled above.
    return CheckBoxB;
}

Canvas& TForm1::Screen() { return PaintBox1->Screen(); }

int TForm1::PaintBoxWidth() const { return PaintBox1->PixelWidth(); }

int TForm1::PaintBoxHeight() const { return PaintBox1->PixelHeight(); }

void TForm1::WaitForEscapeRelease() {
    // Key events wait in the queue meanwhile: only a state read from the
    // keyboard itself can change during the wait.
    if (!m_escape.ReadsKeyboard()) {
        return;
    }
    // The sleep blocks the window's own thread, so nothing is repainted or answered until the key
    // is up.
    while (EscDown()) {
        QThread::msleep(10);
    }
}

std::u16string TForm1::EditText(EditId edit) const { return Edit(edit)->text().toStdU16String(); }

// A plain setText would cut the text at the box's maximum length; SetLimitEditText raises that
// limit first.
void TForm1::SetEditText(EditId edit, const std::u16string& text) { SetLimitEditText(Edit(edit), text); }

bool TForm1::Ticked(BoxId box) const { return Box(box)->isChecked(); }

// setChecked emits toggled when the state changes, so setting CheckBoxB from here also runs
// MarksToggled.
void TForm1::SetTicked(BoxId box, bool ticked) { Box(box)->setChecked(ticked); }

WindowPlace TForm1::Place() const {
    const QRect outer = frameGeometry();
    return {outer.x(), outer.y(), outer.width(), outer.height()};
}

void TForm1::SetPlace(const WindowPlace& place) {
    move(place.x, place.y);
    // The settings hold the outer size. Before the window manager has framed
    // the window its frame is unknown; the size is fitted again once it is.
    const QSize frame = frameGeometry().size() - size();
    resize(place.width - frame.width(), place.height - frame.height());
    // With an unknown frame the resize above used the full outer size as the client size, which is
    // too large by the frame; the size kept here lets FitPendingOuterSize correct that. With a
    // known frame, an older request is dropped.
    m_pendingOuter = frame.isNull() ? QSize(place.width, place.height) : QSize();
}

std::vector<WindowPlace> TForm1::WorkAreas() const {
    std::vector<WindowPlace> areas;
    // The available geometry leaves out task bars and docks. Its coordinates span all screens, so
    // x and y can be negative.
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect r = screen->availableGeometry();
        areas.push_back({r.x(), r.y(), r.width(), r.height()});
    }
    return areas;
}

// The height is the extent under which Panel4 is docked in Panel3, the same number that
// SetPanel4Height changes.
int TForm1::Panel4Height() const { return Panel3->Extent(Panel4); }

void TForm1::SetPanel4Height(int height) { Panel3->SetExtent(Panel4, height); }

int TForm1::ColumnWidth() const { return Panel1->Extent(Panel3); }

void TForm1::SetColumnWidth(int width) { Panel1->SetExtent(Panel3, width); }

// The whole width that the preview, the splitter and the column share, not the column's own.
int TForm1::ColumnRoom() const { return Panel1->width(); }

int TForm1::ColumnHeight() const { return Panel3->height(); }

// As an example, 20 help lines at a spacing of 15, a margin of 4, a frame of 1 and a scroll bar of
// 17 give 21 * 15 + 8 + 2 + 17 = 342.
int TForm1::HelpHeight() const {
    // Every line, the document's margins above and below, the frame and the
    // horizontal scroll bar; the box scrolls by whole lines and shows the
    // last one only with a line's room to spare.
    const int lines = static_cast<int>(kHelpLines.size() + 1) * Memo1->fontMetrics().lineSpacing();
    const int margins = 2 * static_cast<int>(std::ceil(Memo1->document()->documentMargin()));
    return lines + margins + 2 * Memo1->frameWidth() + Memo1->horizontalScrollBar()->sizeHint().height();
}

int TForm1::ListTextWidth(std::u16string_view text) const {
    return ListBox1->fontMetrics().horizontalAdvance(
        QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
}

// Starting a running timer begins its wait anew, so a stream of resizes leads to one ResizeSettled
// after the last of them.
void TForm1::StartResizeTimer(int milliseconds) { m_resizeTimer->start(milliseconds); }

// The position is relative to Panel2, the button's parent.
void TForm1::PlaceOkButton(const ControlPlace& place) {
    Button1->setText(QString::fromUtf16(place.caption.data(), static_cast<qsizetype>(place.caption.size())));
    Button1->setGeometry(place.x, place.y, place.width, place.height);
}

void TForm1::ShowStatus(const std::u16string& text) {
    LabelM->setText(QString::fromStdU16String(text));
    // Painted at once, because a long loop that reports its progress does not return to the event
    // loop, where an ordinary update would wait.
    LabelM->repaint();
}

void TForm1::ShowColumnStatus(const std::u16string& text) { LabelN->setText(QString::fromStdU16String(text)); }

void TForm1::ShowReport(const GapList* list) {
    // The model shows the caller's list itself, so the list must stay alive until another one or
    // nullptr is shown.
    m_results->Show(list);
    ListBox1->scrollToTop();
}

// close() leads to closeEvent, so FormClose runs on this path as well.
void TForm1::CloseWindow() { close(); }

void TForm1::ShowMessage(const std::u16string& text) {
    // Returns only when the user has closed the box; other events are still handled meanwhile.
    QMessageBox::information(this, windowTitle(), QString::fromStdU16String(text));
}

}  // namespace tolva

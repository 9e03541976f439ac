#pragma once

#include <QSize>
#include <QWidget>

#include <string>
#include <vector>

#include "ui/form1_logic.h"
#include "ui/qt/dock_panel.h"
#include "ui/qt/escape_key.h"
#include "ui/wheel_notches.h"

class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QWheelEvent;

namespace tolva {

class GapListModel;
class PaintBox;
class ResultList;

// The one window of a run in Qt widgets: the widgets and their wiring around
// Form1Logic, which reads the handed-over file beside the executable when
// the window is first shown, previews the drawing, runs the gap search, and
// saves the settings when the window is closed with OK. Every control
// carries its name as objectName.
class TForm1 final : public DockPanel, private Form1Widgets {
public:
    // exeDir: the executable's folder with a trailing separator, where the
    // handed-over file lies; datFile: the settings file.
    TForm1(std::u16string exeDir, std::u16string datFile, HandBackMode mode = HandBackMode::ReadOnly,
           QWidget* parent = nullptr);
    ~TForm1() override;

    const Preview& preview() const { return m_logic.preview(); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void FitPendingOuterSize();
    bool CursorOver(const QWidget* widget) const;
    bool KeyPreview(QKeyEvent* event);
    bool WheelPreview(QWheelEvent* event);
    QLineEdit* Edit(EditId edit) const;
    QCheckBox* Box(BoxId box) const;

    // Form1Widgets
    Canvas& Screen() override;
    int PaintBoxWidth() const override;
    int PaintBoxHeight() const override;
    void WaitForEscapeRelease() override;
    std::u16string EditText(EditId edit) const override;
    void SetEditText(EditId edit, const std::u16string& text) override;
    bool Ticked(BoxId box) const override;
    void SetTicked(BoxId box, bool ticked) override;
    WindowPlace Place() const override;
    void SetPlace(const WindowPlace& place) override;
    std::vector<WindowPlace> WorkAreas() const override;
    double ScreenScale() const override { return 1; }
    int Panel4Height() const override;
    void SetPanel4Height(int height) override;
    int ColumnWidth() const override;
    void SetColumnWidth(int width) override;
    int ColumnRoom() const override;
    int ColumnHeight() const override;
    int HelpHeight() const override;
    int ListTextWidth(std::u16string_view text) const override;
    void StartResizeTimer(int milliseconds) override;
    void PlaceOkButton(const ControlPlace& place) override;
    void ShowStatus(const std::u16string& text) override;
    void ShowColumnStatus(const std::u16string& text) override;
    void ShowReport(const GapList* list) override;
    void CloseWindow() override;
    void ShowMessage(const std::u16string& text) override;

    DockPanel* Panel1 = nullptr;
    DockPanel* Panel2 = nullptr;
    DockPanel* Panel3 = nullptr;
    DockPanel* Panel4 = nullptr;
    QWidget* Panel5 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QLabel* LabelM = nullptr;
    QLabel* LabelN = nullptr;
    PaintBox* PaintBox1 = nullptr;
    QWidget* Splitter1 = nullptr;
    QWidget* Splitter2 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QCheckBox* CheckBox4 = nullptr;
    QCheckBox* CheckBoxB = nullptr;
    QCheckBox* CheckBoxO = nullptr;
    ResultList* ListBox1 = nullptr;
    GapListModel* m_results = nullptr;

    Form1Logic m_logic;
    EscapeKey m_escape;
    WheelNotches m_wheel;
    // Runs once a resize has come to rest.
    QTimer* m_resizeTimer = nullptr;
    // The outer size asked for before the window manager framed the window.
    QSize m_pendingOuter;
};

}  // namespace tolva

#pragma once

#include <QSize>
#include <QWidget>

#include <string>

#include "ui/interval_gate.h"
#include "ui/preview.h"
#include "ui/qt/dock_panel.h"
#include "ui/qt/escape_key.h"
#include "ui/search_button.h"
#include "ui/wheel_notches.h"

class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWheelEvent;

namespace tolva {

class GapListModel;
class PaintBox;
class ResultList;

// The one window of a run: it reads the handed-over file beside the
// executable when it is first shown, previews the drawing, runs the gap
// search, and saves the settings when it is closed with OK. Every control
// carries its name as objectName.
class TForm1 final : public DockPanel, private PreviewHost, private SearchControls {
public:
    // exeDir: the executable's folder with a trailing separator, where the
    // handed-over file lies; datFile: the settings file.
    TForm1(std::u16string exeDir, std::u16string datFile, QWidget* parent = nullptr);
    ~TForm1() override;

    const Preview& preview() const { return m_preview; }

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
    void FormCreate();
    void FormShow();
    void FormClose();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void OpenDatFile();
    void SaveDatFile();
    // Left, top, outer width and height, as the settings file stores them.
    void PlaceWindow();
    void FitPendingOuterSize();
    bool CursorOver(const QWidget* widget) const;
    bool KeyPreview(QKeyEvent* event);
    bool WheelPreview(QWheelEvent* event);

    // PreviewHost
    Canvas& Screen() override;
    int PaintBoxWidth() const override;
    int PaintBoxHeight() const override;
    bool MarksTicked() const override;
    void WaitForEscapeRelease() override;

    // SearchControls
    GapSearchOptions SearchOptions() const override;
    void SetLimitTexts(const std::u16string& minText, const std::u16string& maxText) override;
    void ShowStatus(const std::u16string& text) override;
    void ShowReport(const GapList& list) override;

    // The run's fields beside those of the preview.
    std::u16string ExeDir;
    std::u16string DatFile;
    bool OKflag = false;
    int Fmx = 50, Fmy = 50, Fmw = 480, Fmh = 480;
    int p4h = 240;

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
    ResultList* ListBox1 = nullptr;
    GapListModel* m_results = nullptr;

    Preview m_preview{*this};
    EscapeKey m_escape;
    IntervalGate m_statusGate{std::chrono::milliseconds(40)};
    WheelNotches m_wheel;
    bool m_shown = false;
    bool m_closed = false;
    // The outer size asked for before the window manager framed the window.
    QSize m_pendingOuter;
};

}  // namespace tolva

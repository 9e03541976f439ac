#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/form1_logic.h"
#include "ui/wheel_notches.h"
#include "ui/win32/dock_panel.h"
#include "ui/win32/native_window.h"
#include "ui/win32/paint_box.h"
#include "ui/win32/splitter_bar.h"
#include "util/windows_api.h"

namespace tolva {

// The one window of a run in native Win32 controls: the controls and their
// wiring around Form1Logic, which reads the handed-over file beside the
// executable when the window is first shown, previews the drawing, runs the
// gap search, and saves the settings when the window is closed with OK.
// Every control carries the number kControlIds gives its name.
class TForm1 final : public NativeWindow, private Form1Widgets {
public:
    // exeDir: the executable's folder with a trailing separator, where the
    // handed-over file lies; datFile: the settings file.
    TForm1(std::u16string exeDir, std::u16string datFile, HandBackMode mode = HandBackMode::ReadOnly);
    ~TForm1() override;

    // Registers the window classes of the window and its own controls.
    static void RegisterClasses(HINSTANCE instance);

    // The start of the run, then the window on the screen.
    void Show(int showCommand);
    // What the window takes from a message before its control does: the
    // keys of the preview (key preview), the wheel over the preview, and the
    // dialog keys (Tab, Enter for OK, the Alt keys of the buttons). True
    // when taken.
    bool PreTranslate(MSG& msg);

private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void CreateControls();
    // Lays the window out again for a screen of dpi dots per inch: the font,
    // the docked extents and the controls of the layout table, which are
    // given for 96, grow by dpi / 96, as do the sizes the preview gives in
    // screen pixels.
    void ScaleTo(int dpi);
    int Scaled(int pixels) const { return MulDiv(pixels, m_dpi, 96); }
    HWND MakeControl(HWND parent, std::string_view name, const wchar_t* windowClass, DWORD style, DWORD exStyle,
                     std::u16string_view caption);
    void OnCommand(int id, int code);
    void OnNotify(const NMHDR& header, LRESULT& result);
    bool KeyPreview(const MSG& msg);
    bool WheelPreview(const MSG& msg);
    // Alt and a button's key click the button and leave the focus alone.
    bool PressMnemonic(char16_t key);
    bool CursorOver(HWND control) const;
    HWND Edit(EditId edit) const;
    HWND Box(BoxId box) const;
    void FitListColumn();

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
    double ScreenScale() const override;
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

    // The DPI the window is laid out for; the layout table's is 96.
    int m_dpi = 96;
    HFONT m_font = nullptr;
    HBRUSH m_background = nullptr;
    DockedChildren m_docked;
    std::unique_ptr<DockPanel> Panel1, Panel2, Panel3, Panel4, Panel5;
    std::unique_ptr<PaintBox> PaintBox1;
    std::unique_ptr<SplitterBar> Splitter1, Splitter2;
    HWND Button1 = nullptr, Button2 = nullptr, Button3 = nullptr;
    HWND LabelM = nullptr, LabelN = nullptr;
    HWND Memo1 = nullptr;
    HWND Edit1 = nullptr, Edit2 = nullptr;
    HWND CheckBox1 = nullptr, CheckBox2 = nullptr, CheckBox3 = nullptr, CheckBox4 = nullptr, CheckBoxB = nullptr,
         CheckBoxO = nullptr;
    HWND ListBox1 = nullptr;
    // The rows of the result list, which the list asks for as they come
    // into sight; none when null.
    const GapList* m_rows = nullptr;
    // Where Button1 is and what it says, in the table's pixels: the
    // closing run's OK says when it will only save the settings.
    ControlPlace m_okPlace = PlaceOf("Button1");
    // The control that had the focus when the window was last left.
    HWND m_lastFocus = nullptr;

    Form1Logic m_logic;
    WheelNotches m_wheel;
};

}  // namespace tolva

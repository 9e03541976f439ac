#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/canvas.h"
#include "search/gap_closing.h"
#include "ui/form_layout.h"
#include "ui/gap_list.h"
#include "ui/hand_back_mode.h"
#include "ui/interval_gate.h"
#include "ui/preview.h"
#include "ui/search_button.h"
#include "ui/window_place.h"

namespace tolva {

// The two limit edits and the six check boxes of the settings area.
enum class EditId { Edit1, Edit2 };
// CheckBoxO: the search marks the open ends of outlines instead of pairs of
// near end points.
enum class BoxId { CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBoxB, CheckBoxO };

// What the window's logic asks of the widgets of a shell.
class Form1Widgets {
public:
    virtual ~Form1Widgets() = default;

    // The preview: its canvas, as large as the paint box, and its size.
    virtual Canvas& Screen() = 0;
    virtual int PaintBoxWidth() const = 0;
    virtual int PaintBoxHeight() const = 0;
    // Returns once the Escape key is no longer held down.
    virtual void WaitForEscapeRelease() = 0;

    virtual std::u16string EditText(EditId edit) const = 0;
    // Puts text in whole, however long: the typing limit does not cut it.
    virtual void SetEditText(EditId edit, const std::u16string& text) = 0;
    virtual bool Ticked(BoxId box) const = 0;
    virtual void SetTicked(BoxId box, bool ticked) = 0;

    virtual WindowPlace Place() const = 0;
    virtual void SetPlace(const WindowPlace& place) = 0;
    // The work areas of the monitors (without task bars and docks), in the
    // coordinates of Place.
    virtual std::vector<WindowPlace> WorkAreas() const = 0;
    // The pixels of Place, WorkAreas and the panel height per pixel of the
    // settings file, whose sizes are those of a 96-DPI screen: the window
    // keeps its size to the eye on a screen of more DPI. 1 where the toolkit
    // gives sizes independent of the screen already.
    virtual double ScreenScale() const = 0;
    virtual int Panel4Height() const = 0;
    virtual void SetPanel4Height(int height) = 0;
    // Panel3, the right-hand column, in the pixels of Place; ColumnRoom is
    // what it shares with the bar beside it and the preview.
    virtual int ColumnWidth() const = 0;
    virtual void SetColumnWidth(int width) = 0;
    virtual int ColumnRoom() const = 0;
    // Panel3's height, and the height the help memo needs to show all its
    // lines (its edge and scroll bar included), in the pixels of Place.
    virtual int ColumnHeight() const = 0;
    virtual int HelpHeight() const = 0;
    // How wide text is in the result list's font, in the pixels of Place.
    virtual int ListTextWidth(std::u16string_view text) const = 0;
    // (Re)starts the shell's one timer, which calls ResizeSettled once it
    // has run for milliseconds without being started again.
    virtual void StartResizeTimer(int milliseconds) = 0;
    // Button1 at place, with its caption; pixels of a 96-DPI screen.
    virtual void PlaceOkButton(const ControlPlace& place) = 0;

    // LabelM, repainted at once: a search does not return to the message
    // loop until it is done.
    virtual void ShowStatus(const std::u16string& text) = 0;
    // LabelN.
    virtual void ShowColumnStatus(const std::u16string& text) = 0;
    // ListBox1 shows the rows of list from the first, or nothing for
    // nullptr; list stays alive until the next call.
    virtual void ShowReport(const GapList* list) = 0;

    // Closes the window; the shell then calls FormClose.
    virtual void CloseWindow() = 0;
    // A message box over the window with the window's title and an OK
    // button; returns once the user has dismissed it. Only a hand-back that
    // the user asked for and that was refused or failed says anything.
    virtual void ShowMessage(const std::u16string& text) = 0;
};

// What the window says when a search runs out of memory; it stays open.
inline constexpr std::u16string_view kSearchOutOfMemory =
    u"メモリが足りないため、検索を最後まで行えませんでした。図面は変更していません。";

// The one window of a run without its widgets: the fields the run keeps
// beside the preview, and what happens when the window is created, shown,
// resized and closed and when its buttons are pressed. Each shell creates
// the widgets, forwards these events and answers Form1Widgets.
class Form1Logic final : private PreviewHost, private SearchControls {
public:
    // exeDir: the executable's folder with a trailing separator, where the
    // handed-over file lies; datFile: the settings file; mode: what OK does
    // with the handed-over file besides saving the settings.
    Form1Logic(Form1Widgets& widgets, std::u16string exeDir, std::u16string datFile,
               HandBackMode mode = HandBackMode::ReadOnly);

    Preview& preview() { return m_preview; }
    const Preview& preview() const { return m_preview; }
    HandBackMode Mode() const { return m_mode; }
    // The window's title in this run's mode.
    std::u16string Caption() const { return FormCaptionOf(m_mode); }

    // The display attributes of the run.
    void FormCreate();
    // The start of the run, on the first show only: the settings read and
    // put into the controls, the window placed where the user can reach it, the list and the status
    // lines emptied, the handed-over file read and the view fitted. Without
    // a handed-over file the status line says how the window is started.
    void FormShow();
    // The end of the run, once: with OK, the placement, the panel height and
    // the controls saved; in every case the model and the pictures freed.
    void FormClose();
    // The window or the preview has a new size: kept for the settings, the
    // view follows, the column keeps the preview its minimum, and the resize
    // timer starts.
    void FormResize();
    // No resize for a short moment: the preview is drawn for its new size.
    void ResizeSettled();
    // "マークを付ける" was ticked or unticked: the preview shows it at once.
    void MarksToggled();
    // OK: in the two hand-back runs the result of the last search goes back
    // to the host first; then close and save.
    void Button1Click();
    void Button2Click();  // cancel: close without saving
    void Button3Click();  // search

    std::u16string ExeDir;
    std::u16string DatFile;
    bool OKflag = false;
    int Fmx = 50, Fmy = 50, Fmw = 480, Fmh = 480;
    int p4h = 240;
    int colw = 0;  // the right column's width; 0: as wide as its longest lines need

    // How long the window waits after a resize before it redraws: long
    // enough that dragging a window edge does not redraw at every step.
    static constexpr int kResizeSettleMs = 150;

private:
    void OpenDatFile();
    void SaveDatFile();
    std::u16string TempFile() const { return ExeDir + u"JWC_TEMP.TXT"; }
    // Writes the run's result into the handed-over file, as the mode says;
    // a refusal or a failure is told to the user, with the file untouched.
    // False when the window is to stay open: memory ran out.
    bool HandBack();
    // A search that ran out of memory: its results dropped, the user told.
    void SearchOutOfMemory();
    // The window where the settings put it, as far as the user can reach
    // it there, and the height of Panel4.
    void PlaceWindow();
    // The column no wider than leaves the preview its minimum, and the list
    // as tall as the help beneath it leaves room for.
    void FitColumn();
    // Fmx, Fmy, Fmw, Fmh, p4h and colw from where the window is now.
    void TakePlace();
    // The status line tells a user who started the window without the host
    // how it is meant to be started.
    void ShowStartNote(const std::u16string& tempFile);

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

    Form1Widgets& m_widgets;
    HandBackMode m_mode;
    Preview m_preview{*this};
    // Repainting the status line costs far more than ten segments of a fast
    // search: progress lines are shown at most every 40 ms.
    IntervalGate m_statusGate{std::chrono::milliseconds(40)};
    // What the last search used, for OK; none before a search and after a
    // stopped one, when OK hands nothing back.
    std::optional<SearchRun> m_search;
    bool m_shown = false;
    bool m_closed = false;
    // Panel4's height as the user chose it (the settings, the bar) and as
    // it was last shown, which is more where the help needs less than the
    // rest of the column; screen pixels.
    int m_chosenPanel4 = 0;
    int m_shownPanel4 = 0;
    // The column's width likewise: as chosen, and as shown, which is less
    // where the window is too narrow for it beside the preview's minimum.
    int m_chosenColumn = 0;
    int m_shownColumn = 0;
};

}  // namespace tolva

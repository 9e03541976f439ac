#include "ui/form1_logic.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <new>
#include <system_error>
#include <utility>

#include "attr/gra_attribute.h"
#include "hand_back/hand_back.h"
#include "ui/column_layout.h"
#include "ui/reachable_place.h"
#include "ui/refusal_words.h"
#include "util/path.h"
#include "util/settings_file.h"

namespace tolva {

namespace {

// A size of the settings file in the screen's pixels, or back with 1 / scale.
int Scaled(int pixels, double scale) {
    // Clamped while still a double, since converting a value outside the range of int is
    // undefined. At a scale of 1.25 a width of 600 becomes 750, and 750 with 1 / 1.25 gives 600
    // again.
    const double scaled = std::round(pixels * scale);
    return static_cast<int>(std::clamp(scaled, double{INT_MIN}, double{INT_MAX}));
}

}  // namespace

Form1Logic::Form1Logic(Form1Widgets& widgets, std::u16string exeDir, std::u16string datFile, HandBackMode mode)
    : ExeDir(std::move(exeDir)), DatFile(std::move(datFile)), m_widgets(widgets), m_mode(mode) {}

void Form1Logic::FormCreate() { ConfigureGraAtt(); }

void Form1Logic::FormShow() {
    // A second show must not load the settings again over what the user has typed, nor start the
    // run twice.
    if (m_shown) {
        return;
    }
    m_shown = true;
    // Comes before PlaceWindow, which reads the place and panel height filled in here, and before
    // StartRun, so that the preview has its grid values by then.
    OpenDatFile();
    PlaceWindow();
    m_widgets.ShowReport(nullptr);
    m_widgets.ShowStatus(u"");
    m_widgets.ShowColumnStatus(u"");
    OKflag = false;
    const std::u16string tempFile = TempFile();
    m_preview.StartRun(tempFile);
    ShowStartNote(tempFile);
}

void Form1Logic::ShowStartNote(const std::u16string& tempFile) {
    // Only the host writes the handed-over file: without it the user has
    // most likely started the program by hand. A missing file is no error.
    if (!FileThere(tempFile)) {
        m_widgets.ShowStatus(StartFromHostNote());
        m_preview.Note = StartFromHostLines();
    }
}

void Form1Logic::PlaceWindow() {
    // Fmx and the others keep what the settings file holds: only OK saves
    // where the window really is. Left and top are the screen's pixels, the
    // sizes those of a 96-DPI screen.
    const double scale = m_widgets.ScreenScale();
    const WindowPlace saved{Fmx, Fmy, Scaled(Fmw, scale), Scaled(Fmh, scale)};
    const std::vector<WindowPlace> workAreas = m_widgets.WorkAreas();
    m_widgets.SetPlace(ReachablePlace(saved, workAreas, scale));
    m_chosenPanel4 = m_shownPanel4 = Scaled(p4h, scale);
    m_widgets.SetPanel4Height(m_chosenPanel4);
    const int column = colw != 0 ? colw : DefaultColumnWidth(m_widgets.ListTextWidth(kWidestGapSample), scale);
    m_chosenColumn = m_shownColumn = Scaled(column, scale);
    m_widgets.SetColumnWidth(m_chosenColumn);
    FitColumn();
}

void Form1Logic::FitColumn() {
    // A width or height other than the one last shown is a bar's: the
    // user's choice.
    if (m_widgets.ColumnWidth() != m_shownColumn) {
        m_chosenColumn = m_widgets.ColumnWidth();
    }
    m_shownColumn = std::min(m_chosenColumn, MostColumnWidth(m_widgets.ColumnRoom(), m_widgets.ScreenScale()));
    if (m_widgets.ColumnWidth() != m_shownColumn) {
        m_widgets.SetColumnWidth(m_shownColumn);
    }
    if (m_widgets.Panel4Height() != m_shownPanel4) {
        m_chosenPanel4 = m_widgets.Panel4Height();
    }
    const int shown = std::max(m_chosenPanel4, m_widgets.ColumnHeight() - m_widgets.HelpHeight() -
                                                   Scaled(kSplitterHeight + kStatusHeight, m_widgets.ScreenScale()));
    m_shownPanel4 = shown;
    if (m_widgets.Panel4Height() != shown) {
        m_widgets.SetPanel4Height(shown);
    }
}

void Form1Logic::TakePlace() {
    const double scale = m_widgets.ScreenScale();
    const WindowPlace place = m_widgets.Place();
    Fmx = place.x;
    Fmy = place.y;
    Fmw = Scaled(place.width, 1 / scale);
    Fmh = Scaled(place.height, 1 / scale);
    FitColumn();
    p4h = Scaled(m_chosenPanel4, 1 / scale);
    colw = Scaled(m_chosenColumn, 1 / scale);
}

void Form1Logic::OpenDatFile() {
    const TolvaSettings s = ReadSettingsFile(std::filesystem::path(DatFile));
    Fmx = s.Fmx;
    Fmy = s.Fmy;
    Fmw = s.Fmw;
    Fmh = s.Fmh;
    m_preview.grd = s.grd;
    m_preview.grdn = s.grdn;
    m_preview.grdx = 0;
    m_preview.grdy = 0;
    p4h = s.p4h;
    colw = s.colw;
    m_widgets.SetEditText(EditId::Edit1, s.edit1);
    m_widgets.SetEditText(EditId::Edit2, s.edit2);
    m_widgets.SetTicked(BoxId::CheckBox1, s.check1);
    m_widgets.SetTicked(BoxId::CheckBox2, s.check2);
    m_widgets.SetTicked(BoxId::CheckBox3, s.check3);
    m_widgets.SetTicked(BoxId::CheckBox4, s.check4);
    m_widgets.SetTicked(BoxId::CheckBoxB, s.checkB);
    m_widgets.SetTicked(BoxId::CheckBoxO, s.openEnds);
}

void Form1Logic::SaveDatFile() {
    TolvaSettings s;
    s.Fmx = Fmx;
    s.Fmy = Fmy;
    s.Fmw = Fmw;
    s.Fmh = Fmh;
    s.grd = m_preview.grd;
    s.grdn = m_preview.grdn;
    s.p4h = p4h;
    s.colw = colw;
    s.edit1 = m_widgets.EditText(EditId::Edit1);
    s.edit2 = m_widgets.EditText(EditId::Edit2);
    s.check1 = m_widgets.Ticked(BoxId::CheckBox1);
    s.check2 = m_widgets.Ticked(BoxId::CheckBox2);
    s.check3 = m_widgets.Ticked(BoxId::CheckBox3);
    s.check4 = m_widgets.Ticked(BoxId::CheckBox4);
    s.checkB = m_widgets.Ticked(BoxId::CheckBoxB);
    s.openEnds = m_widgets.Ticked(BoxId::CheckBoxO);
    // A failed write leaves the old file whole; the window closes all the same.
    WriteSettingsFile(std::filesystem::path(DatFile), s);
}

void Form1Logic::FormClose() {
    // A repeated close would save again and end the run twice.
    if (m_closed) {
        return;
    }
    m_closed = true;
    if (OKflag) {
        TakePlace();
        // Must come before SaveDatFile, which copies grdn from the preview.
        m_preview.grdn = m_preview.GridSpacingForSettings();
        SaveDatFile();
    }
    // The list reads the marks of the model, which goes now.
    m_widgets.ShowReport(nullptr);
    m_preview.EndRun();
}

void Form1Logic::FormResize() {
    if (!m_shown) {
        return;
    }
    FitColumn();
    if (!m_preview.JG) {
        return;
    }
    const WindowPlace place = m_widgets.Place();
    const double scale = m_widgets.ScreenScale();
    Fmw = Scaled(place.width, 1 / scale);
    Fmh = Scaled(place.height, 1 / scale);
    m_preview.FormResize();
    m_widgets.StartResizeTimer(kResizeSettleMs);
}

void Form1Logic::ResizeSettled() { m_preview.ResizeSettled(); }

void Form1Logic::MarksToggled() { m_preview.RedrawView(); }

void Form1Logic::Button1Click() {
    OKflag = true;
    if (!HandBack()) {
        OKflag = false;
        return;
    }
    m_widgets.CloseWindow();
}

bool Form1Logic::HandBack() {
    if (!m_preview.JG) {
        return true;
    }
    const FinishedSearch* search = m_search ? &m_search->search : nullptr;
    const GapClosing* plan = m_search && m_search->closing ? &*m_search->closing : nullptr;
    HandBackResult result;
    switch (m_mode) {
        case HandBackMode::MarkGaps: result = HandBackMarks(TempFile(), *m_preview.JG, search); break;
        case HandBackMode::CloseGaps: result = HandBackClosing(TempFile(), *m_preview.JG, search, plan); break;
        case HandBackMode::ReadOnly: return true;
    }
    if (!result.message.empty()) {
        m_widgets.ShowMessage(MessageLines(result.message));
    }
    // Out of memory may pass: the window stays with its search, so that the
    // user can close other programs and press OK again, or leave.
    return result.error != std::errc::not_enough_memory;
}

void Form1Logic::Button2Click() {
    // FormClose then skips saving, so the place, limits and ticks of this run are dropped.
    OKflag = false;
    m_widgets.CloseWindow();
}

void Form1Logic::Button3Click() {
    try {
        m_search = RunSearchButton(m_preview, *this, m_statusGate, m_mode, TempFile());
    } catch (const std::bad_alloc&) {
        SearchOutOfMemory();
    }
    const bool refused = m_search && !m_search->refusal.empty();
    m_widgets.PlaceOkButton(refused ? kButton1SavesOnly : PlaceOf("Button1"));
}

void Form1Logic::SearchOutOfMemory() {
    // What the search had found so far goes with its memory, and OK hands
    // nothing back: the run is as before the search.
    m_search.reset();
    m_preview.Results = GapList();
    m_preview.ChosenMark = -1;
    if (m_preview.JG) {
        m_preview.JG->b_mark = {};
        m_preview.JG->b_markEnds = {};
        m_preview.JG->b_markKind = {};
        m_preview.JG->b_markAt = {};
        m_preview.JG->b_markN = 0;
    }
    m_widgets.ShowReport(nullptr);
    m_widgets.ShowStatus(u"");
    m_widgets.ShowMessage(std::u16string(kSearchOutOfMemory));
    try {
        m_preview.RedrawView();
    } catch (const std::bad_alloc&) {
        // The picture stays as it was; the next redraw tries again.
    }
}

Canvas& Form1Logic::Screen() { return m_widgets.Screen(); }

int Form1Logic::PaintBoxWidth() const { return m_widgets.PaintBoxWidth(); }

int Form1Logic::PaintBoxHeight() const { return m_widgets.PaintBoxHeight(); }

bool Form1Logic::MarksTicked() const { return m_widgets.Ticked(BoxId::CheckBoxB); }

void Form1Logic::WaitForEscapeRelease() { m_widgets.WaitForEscapeRelease(); }

GapSearchOptions Form1Logic::SearchOptions() const {
    GapSearchOptions o;
    o.minText = m_widgets.EditText(EditId::Edit1);
    o.maxText = m_widgets.EditText(EditId::Edit2);
    o.sameGroup = m_widgets.Ticked(BoxId::CheckBox1);
    o.sameLayer = m_widgets.Ticked(BoxId::CheckBox2);
    o.sameColor = m_widgets.Ticked(BoxId::CheckBox3);
    o.sameLinetype = m_widgets.Ticked(BoxId::CheckBox4);
    o.openEnds = m_widgets.Ticked(BoxId::CheckBoxO);
    return o;
}

void Form1Logic::SetLimitTexts(const std::u16string& minText, const std::u16string& maxText) {
    m_widgets.SetEditText(EditId::Edit1, minText);
    m_widgets.SetEditText(EditId::Edit2, maxText);
}

void Form1Logic::ShowStatus(const std::u16string& text) { m_widgets.ShowStatus(text); }

void Form1Logic::ShowReport(const GapList& list) { m_widgets.ShowReport(&list); }

}  // namespace tolva

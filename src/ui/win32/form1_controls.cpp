/*
 * Builds the main window's controls and sizes them for a DPI. CreateControls makes the panels from
 * the outside in, hands docked windows to their parent's child list, fills two panels from tables
 * and connects the preview's events to m_logic. The windows start with no size, so ScaleTo has to
 * follow: it sets the font, rescales the docked extents and places the table controls. It uses the
 * panels and both bars unchecked, so it must not run before CreateControls.
 */
#include "util/windows_api.h"

#include <commctrl.h>
#include <imm.h>

#include <string>

#include "ui/column_layout.h"
#include "ui/form_layout.h"
#include "ui/help_text.h"
#include "ui/win32/control_ids.h"
#include "ui/win32/form1.h"
#include "ui/win32/wide_text.h"

namespace tolva {

namespace {

// Gives the bits that differ by kind; MakeControl adds WS_CHILD and WS_VISIBLE. They have meaning
// only with the class ClassOf returns for the same kind.
DWORD StyleOf(ControlKind kind) {
    switch (kind) {
        case ControlKind::Button: return BS_PUSHBUTTON | WS_TABSTOP;
        case ControlKind::Label: return SS_LEFT;
        case ControlKind::Edit: return ES_AUTOHSCROLL | WS_TABSTOP;
        case ControlKind::CheckBox: return BS_AUTOCHECKBOX | WS_TABSTOP;
    }
    return 0;
}

// A check box is a button to Windows: the class is shared, and BS_AUTOCHECKBOX from StyleOf makes
// the difference.
const wchar_t* ClassOf(ControlKind kind) {
    switch (kind) {
        case ControlKind::Button:
        case ControlKind::CheckBox: return WC_BUTTONW;
        case ControlKind::Label: return WC_STATICW;
        case ControlKind::Edit: return WC_EDITW;
    }
    return WC_STATICW;
}

}  // namespace

HWND TForm1::MakeControl(HWND parent, std::string_view name, const wchar_t* windowClass, DWORD style, DWORD exStyle,
                         std::u16string_view caption) {
    const std::wstring text = Wide(caption);
    // For a child window the menu argument carries the control id, which is how GetDlgItem finds
    // the control again.
    const HWND control =
        CreateWindowExW(exStyle, windowClass, text.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(IdOf(name))), GetModuleHandleW(nullptr), nullptr);
    return control;
}

void TForm1::CreateControls() {
    m_background = CreateSolidBrush(kMoneyGreen);

    // Created in the order the Tab key walks: the settings, the list, OK.
    Panel1 = std::make_unique<DockPanel>(m_hwnd, IdOf("Panel1"), kMoneyGreen);
    Panel2 = std::make_unique<DockPanel>(m_hwnd, IdOf("Panel2"), kMoneyGreen);
    m_docked.Add(Panel2->Handle(), Dock::Bottom, kButtonRowHeight);
    m_docked.Add(Panel1->Handle(), Dock::Fill);

    Panel3 = std::make_unique<DockPanel>(Panel1->Handle(), IdOf("Panel3"), 0, true);
    LabelM = MakeControl(Panel1->Handle(), "LabelM", WC_STATICW, SS_CENTER | SS_NOPREFIX, 0, u"");
    PaintBox1 = std::make_unique<PaintBox>(Panel1->Handle(), IdOf("PaintBox1"));
    // The bar keeps a reference to Panel1's child list and the bare handles of its two neighbours,
    // so those must exist first, and the list must outlive the bar.
    Splitter2 = std::make_unique<SplitterBar>(Panel1->Handle(), IdOf("Splitter2"), Panel1->Children(), Panel3->Handle(),
                                              PaintBox1->Handle(), SplitterBar::Axis::Columns);
    Panel1->Children().Add(LabelM, Dock::Bottom, kStatusHeight);
    // Panel3 and the bar share the right edge; Panel3 is added first so that the bar lies on its
    // left, between the column and the preview.
    Panel1->Children().Add(Panel3->Handle(), Dock::Right, kColumnWidth);
    Panel1->Children().Add(Splitter2->Handle(), Dock::Right, kColumnSplitterWidth);
    Panel1->Children().Add(PaintBox1->Handle(), Dock::Fill);

    Panel4 = std::make_unique<DockPanel>(Panel3->Handle(), IdOf("Panel4"), 0, true);
    LabelN = MakeControl(Panel3->Handle(), "LabelN", WC_STATICW, SS_CENTER | SS_NOPREFIX, 0, u"");
    std::u16string help;
    // Breaks go between lines, not after the last: "a" and "b" give "a\r\nb". Empty lines at the
    // very start add no break, since help is still empty then.
    for (const std::u16string_view line : kHelpLines) {
        help += help.empty() ? u"" : u"\r\n";
        help += line;
    }
    // Read-only, no tab stop, both scroll bars and no word wrap; without
    // ES_WANTRETURN, Enter in it is the default button's.
    Memo1 = MakeControl(Panel3->Handle(), "Memo1", WC_EDITW,
                        ES_MULTILINE | ES_READONLY | ES_AUTOHSCROLL | ES_AUTOVSCROLL | WS_HSCROLL | WS_VSCROLL,
                        WS_EX_CLIENTEDGE, help);
    Panel3->SetChildColor(Memo1, kMemoColor);
    Splitter1 = std::make_unique<SplitterBar>(Panel3->Handle(), IdOf("Splitter1"), Panel3->Children(), Panel4->Handle(),
                                              Memo1, SplitterBar::Axis::Rows);
    Panel3->Children().Add(LabelN, Dock::Bottom, kStatusHeight);
    Panel3->Children().Add(Panel4->Handle(), Dock::Top, kPanel4Height);
    Panel3->Children().Add(Splitter1->Handle(), Dock::Top, kSplitterHeight);
    Panel3->Children().Add(Memo1, Dock::Fill);

    Panel5 = std::make_unique<DockPanel>(Panel4->Handle(), IdOf("Panel5"), kSettingsColor);
    // A list that asks for its rows as they come into sight, however many.
    ListBox1 =
        MakeControl(Panel4->Handle(), "ListBox1", WC_LISTVIEWW,
                    LVS_REPORT | LVS_OWNERDATA | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_TABSTOP,
                    WS_EX_CLIENTEDGE, u"");
    ListView_SetExtendedListViewStyle(ListBox1, LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
    // Report view shows rows only once a column exists, even with the header hidden. The width
    // here is unscaled; ScaleTo calls FitListColumn when the DPI is known.
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    column.cx = kColumnWidth;
    ListView_InsertColumn(ListBox1, 0, &column);
    Panel4->Children().Add(Panel5->Handle(), Dock::Top, kSettingsHeight);
    Panel4->Children().Add(ListBox1, Dock::Fill);

    // The returned handles are dropped here; the lookups below fetch the ones the form keeps.
    for (const ControlPlace& p : kSettingsArea) {
        MakeControl(Panel5->Handle(), p.name, ClassOf(p.kind), StyleOf(p.kind),
                    p.kind == ControlKind::Edit ? WS_EX_CLIENTEDGE : 0, p.caption);
    }
    for (const ControlPlace& p : kButtonRow) {
        MakeControl(Panel2->Handle(), p.name, ClassOf(p.kind), StyleOf(p.kind), 0, p.caption);
    }
    // GetDlgItem searches direct children only, so each name has to be asked of the panel it was
    // created in; a name absent there gives null.
    const auto item = [](const DockPanel& panel, std::string_view name) {
        return GetDlgItem(panel.Handle(), IdOf(name));
    };
    Edit1 = item(*Panel5, "Edit1");
    Edit2 = item(*Panel5, "Edit2");
    CheckBox1 = item(*Panel5, "CheckBox1");
    CheckBox2 = item(*Panel5, "CheckBox2");
    CheckBox3 = item(*Panel5, "CheckBox3");
    CheckBox4 = item(*Panel5, "CheckBox4");
    CheckBoxB = item(*Panel5, "CheckBoxB");
    CheckBoxO = item(*Panel5, "CheckBoxO");
    Button3 = item(*Panel5, "Button3");
    Button1 = item(*Panel2, "Button1");
    Button2 = item(*Panel2, "Button2");
    for (const HWND edit : {Edit1, Edit2}) {
        // The limit binds typing and pasting; text set by the program is not cut.
        SendMessageW(edit, EM_SETLIMITTEXT, kLimitEditChars, 0);
        // Numbers only: no input method.
        ImmAssociateContext(edit, nullptr);
    }
    // OK is the default button; the cancel button exists but is never shown.
    SendMessageW(Button1, BM_SETSTYLE, BS_DEFPUSHBUTTON, FALSE);
    ShowWindow(Button2, SW_HIDE);

    // The lambdas capture the object that preview refers to, so they may outlive this method, but
    // m_logic must outlive the last event of PaintBox1.
    Preview& preview = m_logic.preview();
    PaintBox1->onSystemPaint = [&preview] { preview.PaintBox1Paint(); };
    // The bar beside the column resizes the preview as the window does.
    PaintBox1->onResized = [this] { m_logic.FormResize(); };
    PaintBox1->onMouseDown = [&preview](int bits, int x, int y) { preview.PaintBox1MouseDown(bits, x, y); };
    PaintBox1->onMouseMove = [&preview](int x, int y) { preview.PaintBox1MouseMove(x, y); };
    PaintBox1->onMouseUp = [&preview](int x, int y) { preview.PaintBox1MouseUp(x, y); };
}

void TForm1::ScaleTo(int dpi) {
    // The old DPI is kept for Rescale, and m_dpi changes before the first Scaled call, which is
    // passed no DPI of its own.
    const int old = m_dpi;
    m_dpi = dpi;
    // Pixels, not points: the layout does not follow the screen's text size,
    // only its DPI. The height is the cell's, ascent and descent together,
    // as in the Qt window, so that the default limits fit their edits.
    const std::wstring face = Wide(kFormFontFace);
    const HFONT font = CreateFontW(Scaled(kFormFontPixels), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                   OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                   DEFAULT_PITCH | FF_DONTCARE, face.c_str());
    SendMessageW(m_hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // Reaches windows at every depth, the controls inside nested panels included. The callback
    // cannot capture anything, so the font travels in the LPARAM.
    EnumChildWindows(
        m_hwnd,
        [](HWND child, LPARAM f) -> BOOL {
            SendMessageW(child, WM_SETFONT, static_cast<WPARAM>(f), TRUE);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(font));
    // Controls do not own the font they are given, so the old one is deleted only after they have
    // been sent the new one.
    if (m_font != nullptr) {
        DeleteObject(m_font);
    }
    m_font = font;

    for (DockedChildren* docked :
         {&m_docked, &Panel1->Children(), &Panel2->Children(), &Panel3->Children(), &Panel4->Children()}) {
        docked->Rescale(old, dpi);
    }
    const auto place = [this](const DockPanel& panel, const ControlPlace& p) {
        MoveWindow(GetDlgItem(panel.Handle(), IdOf(p.name)), Scaled(p.x), Scaled(p.y), Scaled(p.width),
                   Scaled(p.height), TRUE);
    };
    for (const ControlPlace& p : kSettingsArea) {
        place(*Panel5, p);
    }
    for (const ControlPlace& p : kButtonRow) {
        place(*Panel2, p.name == m_okPlace.name ? m_okPlace : p);
    }
    // The bar never hides the search settings (the help may fold away); the
    // column keeps its table width, the preview its minimum.
    Splitter1->SetLimits(Scaled(kSettingsHeight), 0);
    Splitter2->SetLimits(Scaled(kColumnWidth), Scaled(kMinPreviewWidth));
    FitListColumn();
    // The divisor is a floating-point number so that 144 DPI gives 1.5; whole-number division
    // would give 1.
    m_logic.preview().PixelScale = dpi / 96.0;
}

}  // namespace tolva

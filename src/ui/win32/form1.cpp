/*
 * Connects the native window to Form1Logic in both directions: messages become calls on the logic,
 * and the logic's requests are answered by reading or setting controls. A message goes through
 * PreTranslate before it is dispatched, so that preview keys, the wheel and the dialog keys are
 * taken ahead of the focused control; OnMessage handles what the window itself receives, including
 * the commands and notifications the panels pass on. Construction builds the controls, scales them
 * and then starts the logic, and Show lets the logic prepare before the window appears. The result
 * list stores no text of its own but fetches it row by row through m_rows.
 */
#include "ui/win32/form1.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <utility>

#include "ui/column_layout.h"
#include "ui/form_layout.h"
#include "ui/help_text.h"
#include "ui/screen_rect.h"
#include "ui/win32/control_ids.h"
#include "ui/win32/wide_text.h"
#include "util/platform.h"

namespace tolva {

namespace {

NavKey NavKeyOf(WPARAM key) {
    switch (key) {
        case VK_PRIOR: return NavKey::PageUp;
        case VK_NEXT: return NavKey::PageDown;
        case VK_HOME: return NavKey::Home;
        case VK_END: return NavKey::End;
        case VK_INSERT: return NavKey::Insert;
        case VK_LEFT: return NavKey::Left;
        case VK_RIGHT: return NavKey::Right;
        case VK_UP: return NavKey::Up;
        case VK_DOWN: return NavKey::Down;
        case VK_DELETE: return NavKey::Delete;
        case VK_ESCAPE: return NavKey::Escape;
        default: return NavKey::Other;
    }
}

EdgeRect ScreenRectOf(HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// The DPI of the monitor the window is on. Per-monitor DPI came with
// Windows 10; before it, every window has the system's.
int WindowDpi(HWND hwnd) {
    using DpiForWindow = UINT(WINAPI*)(HWND);
    // Looked up at run time, once, because a user32.dll without this function would keep a program
    // that links to it directly from starting.
    static const auto dpiForWindow = reinterpret_cast<DpiForWindow>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (dpiForWindow != nullptr) {
        return static_cast<int>(dpiForWindow(hwnd));
    }
    // The fallback reads the DPI from the screen's device context, which has to be released again.
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

// How wide text is in the font selected into dc.
int TextWidth(HDC dc, std::u16string_view text) {
    SIZE size{};
    const std::wstring wide = Wide(text);
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    return static_cast<int>(size.cx);
}

// The one timer of the window: it runs once a resize has come to rest.
constexpr UINT_PTR kResizeTimer = 1;

// The keyboard's state now, not that of the message being handled: the
// search and the redraw poll it while their own key messages wait.
bool EscapeHeld() { return (GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0; }

}  // namespace

TForm1::TForm1(std::u16string exeDir, std::u16string datFile, HandBackMode mode)
    : m_logic(*this, std::move(exeDir), std::move(datFile), mode) {
    const std::wstring caption = Wide(m_logic.Caption());
    // A control parent, so that Tab and the mnemonics walk into the panels.
    Create(WS_EX_CONTROLPARENT, kForm1Class, caption.c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, nullptr, 0, 480,
           480);
    // Without a window there is nothing to set up; Show and PreTranslate test for the same null
    // handle and do nothing.
    if (m_hwnd == nullptr) {
        return;
    }
    // The order matters: the dock list needs its owner before it can place anything, scaling needs
    // the controls, and the logic may call back into the controls as soon as FormCreate runs.
    m_docked.SetOwner(m_hwnd);
    CreateControls();
    ScaleTo(WindowDpi(m_hwnd));
    m_logic.FormCreate();
    SetEscProbe(EscapeHeld);
}

TForm1::~TForm1() {
    SetEscProbe({});
    // WM_CLOSE may have destroyed the window already, so a handle that is not null does not prove
    // that there is still a window.
    if (m_hwnd != nullptr && IsWindow(m_hwnd)) {
        // The controls' objects go with this one: their windows go first.
        SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, 0);
        DestroyWindow(m_hwnd);
    }
    // The font and the brush go after the window that draws with them.
    if (m_font != nullptr) {
        DeleteObject(m_font);
    }
    if (m_background != nullptr) {
        DeleteObject(m_background);
    }
}

// Has to run before a TForm1 is constructed, since creating the window and its controls needs
// these classes.
void TForm1::RegisterClasses(HINSTANCE instance) {
    NativeWindow::RegisterClass(instance, kForm1Class, 0, IDC_ARROW, nullptr, LoadIconW(instance, MAKEINTRESOURCEW(1)));
    DockPanel::RegisterClass(instance);
    PaintBox::RegisterClass(instance);
    SplitterBar::RegisterClass(instance);
}

void TForm1::Show(int showCommand) {
    if (m_hwnd == nullptr) {
        return;
    }
    // FormShow runs while the window is still hidden, so that what it sets is in place when the
    // window first appears.
    m_logic.FormShow();
    ShowWindow(m_hwnd, showCommand);
    SetFocus(Edit1);
}

bool TForm1::PreTranslate(MSG& msg) {
    // IsChild also holds for grandchildren, so controls on nested panels are included. Messages of
    // other windows are left to the caller.
    if (m_hwnd == nullptr || (msg.hwnd != m_hwnd && !IsChild(m_hwnd, msg.hwnd))) {
        return false;
    }
    switch (msg.message) {
        case WM_KEYDOWN:
            // The preview sees the key before the Enter handling and before the focused control; a
            // key it takes goes no further.
            if (KeyPreview(msg)) {
                return true;
            }
            // Enter on the focused search button searches; anywhere else it
            // is the default button's, OK.
            if (msg.wParam == VK_RETURN) {
                if (GetFocus() == Button3) {
                    SendMessageW(Button3, BM_CLICK, 0, 0);
                } else {
                    m_logic.Button1Click();
                }
                return true;
            }
            break;
        case WM_MOUSEWHEEL:
            if (WheelPreview(msg)) {
                return true;
            }
            break;
        case WM_SYSCHAR:
            if (PressMnemonic(static_cast<char16_t>(msg.wParam))) {
                return true;
            }
            break;
        default: break;
    }
    // The dialog manager dispatches the messages it handles, so after true the caller must not
    // translate or dispatch the message again.
    return IsDialogMessageW(m_hwnd, &msg) != FALSE;
}

bool TForm1::PressMnemonic(char16_t key) {
    // The dialog manager would put the focus on the button first, and the
    // next Enter would press it again instead of OK.
    const std::string_view name = ButtonOfMnemonic(key);
    if (name.empty()) {
        return false;
    }
    // GetDlgItem finds direct children only, hence one look on each of the two panels that can
    // hold the button.
    HWND button = GetDlgItem(Panel5->Handle(), IdOf(name));
    if (button == nullptr) {
        button = GetDlgItem(Panel2->Handle(), IdOf(name));
    }
    // A hidden or disabled button is not pressed; false leaves the key to the dialog manager.
    if (button == nullptr || !IsWindowVisible(button) || !IsWindowEnabled(button)) {
        return false;
    }
    OnCommand(IdOf(name), BN_CLICKED);
    return true;
}

// Compares in screen coordinates with where the cursor is now, not where it was when the message
// was posted.
bool TForm1::CursorOver(HWND control) const {
    POINT p{};
    GetCursorPos(&p);
    return ScreenRectOf(control).Contains(p.x, p.y);
}

bool TForm1::KeyPreview(const MSG& msg) {
    // GetKeyState is negative while the key is held, as of the message being handled. Keys without
    // a NavKey of their own are passed on as Other.
    return m_logic.preview().FormKeyDown(NavKeyOf(msg.wParam), GetKeyState(VK_SHIFT) < 0, CursorOver(Panel3->Handle()),
                                         CursorOver(PaintBox1->Handle()));
}

bool TForm1::WheelPreview(const MSG& msg) {
    // Wheel messages carry screen coordinates, which are negative on a monitor to the left of or
    // above the primary one; these macros keep the sign. The preview wants the point relative to
    // the paint box, hence the conversion after the test.
    POINT p{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
    const bool over = ScreenRectOf(PaintBox1->Handle()).Contains(p.x, p.y);
    ScreenToClient(PaintBox1->Handle(), &p);
    // Rotation outside the paint box is not added, so it leaves a begun notch as it was. Three
    // events of 50 over the box give 0, 0 and 1 notches, with 30 units carried over.
    return m_logic.preview().FormMouseWheel(over ? m_wheel.Add(GET_WHEEL_DELTA_WPARAM(msg.wParam)) : 0, over, p.x, p.y);
}

LRESULT TForm1::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND: {
            RECT r{};
            GetClientRect(m_hwnd, &r);
            FillRect(reinterpret_cast<HDC>(wParam), &r, m_background);
            return 1;
        }
        case WM_SIZE:
            // Docking comes first: it resizes the panels, which in turn place their own children,
            // so FormResize finds the new sizes.
            m_docked.Realign();
            m_logic.FormResize();
            return 0;
        case WM_TIMER:
            if (wParam == kResizeTimer) {
                // A Win32 timer repeats until it is killed. Killing it before the call lets
                // ResizeSettled start it again.
                KillTimer(m_hwnd, kResizeTimer);
                m_logic.ResizeSettled();
            }
            return 0;
        case WM_GETMINMAXINFO: {
            // The minimum is given for the client area, but the system wants that of the whole
            // window, so the frame is added; left and top come out negative, which is why the
            // differences are taken.
            RECT r{0, 0, Scaled(kMinClientWidth), Scaled(kMinClientHeight)};
            AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongPtrW(m_hwnd, GWL_STYLE)), FALSE,
                               static_cast<DWORD>(GetWindowLongPtrW(m_hwnd, GWL_EXSTYLE)));
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            info->ptMinTrackSize = {r.right - r.left, r.bottom - r.top};
            return 0;
        }
        case WM_ACTIVATE:
            // The focus comes back to the control that had it, as in a dialog.
            if (LOWORD(wParam) == WA_INACTIVE) {
                const HWND focus = GetFocus();
                // A focus outside this window is not remembered.
                if (focus != nullptr && IsChild(m_hwnd, focus)) {
                    m_lastFocus = focus;
                }
            } else {
                // Edit1 takes the focus when none was remembered or the remembered control no
                // longer exists.
                SetFocus(m_lastFocus != nullptr && IsWindow(m_lastFocus) ? m_lastFocus : Edit1);
            }
            return 0;
        case WM_DPICHANGED: {
            // Moved onto a monitor of another DPI: laid out again, at the
            // place and size the system suggests for it.
            ScaleTo(HIWORD(wParam));
            const RECT& r = *reinterpret_cast<const RECT*>(lParam);
            // The move follows the scaling, so that the WM_SIZE it causes docks with the new
            // extents.
            SetWindowPos(m_hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            m_logic.preview().RedrawView();
            return 0;
        }
        case WM_COMMAND: OnCommand(LOWORD(wParam), HIWORD(wParam)); return 0;
        case WM_NOTIFY: {
            LRESULT result = 0;
            OnNotify(*reinterpret_cast<const NMHDR*>(lParam), result);
            return result;
        }
        case WM_CLOSE:
            // FormClose can still read the controls here; DestroyWindow then leads to WM_DESTROY,
            // which ends the message loop.
            m_logic.FormClose();
            DestroyWindow(m_hwnd);
            return 0;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProcW(m_hwnd, message, wParam, lParam);
    }
}

void TForm1::OnCommand(int id, int code) {
    // Edits and other controls report through WM_COMMAND too, with other codes. Clicks on check
    // boxes other than CheckBoxB have no effect here: their state is read through Ticked when the
    // logic asks.
    if (code != BN_CLICKED) {
        return;
    }
    if (id == IdOf("Button1")) {
        m_logic.Button1Click();
    } else if (id == IdOf("Button2")) {
        m_logic.Button2Click();
    } else if (id == IdOf("Button3")) {
        m_logic.Button3Click();
    } else if (id == IdOf("CheckBoxB")) {
        m_logic.MarksToggled();
    }
}

void TForm1::OnNotify(const NMHDR& header, LRESULT& result) {
    result = 0;
    if (header.hwndFrom != ListBox1) {
        return;
    }
    switch (header.code) {
        case LVN_GETDISPINFOW: {
            LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(const_cast<NMHDR*>(&header))->item;
            // The list supplies the buffer, and cchTextMax counts the terminating zero: room for
            // 260 takes 259 characters at most. Without rows the text is empty.
            if ((item.mask & LVIF_TEXT) != 0 && item.pszText != nullptr && item.cchTextMax > 0) {
                const std::u16string text = m_rows != nullptr ? m_rows->Text(item.iItem) : std::u16string();
                const std::size_t n = std::min(text.size(), static_cast<std::size_t>(item.cchTextMax - 1));
                std::copy_n(text.begin(), n, item.pszText);
                item.pszText[n] = L'\0';
            }
            break;
        }
        case LVN_ITEMCHANGED: {
            // A line is chosen by moving onto it with the mouse or the keys.
            const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
            // Reacts to the row that gains the focus. The row that loses it reports as well, as
            // does a change of mere selection, and a change to the whole list comes with row -1;
            // none of these chooses a line.
            if (change.iItem >= 0 && (change.uNewState & LVIS_FOCUSED) != 0 && (change.uOldState & LVIS_FOCUSED) == 0) {
                m_logic.preview().ChooseResultRow(change.iItem);
            }
            break;
        }
        case LVN_GETINFOTIPW: {
            // A line wider than the list shows whole in a tooltip.
            auto& tip = *reinterpret_cast<NMLVGETINFOTIPW*>(const_cast<NMHDR*>(&header));
            const std::u16string text = m_rows != nullptr ? m_rows->Text(tip.iItem) : std::u16string();
            RECT client{};
            GetClientRect(ListBox1, &client);
            // When the row fits, the tip is left as the list made it.
            if (tip.pszText != nullptr && tip.cchTextMax > 0 && ListTextWidth(text) > client.right) {
                const std::size_t n = std::min(text.size(), static_cast<std::size_t>(tip.cchTextMax - 1));
                std::copy_n(text.begin(), n, tip.pszText);
                tip.pszText[n] = L'\0';
            }
            break;
        }
        case NM_CLICK: {
            // Or by clicking it again after the view has moved away from its gap.
            const auto& click = reinterpret_cast<const NMITEMACTIVATE&>(header);
            // A click below the last row has the index -1. The first click on a row chooses it
            // twice, here and through LVN_ITEMCHANGED.
            if (click.iItem >= 0) {
                m_logic.preview().ChooseResultRow(click.iItem);
            }
            break;
        }
        default: break;
    }
}

HWND TForm1::Edit(EditId edit) const { return edit == EditId::Edit1 ? Edit1 : Edit2; }

HWND TForm1::Box(BoxId box) const {
    switch (box) {
        case BoxId::CheckBox1: return CheckBox1;
        case BoxId::CheckBox2: return CheckBox2;
        case BoxId::CheckBox3: return CheckBox3;
        case BoxId::CheckBox4: return CheckBox4;
        case BoxId::CheckBoxB: return CheckBoxB;
        case BoxId::CheckBoxO: return CheckBoxO;
    }
    // Reached only by a value outside the enumeration.
    return CheckBoxB;
}

Canvas& TForm1::Screen() { return PaintBox1->Screen(); }

int TForm1::PaintBoxWidth() const { return PaintBox1->Width(); }

int TForm1::PaintBoxHeight() const { return PaintBox1->Height(); }

void TForm1::WaitForEscapeRelease() {
    // This blocks the window's thread: no message is handled until the key is up, which is checked
    // every 10 ms.
    while (EscDown()) {
        Sleep(10);
    }
}

std::u16string TForm1::EditText(EditId edit) const { return WindowText(Edit(edit)); }

void TForm1::SetEditText(EditId edit, const std::u16string& text) {
    // The typing limit does not cut a text the program puts in.
    const std::wstring wide = Wide(text);
    SetWindowTextW(Edit(edit), wide.c_str());
}

bool TForm1::Ticked(BoxId box) const { return SendMessageW(Box(box), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void TForm1::SetTicked(BoxId box, bool ticked) {
    // BM_SETCHECK sends no BN_CLICKED, so setting CheckBoxB from the program does not run
    // MarksToggled.
    SendMessageW(Box(box), BM_SETCHECK, ticked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// The outer rectangle with its frame, in screen coordinates, the same measure SetPlace takes.
WindowPlace TForm1::Place() const {
    RECT r{};
    GetWindowRect(m_hwnd, &r);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void TForm1::SetPlace(const WindowPlace& place) {
    SetWindowPos(m_hwnd, nullptr, place.x, place.y, place.width, place.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

std::vector<WindowPlace> TForm1::WorkAreas() const {
    std::vector<WindowPlace> areas;
    // The callback captures nothing, as a plain function pointer is required, so the vector
    // travels through the LPARAM; it outlives the enumeration, which is over when the call
    // returns. TRUE asks for the next monitor, and one that gives no information is left out.
    EnumDisplayMonitors(
        nullptr, nullptr,
        [](HMONITOR monitor, HDC, LPRECT, LPARAM found) -> BOOL {
            MONITORINFO info{};
            info.cbSize = sizeof info;
            if (GetMonitorInfoW(monitor, &info)) {
                const RECT& r = info.rcWork;
                reinterpret_cast<std::vector<WindowPlace>*>(found)->push_back(
                    {r.left, r.top, r.right - r.left, r.bottom - r.top});
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&areas));
    return areas;
}

// 1.0 at 96 DPI, 1.5 at 144.
double TForm1::ScreenScale() const { return m_dpi / 96.0; }

// This and ColumnWidth read the extent kept in the dock list, not the window's measured size; the
// setters realign the panel at once.
int TForm1::Panel4Height() const { return Panel3->Children().Extent(Panel4->Handle()); }

void TForm1::SetPanel4Height(int height) { Panel3->Children().SetExtent(Panel4->Handle(), height); }

int TForm1::ColumnWidth() const { return Panel1->Children().Extent(Panel3->Handle()); }

void TForm1::SetColumnWidth(int width) { Panel1->Children().SetExtent(Panel3->Handle(), width); }

int TForm1::ColumnRoom() const {
    RECT r{};
    GetClientRect(Panel1->Handle(), &r);
    return r.right;
}

int TForm1::ColumnHeight() const {
    RECT r{};
    GetClientRect(Panel3->Handle(), &r);
    return r.bottom;
}

int TForm1::HelpHeight() const {
    // Every line, the edit's own margin above and below, its sunken edge
    // and the horizontal scroll bar.
    const HDC dc = GetDC(Memo1);
    // A fresh device context has the system's default font, so the window's own must be selected
    // before measuring, and the old one put back before the context is released.
    const HGDIOBJ old = SelectObject(dc, m_font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(Memo1, dc);
    const int lines = static_cast<int>(kHelpLines.size()) * static_cast<int>(metrics.tmHeight);
    return lines + Scaled(2) * 2 + 2 * GetSystemMetrics(SM_CYEDGE) + GetSystemMetrics(SM_CYHSCROLL);
}

int TForm1::ListTextWidth(std::u16string_view text) const {
    const HDC dc = GetDC(ListBox1);
    const HGDIOBJ old = SelectObject(dc, m_font);
    const int width = TextWidth(dc, text);
    SelectObject(dc, old);
    ReleaseDC(ListBox1, dc);
    return width;
}

void TForm1::StartResizeTimer(int milliseconds) {
    // Setting a timer that is already running restarts its time, so during a series of resizes it
    // fires after the last one.
    SetTimer(m_hwnd, kResizeTimer, static_cast<UINT>(milliseconds), nullptr);
}

void TForm1::PlaceOkButton(const ControlPlace& place) {
    // Kept in the table's pixels, not the scaled ones, so that the button can be placed again for
    // another DPI without adding up rounding.
    m_okPlace = place;
    const std::wstring caption = Wide(place.caption);
    SetWindowTextW(Button1, caption.c_str());
    MoveWindow(Button1, Scaled(place.x), Scaled(place.y), Scaled(place.width), Scaled(place.height), TRUE);
}

void TForm1::ShowStatus(const std::u16string& text) {
    const std::wstring wide = Wide(text);
    SetWindowTextW(LabelM, wide.c_str());
    // Paints the label now rather than when the message loop next gets to it, so the text shows
    // even while long work is running.
    UpdateWindow(LabelM);
}

void TForm1::ShowColumnStatus(const std::u16string& text) {
    const std::wstring wide = Wide(text);
    SetWindowTextW(LabelN, wide.c_str());
}

void TForm1::ShowReport(const GapList* list) {
    // No rows while the old state is cleared: a request for text in between gets an empty string
    // and does not touch the previous list.
    m_rows = nullptr;
    // The list keeps focus and selection by row number. Left in place, they would pass to the new
    // list, and moving onto that same row would not count as gaining the focus.
    ListView_SetItemState(ListBox1, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    // The window keeps the pointer without owning the list, which must therefore live until
    // another ShowReport replaces it.
    m_rows = list;
    ListView_SetItemCountEx(ListBox1, list != nullptr ? list->RowCount() : 0, 0);
    if (list != nullptr && list->RowCount() > 0) {
        ListView_EnsureVisible(ListBox1, 0, FALSE);
    }
    InvalidateRect(ListBox1, nullptr, TRUE);
    FitListColumn();
}

void TForm1::FitListColumn() {
    // As wide as the longest of the first rows, so that a long line can be
    // scrolled into sight; at least as wide as the list.
    constexpr int kMeasured = 1000;
    const HDC dc = GetDC(ListBox1);
    const HGDIOBJ old = SelectObject(dc, m_font);
    int widest = 0;
    // Each measurement builds the row's text, so the work is limited to the first 1000 rows; a
    // longer line further down can still be read in its tooltip.
    const int rows = m_rows != nullptr ? std::min(m_rows->RowCount(), kMeasured) : 0;
    for (int row = 0; row < rows; ++row) {
        widest = std::max(widest, TextWidth(dc, m_rows->Text(row)));
    }
    SelectObject(dc, old);
    ReleaseDC(ListBox1, dc);
    RECT client{};
    GetClientRect(ListBox1, &client);
    // The list's own margin beside the text.
    constexpr int kMargin = 12;
    // At 144 DPI the margin is 18: with a client width of 250, a widest text of 300 gives a column
    // of 318, and one of 200 gives 250.
    ListView_SetColumnWidth(ListBox1, 0, std::max(widest + Scaled(kMargin), static_cast<int>(client.right)));
}

void TForm1::CloseWindow() {
    // After the button's own message is done, as the platform closes a form.
    PostMessageW(m_hwnd, WM_CLOSE, 0, 0);
}

void TForm1::ShowMessage(const std::u16string& text) {
    const std::wstring caption = Wide(m_logic.Caption());
    // Returns when the user has closed the box. Until then the box runs its own message loop,
    // which does not call PreTranslate, though OnMessage still receives messages such as the
    // timer's.
    MessageBoxW(m_hwnd, Wide(text).c_str(), caption.c_str(), MB_OK | MB_ICONINFORMATION);
}

}  // namespace tolva

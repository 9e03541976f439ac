#include "ui/win32/splitter_bar.h"

#include <windowsx.h>

#include "ui/win32/dock_panel.h"

namespace tolva {

namespace {

constexpr wchar_t kSplitterClass[] = L"TolvaSplitter";

// The screen row of the mouse message being handled: the bar moves under
// the mouse while it is dragged, so its own coordinates would not stay put,
// and the cursor may have moved on since the message was sent.
int ScreenRow() { return GET_Y_LPARAM(GetMessagePos()); }

}  // namespace

SplitterBar::SplitterBar(HWND parent, int id, DockedChildren& docked, HWND above, HWND fill)
    : m_docked(docked), m_above(above), m_fill(fill) {
    Create(0, kSplitterClass, L"", WS_CHILD | WS_VISIBLE, parent, id);
}

void SplitterBar::RegisterClass(HINSTANCE instance) {
    NativeWindow::RegisterClass(instance, kSplitterClass, 0, IDC_SIZENS,
                                reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
}

void SplitterBar::Follow() {
    if (const auto extent = m_drag.ExtentAt(ScreenRow())) {
        m_docked.SetExtent(m_above, *extent);
    }
}

LRESULT SplitterBar::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONDOWN: {
            RECT fill{};
            GetWindowRect(m_fill, &fill);
            m_drag.Start(ScreenRow(), m_docked.Extent(m_above), fill.bottom - fill.top);
            SetCapture(m_hwnd);
            return 0;
        }
        case WM_MOUSEMOVE: Follow(); return 0;
        case WM_LBUTTONUP:
            // The release point counts too: the system may merge the last
            // moves into it.
            Follow();
            ReleaseCapture();
            m_drag.End();
            return 0;
        case WM_CAPTURECHANGED: m_drag.End(); return 0;
        default: return DefWindowProcW(m_hwnd, message, wParam, lParam);
    }
}

}  // namespace tolva

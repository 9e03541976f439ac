#include "ui/win32/splitter_bar.h"

#include <windowsx.h>

#include "ui/win32/dock_panel.h"

namespace tolva {

namespace {

constexpr wchar_t kRowsClass[] = L"TolvaSplitter";
constexpr wchar_t kColumnsClass[] = L"TolvaColumnSplitter";

}  // namespace

SplitterBar::SplitterBar(HWND parent, int id, DockedChildren& docked, HWND child, HWND fill, Axis axis)
    : m_docked(docked), m_child(child), m_fill(fill), m_axis(axis) {
    Create(0, axis == Axis::Rows ? kRowsClass : kColumnsClass, L"", WS_CHILD | WS_VISIBLE, parent, id);
}

void SplitterBar::RegisterClass(HINSTANCE instance) {
    const auto face = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    NativeWindow::RegisterClass(instance, kRowsClass, 0, IDC_SIZENS, face);
    NativeWindow::RegisterClass(instance, kColumnsClass, 0, IDC_SIZEWE, face);
}

int SplitterBar::At() const {
    // The bar moves under the mouse while it is dragged, so its own
    // coordinates would not stay put, and the cursor may have moved on since
    // the message was sent.
    const DWORD pos = GetMessagePos();
    return m_axis == Axis::Rows ? GET_Y_LPARAM(pos) : -GET_X_LPARAM(pos);
}

void SplitterBar::Follow() {
    if (const auto extent = m_drag.ExtentAt(At())) {
        m_docked.SetExtent(m_child, *extent);
    }
}

LRESULT SplitterBar::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONDOWN: {
            RECT fill{};
            GetWindowRect(m_fill, &fill);
            const int room = m_axis == Axis::Rows ? fill.bottom - fill.top : fill.right - fill.left;
            m_drag.Start(At(), m_docked.Extent(m_child), room - m_fillKeeps, m_least);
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

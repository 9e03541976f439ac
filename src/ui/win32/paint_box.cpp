/*
 * Shows a picture kept in memory and turns mouse messages into callbacks. Code outside draws
 * through Screen(), which fits the canvas to the window and may invalidate it; Paint() later lets
 * m_requests call for a redraw through onSystemPaint and copies the canvas out. The callbacks may
 * be empty, and RegisterClass has to run before the first box is created.
 */
#include "ui/win32/paint_box.h"

#include <windowsx.h>

#include "ui/form_layout.h"
#include "ui/mouse_gesture.h"

namespace tolva {

namespace {

constexpr wchar_t kPaintBoxClass[] = L"TolvaPaintBox";

}  // namespace

PaintBox::PaintBox(HWND parent, int id) { Create(0, kPaintBoxClass, L"", WS_CHILD | WS_VISIBLE, parent, id); }

void PaintBox::RegisterClass(HINSTANCE instance) {
    // Double clicks are reported, as the gesture bits count them.
    NativeWindow::RegisterClass(instance, kPaintBoxClass, CS_DBLCLKS, IDC_ARROW);
}

int PaintBox::Width() const {
    RECT r{};
    GetClientRect(m_hwnd, &r);
    return r.right;
}

int PaintBox::Height() const {
    RECT r{};
    GetClientRect(m_hwnd, &r);
    return r.bottom;
}

Canvas& PaintBox::Screen() {
    FitPicture();
    // Invalidating only marks the window, so what the caller draws after this returns is still in
    // the picture when WM_PAINT comes.
    if (m_requests.Drawing()) {
        InvalidateRect(m_hwnd, nullptr, FALSE);
    }
    return m_canvas;
}

void PaintBox::FitPicture() {
    const int w = Width();
    const int h = Height();
    // An unchanged size must not reach Resize, which fills the canvas and would wipe the picture
    // drawn since the last paint.
    if (m_canvas.Width() != w || m_canvas.Height() != h) {
        // Until the preview draws, the box shows the colour of its panel.
        m_canvas.Resize(w, h, kMoneyGreen);
    }
}

void PaintBox::Paint() {
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(m_hwnd, &ps);
    FitPicture();
    m_requests.Paint([this] {
        if (onSystemPaint) {
            onSystemPaint();
        }
    });
    m_canvas.BlitTo(dc);
    EndPaint(m_hwnd, &ps);
}

void PaintBox::Press(WPARAM wParam, LPARAM lParam, int extraBits) {
    SetCapture(m_hwnd);
    if (!onMouseDown) {
        return;
    }
    int bits = extraBits;
    if (wParam & MK_LBUTTON) bits |= kBtnLeft;
    if (wParam & MK_RBUTTON) bits |= kBtnRight;
    if (wParam & MK_MBUTTON) bits |= kBtnMiddle;
    if (wParam & MK_SHIFT) bits |= kBtnShift;
    // The mouse flags in wParam have none for Alt, so its key state is read; a negative value
    // means the key is down.
    if (GetKeyState(VK_MENU) < 0) bits |= kBtnAlt;
    if (wParam & MK_CONTROL) bits |= kBtnCtrl;
    onMouseDown(bits, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
}

LRESULT PaintBox::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: Paint(); return 0;
        case WM_PRINTCLIENT: m_canvas.BlitTo(reinterpret_cast<HDC>(wParam)); return 0;
        case WM_ERASEBKGND:
            // Every pixel comes from the picture: nothing needs to be erased first.
            return 1;
        case WM_SIZE:
            FitPicture();
            m_requests.Resized();
            InvalidateRect(m_hwnd, nullptr, FALSE);
            if (onResized) {
                onResized();
            }
            return 0;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN: Press(wParam, lParam, 0); return 0;
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK: Press(wParam, lParam, kBtnDouble); return 0;
        case WM_MOUSEMOVE:
            if (onMouseMove) {
                // Signed, since a captured mouse can be left of or above the box.
                onMouseMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            }
            return 0;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP:
            // wParam lists the buttons still held: releasing the right one while the left stays
            // down keeps the capture, so the drag goes on outside the box.
            if ((wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == 0) {
                ReleaseCapture();
            }
            if (onMouseUp) {
                onMouseUp(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            }
            return 0;
        default: return DefWindowProcW(m_hwnd, message, wParam, lParam);
    }
}

}  // namespace tolva

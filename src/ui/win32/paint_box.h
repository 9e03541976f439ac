#pragma once

#include <functional>

#include "gfx/win32/gdi_canvas.h"
#include "ui/paint_requests.h"
#include "util/windows_api.h"

namespace tolva {

// The preview's surface: a child window that keeps a GDI picture as large as
// itself. The window draws into the picture through Screen() at any time and
// the next paint puts it on the screen; a paint the system asks for by
// itself (first show, resize, uncovering) first calls onSystemPaint, which
// draws the picture again.
class PaintBox {
public:
    PaintBox(HWND parent, int id);
    ~PaintBox();
    PaintBox(const PaintBox&) = delete;
    PaintBox& operator=(const PaintBox&) = delete;

    static void RegisterClass(HINSTANCE instance);

    HWND Handle() const { return m_hwnd; }
    int Width() const;
    int Height() const;
    // The canvas over the picture; what is drawn on it shows at the next paint.
    Canvas& Screen();

    std::function<void()> onSystemPaint;
    // bits: the buttons and modifiers held, as MouseBtnState counts them.
    std::function<void(int bits, int x, int y)> onMouseDown;
    std::function<void(int x, int y)> onMouseMove;
    std::function<void(int x, int y)> onMouseUp;

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void FitPicture();
    void Paint();
    void Press(WPARAM wParam, LPARAM lParam, int extraBits);

    HWND m_hwnd = nullptr;
    GdiCanvas m_canvas{0, 0};
    PaintRequests m_requests;
};

}  // namespace tolva

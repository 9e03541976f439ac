#pragma once

#include <functional>

#include "gfx/win32/gdi_canvas.h"
#include "ui/paint_requests.h"
#include "ui/win32/native_window.h"
#include "util/windows_api.h"

namespace tolva {

// The preview's surface: a child window that keeps a GDI picture as large as
// itself. The window draws into the picture through Screen() at any time and
// the next paint puts it on the screen; a paint the system asks for by
// itself (first show, resize, uncovering) first calls onSystemPaint, which
// draws the picture again.
class PaintBox final : public NativeWindow {
public:
    PaintBox(HWND parent, int id);

    static void RegisterClass(HINSTANCE instance);

    int Width() const;
    int Height() const;
    // The canvas over the picture; what is drawn on it shows at the next paint.
    Canvas& Screen();

    std::function<void()> onSystemPaint;
    // bits: the buttons and modifiers held, as MouseBtnState counts them.
    std::function<void(int bits, int x, int y)> onMouseDown;
    std::function<void(int x, int y)> onMouseMove;
    std::function<void(int x, int y)> onMouseUp;
    // The box has a new size (the window's, or the bar beside it moved).
    std::function<void()> onResized;

private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void FitPicture();
    void Paint();
    void Press(WPARAM wParam, LPARAM lParam, int extraBits);

    GdiCanvas m_canvas{0, 0};
    PaintRequests m_requests;
};

}  // namespace tolva

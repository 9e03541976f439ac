/*
 * Binds each window to the object that created it, so that one window procedure can serve all
 * derived classes. Create passes the object's address to the system, WindowProc stores it with the
 * window and from then on forwards messages to OnMessage. A class must be registered before a
 * window of it is created.
 */
#include "ui/win32/native_window.h"

namespace tolva {

NativeWindow::~NativeWindow() {
    // The handle isn't cleared when the window is destroyed, so it may be stale here.
    if (m_hwnd != nullptr && IsWindow(m_hwnd)) {
        SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, 0);
    }
}

void NativeWindow::RegisterClass(HINSTANCE instance, const wchar_t* name, UINT style, LPCWSTR cursor, HBRUSH background,
                                 HICON icon) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = style;
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, cursor);
    wc.hbrBackground = background;
    wc.hIcon = icon;
    wc.lpszClassName = name;
    RegisterClassExW(&wc);
}

void NativeWindow::Create(DWORD exStyle, const wchar_t* windowClass, const wchar_t* caption, DWORD style, HWND parent,
                          int id, int width, int height) {
    const int x = parent == nullptr ? CW_USEDEFAULT : 0;
    CreateWindowExW(exStyle, windowClass, caption, style, x, x, width, height, parent,
                    parent == nullptr ? nullptr : reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                    GetModuleHandleW(nullptr), this);
}

LRESULT CALLBACK NativeWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // This arrives while CreateWindowExW is still running; setting m_hwnd now lets OnMessage use
    // it during creation. Earlier messages find no object and get default handling.
    if (message == WM_NCCREATE) {
        auto* self = static_cast<NativeWindow*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->m_hwnd = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<NativeWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return self != nullptr ? self->OnMessage(message, wParam, lParam) : DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace tolva

#pragma once

#include "util/windows_api.h"

namespace tolva {

// A window of a class of our own whose messages go to an object: the object
// is handed over at creation and found again through the window's user data.
class NativeWindow {
public:
    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;

    HWND Handle() const { return m_hwnd; }

protected:
    NativeWindow() = default;
    // The window stays, but its messages no longer reach the object.
    virtual ~NativeWindow();

    // Registers a class whose windows belong to NativeWindow objects.
    static void RegisterClass(HINSTANCE instance, const wchar_t* name, UINT style, LPCWSTR cursor,
                              HBRUSH background = nullptr, HICON icon = nullptr);
    // Creates the window of this object; id is the control number of a child.
    void Create(DWORD exStyle, const wchar_t* windowClass, const wchar_t* caption, DWORD style, HWND parent, int id,
                int width = 0, int height = 0);

    virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;

    HWND m_hwnd = nullptr;

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
};

}  // namespace tolva

#pragma once

#include "ui/splitter_drag.h"
#include "util/windows_api.h"

namespace tolva {

class DockedChildren;

// A thin bar between a top-docked child of a panel and the panel's filling
// child; dragging it changes the docked child's height as SplitterDrag says.
class SplitterBar {
public:
    SplitterBar(HWND parent, int id, DockedChildren& docked, HWND above, HWND fill);
    ~SplitterBar();
    SplitterBar(const SplitterBar&) = delete;
    SplitterBar& operator=(const SplitterBar&) = delete;

    static void RegisterClass(HINSTANCE instance);

    HWND Handle() const { return m_hwnd; }

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // The docked child's height follows the cursor while a drag is under way.
    void Follow();

    HWND m_hwnd = nullptr;
    DockedChildren& m_docked;
    HWND m_above;
    HWND m_fill;
    SplitterDrag m_drag;
};

}  // namespace tolva

#pragma once

#include "ui/splitter_drag.h"
#include "ui/win32/native_window.h"
#include "util/windows_api.h"

namespace tolva {

class DockedChildren;

// A thin bar between a top-docked child of a panel and the panel's filling
// child; dragging it changes the docked child's height as SplitterDrag says.
class SplitterBar final : public NativeWindow {
public:
    SplitterBar(HWND parent, int id, DockedChildren& docked, HWND above, HWND fill);

    static void RegisterClass(HINSTANCE instance);

private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The docked child's height follows the cursor while a drag is under way.
    void Follow();

    DockedChildren& m_docked;
    HWND m_above;
    HWND m_fill;
    SplitterDrag m_drag;
};

}  // namespace tolva

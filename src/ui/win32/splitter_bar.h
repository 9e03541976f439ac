#pragma once

#include "ui/splitter_drag.h"
#include "ui/win32/native_window.h"
#include "util/windows_api.h"

namespace tolva {

class DockedChildren;

// A thin bar between a docked child of a panel and the panel's filling
// child; dragging it changes the docked child's extent as SplitterDrag says.
// Across rows the bar lies below a top-docked child, whose height follows
// the mouse; across columns it lies left of a right-docked child, which
// widens as the bar moves left.
class SplitterBar final : public NativeWindow {
public:
    enum class Axis { Rows, Columns };

    SplitterBar(HWND parent, int id, DockedChildren& docked, HWND child, HWND fill, Axis axis);

    static void RegisterClass(HINSTANCE instance);
    // The docked child keeps least pixels and the filling one fillKeeps.
    void SetLimits(int least, int fillKeeps) {
        m_least = least;
        m_fillKeeps = fillKeeps;
    }

private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The position SplitterDrag follows: the screen row, or the screen
    // column negated, of the mouse message being handled.
    int At() const;
    // The docked child's extent follows the cursor while a drag is under way.
    void Follow();

    DockedChildren& m_docked;
    HWND m_child;
    HWND m_fill;
    Axis m_axis;
    int m_least = 0;
    int m_fillKeeps = 0;
    SplitterDrag m_drag;
};

}  // namespace tolva

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ui/dock_layout.h"
#include "ui/win32/native_window.h"
#include "util/windows_api.h"

namespace tolva {

// The docked children of a window, placed in its client area as DockRects
// says whenever it changes size or an extent changes.
class DockedChildren {
public:
    explicit DockedChildren(HWND owner = nullptr) : m_owner(owner) {}
    void SetOwner(HWND owner) { m_owner = owner; }

    // extent: the child's height (top, bottom) or width (left, right).
    void Add(HWND child, Dock dock, int extent = 0);
    void SetExtent(HWND child, int extent);
    int Extent(HWND child) const;
    // Every extent grows (or shrinks) from a screen of fromDpi to one of toDpi.
    void Rescale(int fromDpi, int toDpi);
    void Realign() const;

private:
    struct Docked {
        HWND child;
        Dock dock;
        int extent;
    };

    HWND m_owner;
    std::vector<Docked> m_docked;
};

// A panel as the host platform's forms have them: a child window of one
// colour whose children are docked. The labels and check boxes on it take
// its colour. What its controls tell their parent (commands and
// notifications) goes on to the main window, so that one window procedure
// handles the controls of every panel.
class DockPanel final : public NativeWindow {
public:
    // A panel in the colour bgr (0x00BBGGRR), or in the system's face colour
    // when faceColor is set.
    DockPanel(HWND parent, int id, std::uint32_t bgr, bool faceColor = false);
    ~DockPanel() override;

    // Registers the panels' window class; once per process.
    static void RegisterClass(HINSTANCE instance);

    DockedChildren& Children() { return m_children; }
    // A child of the panel drawn on a background of its own (the help memo).
    void SetChildColor(HWND child, std::uint32_t bgr);

private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    COLORREF m_color;
    HBRUSH m_brush;
    bool m_ownsBrush;
    HWND m_colorChild = nullptr;
    COLORREF m_childColor = 0;
    HBRUSH m_childBrush = nullptr;
    DockedChildren m_children;
};

}  // namespace tolva

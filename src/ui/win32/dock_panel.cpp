/*
 * Divides a window's client area among its docked children and gives the panels their background.
 * The state shared by the sizing methods is the list of children with their side and extent;
 * adding a child, changing an extent or rescaling ends in Realign, which gets the rectangles from
 * DockRects and moves the windows in one batch. A panel runs the same step when its own size
 * changes, so a change of the outer window works its way inwards through nested panels. Colours
 * come from brushes the panel holds, and its controls' commands and notifications are passed to
 * the root window.
 */
#include "ui/win32/dock_panel.h"

#include <algorithm>

namespace tolva {

namespace {

constexpr wchar_t kPanelClass[] = L"TolvaPanel";

}  // namespace

// Children reach DockRects in the order of the Add calls. A negative extent counts as 0.
void DockedChildren::Add(HWND child, Dock dock, int extent) {
    m_docked.push_back({child, dock, std::max(extent, 0)});
    Realign();
}

void DockedChildren::SetExtent(HWND child, int extent) {
    for (Docked& d : m_docked) {
        if (d.child == child) {
            d.extent = std::max(extent, 0);
        }
    }
    Realign();
}

int DockedChildren::Extent(HWND child) const {
    for (const Docked& d : m_docked) {
        if (d.child == child) {
            return d.extent;
        }
    }
    // A window that is not docked here gives 0, the same as a docked one of extent 0.
    return 0;
}

void DockedChildren::Rescale(int fromDpi, int toDpi) {
    for (Docked& d : m_docked) {
        // MulDiv rounds to the nearest pixel: 25 going from 96 to 120 DPI is 31.25 and becomes 31;
        // going back, 24.8 becomes 25.
        d.extent = MulDiv(d.extent, toDpi, fromDpi);
    }
    Realign();
}

void DockedChildren::Realign() const {
    if (m_owner == nullptr || m_docked.empty()) {
        return;
    }
    RECT client{};
    GetClientRect(m_owner, &client);
    std::vector<DockItem> items;
    items.reserve(m_docked.size());
    for (const Docked& d : m_docked) {
        items.push_back({d.dock, d.extent});
    }
    // A client rectangle starts at 0, 0, so right and bottom are its width and height. Rectangle i
    // must belong to child i.
    const std::vector<DockRect> rects = DockRects(client.right, client.bottom, items);
    HDWP defer = BeginDeferWindowPos(static_cast<int>(rects.size()));
    for (std::size_t i = 0; i < rects.size() && defer != nullptr; ++i) {
        const DockRect& r = rects[i];
        // Every child paints itself anew where it now stands: the bits a
        // move would copy are stale where a child grew towards its origin
        // (the list when the column is widened).
        defer = DeferWindowPos(defer, m_docked[i].child, nullptr, r.x, r.y, r.width, r.height,
                               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    }
    // A failed DeferWindowPos returns null and ends the loop; the batch must then not be finished.
    if (defer != nullptr) {
        EndDeferWindowPos(defer);
    }
}

DockPanel::DockPanel(HWND parent, int id, std::uint32_t bgr, bool faceColor)
    : m_color(faceColor ? GetSysColor(COLOR_BTNFACE) : static_cast<COLORREF>(bgr)),
      m_brush(faceColor ? GetSysColorBrush(COLOR_BTNFACE) : CreateSolidBrush(static_cast<COLORREF>(bgr))),
      m_ownsBrush(!faceColor) {
    // A control parent, so that Tab and the mnemonics reach the controls on
    // the panel as on the window itself.
    Create(WS_EX_CONTROLPARENT, kPanelClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, parent,
           id);
    m_children.SetOwner(m_hwnd);
}

DockPanel::~DockPanel() {
    // The system's face-colour brush is shared and must not be deleted.
    if (m_ownsBrush) {
        DeleteObject(m_brush);
    }
    if (m_childBrush != nullptr) {
        DeleteObject(m_childBrush);
    }
}

void DockPanel::RegisterClass(HINSTANCE instance) { NativeWindow::RegisterClass(instance, kPanelClass, 0, IDC_ARROW); }

void DockPanel::SetChildColor(HWND child, std::uint32_t bgr) {
    if (m_childBrush != nullptr) {
        DeleteObject(m_childBrush);
    }
    m_colorChild = child;
    m_childColor = static_cast<COLORREF>(bgr);
    m_childBrush = CreateSolidBrush(m_childColor);
}

LRESULT DockPanel::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIZE: m_children.Realign(); return 0;
        case WM_ERASEBKGND: {
            RECT r{};
            GetClientRect(m_hwnd, &r);
            FillRect(reinterpret_cast<HDC>(wParam), &r, m_brush);
            return 1;
        }
        case WM_PRINTCLIENT: {
            RECT r{};
            GetClientRect(m_hwnd, &r);
            FillRect(reinterpret_cast<HDC>(wParam), &r, m_brush);
            return 0;
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN: {
            const HDC dc = reinterpret_cast<HDC>(wParam);
            const bool own = reinterpret_cast<HWND>(lParam) == m_colorChild && m_childBrush != nullptr;
            SetBkColor(dc, own ? m_childColor : m_color);
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            // The brush stays the panel's; the control merely paints with it.
            return reinterpret_cast<LRESULT>(own ? m_childBrush : m_brush);
        }
        case WM_COMMAND:
        case WM_NOTIFY: return SendMessageW(GetAncestor(m_hwnd, GA_ROOT), message, wParam, lParam);
        default: return DefWindowProcW(m_hwnd, message, wParam, lParam);
    }
}

}  // namespace tolva

/*
 * Turns keys, wheel notches and mouse drags into changes of the global view, followed by a full
 * redraw. A press stores the start point and gathers button bits, moves draw only temporary
 * feedback on the screen, and the release decides what the gesture meant and clears the bits.
 * Input is ignored until a run has a model and its first fit.
 */
#include "gfx/graph_f.h"
#include "gfx/view_state.h"
#include "ui/mouse_gesture.h"
#include "ui/preview.h"
#include "ui/view_nav.h"

namespace tolva {

bool Preview::FormKeyDown(NavKey key, bool shift, bool overPanel3, bool overPaintBox) {
    // Over the right-hand column the keys belong to its edit boxes and list.
    if (!Ready() || overPanel3) {
        return false;
    }
    switch (key) {
        case NavKey::PageUp:
        case NavKey::PageDown:
            ZoomAtPoint(m_host.PaintBoxWidth() / 2, m_host.PaintBoxHeight() / 2,
                        key == NavKey::PageUp ? mwheel2 : 1 / mwheel2);
            RedrawView();
            return true;
        // ZoomAll saves the view and redraws by itself, so no RedrawView follows.
        case NavKey::Home: ZoomAll(); return true;
        case NavKey::End:
        case NavKey::Insert:
            CentreOnExtents();
            RedrawView();
            return true;
        case NavKey::Left:
        case NavKey::Right:
        case NavKey::Up:
        case NavKey::Down:
            if (!overPaintBox) {
                return false;
            }
            // The steps are x then y, with y upwards as in the drawing: Left gives (-1, 0) and Up
            // gives (0, 1).
            PanByStep(key == NavKey::Left    ? -1
                      : key == NavKey::Right ? 1
                                             : 0,
                      key == NavKey::Down ? -1
                      : key == NavKey::Up ? 1
                                          : 0,
                      shift);
            RedrawView();
            return true;
        case NavKey::Delete:
        case NavKey::Escape:
            // Taken so that they neither edit a box nor close the window.
            return true;
        case NavKey::Other: return false;
    }
    return false;
}

bool Preview::FormMouseWheel(int notches, bool overPaintBox, int px, int py) {
    if (!Ready() || !overPaintBox) {
        return false;
    }
    // Towards the user zooms in, as rolling a page towards oneself brings it closer.
    const double f = notches < 0 ? mwheel2 : 1 / mwheel2;
    // Each notch zooms about the same pixel and is drawn at once: -3 notches at the default step
    // of 1.5 enlarge by 1.5 three times, 3.375 in all. Zero notches change nothing but still count
    // as handled.
    for (int n = notches < 0 ? -notches : notches; n > 0; --n) {
        ZoomAtPoint(px, py, f);
        RedrawView();
    }
    return true;
}

void Preview::PaintBox1MouseDown(int bits, int x, int y) {
    if (!Ready()) {
        return;
    }
    // The second button of a two-button gesture keeps the first one's start.
    if ((MouseBtnState & (kBtnLeft | kBtnRight)) == 0) {
        MouseBtnX = x;
        MouseBtnY = y;
    }
    // Bits add up over several presses, so left (1) and then right (2) gives 3, which the move and
    // release handlers read as a two-button drag.
    MouseBtnState |= bits;
    if (MouseBtnState & kBtnMiddle) {
        // The old copy is freed before the new one is made, so that both need not fit in memory.
        // If the copy fails, the flag stays false and the drag shows no moving picture, but its
        // release still shifts the view.
        WrkBmp = std::nullopt;
        WrkBmp = CopyScreen();
        WrkBmpFlag = WrkBmp.has_value();
    }
}

void Preview::PaintBox1MouseMove(int x, int y) {
    if (!Ready()) {
        return;
    }
    if ((MouseBtnState & kBtnLeft) && (MouseBtnState & kBtnRight)) {
        // Drawing in xor at the old corners removes the previous band, so this must come before
        // the corners are overwritten.
        if (DrawRB1) {
            DrawRubberBand();
        }
        DrawRBx1 = MouseBtnX;
        DrawRBy1 = MouseBtnY;
        DrawRBx2 = x;
        DrawRBy2 = y;
        DrawRubberBand();
        DrawRB1 = true;
    } else if ((MouseBtnState & kBtnMiddle) && WrkBmpFlag) {
        DrawRB1 = false;
        Canvas& C = m_host.Screen();
        GraClear(C, m_host.PaintBoxWidth(), m_host.PaintBoxHeight());
        // The picture follows the cursor: a drag from (100, 80) to (130, 70) draws it at (30,
        // -10).
        C.DrawBitmap(x - MouseBtnX, y - MouseBtnY, *WrkBmp);
    }
}

void Preview::PaintBox1MouseUp(int x, int y) {
    if (!Ready()) {
        return;
    }
    // Both points are converted before any branch changes the view, so they share one scale and
    // origin.
    const TPointD s = PixelToWorld(MouseBtnX, MouseBtnY);
    const TPointD e = PixelToWorld(x, y);
    if ((MouseBtnState & kBtnLeft) && (MouseBtnState & kBtnRight)) {
        TwoButtonUp(s, e);
    } else if (MouseBtnState & kBtnMiddle) {
        WrkBmp = std::nullopt;
        WrkBmpFlag = false;
        ShiftView(s.x - e.x, s.y - e.y);
        RedrawView();
    } else if (MouseBtnState & kBtnLeft) {
        Pick(s);
    }
    // Whichever button was released, the gesture is over; the other button's
    // release then finds nothing to do.
    MouseBtnState = 0;
}

// Dividing the scale by PixelScale widens the click limit to 5 * PixelScale screen pixels, 7.5 at
// a PixelScale of 1.5.
void Preview::TwoButtonUp(TPointD s, TPointD e) {
    if (DrawRB1) {
        DrawRubberBand();
    }
    DrawRB1 = false;
    const int w = m_host.PaintBoxWidth();
    const int h = m_host.PaintBoxHeight();
    // Pixels of a 96-DPI screen: the short drag is as short to the hand.
    switch (ClassifyTwoButtonDrag(s, e, ViewScale / PixelScale)) {
        case TwoButtonGesture::Recentre: PanToPoint(s.x, s.y, w, h); break;
        case TwoButtonGesture::ZoomIn: ZoomToRect(s.x, s.y, e.x, e.y, w, h); break;
        case TwoButtonGesture::ZoomOut: ZoomOutRect(s.x, s.y, e.x, e.y, w, h); break;
        // Returns early because ZoomAll has already redrawn.
        case TwoButtonGesture::Fit: ZoomAll(); return;
        case TwoButtonGesture::Back: SwapWithSavedView(); break;
    }
    RedrawView();
}

void Preview::FormResize() {
    if (!Ready()) {
        return;
    }
    // Adjusts only the view; until ResizeSettled draws again, a paint shows the kept picture.
    ResizeKeepingCentre(m_host.PaintBoxWidth(), m_host.PaintBoxHeight());
}

void Preview::ResizeSettled() {
    if (Ready()) {
        RedrawView();
    }
}

}  // namespace tolva

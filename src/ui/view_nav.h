#pragma once

#include "gfx/geometry.h"

namespace tolva {

// The view changes of the preview, on the view state of gfx/view_state.h.
// None of them draws: the caller redraws afterwards. Each one saves the view
// first, so that the back-to-previous gesture can return to it.
//
// A change whose result would not be a usable view (a scale that is not
// finite and positive, an edge that is not finite: zooming on and on, or a
// preview without pixels) is refused and leaves the view and the saved view
// as they were.

// The preview point under paint-box pixel (px, py).
TPointD PixelToWorld(int px, int py);

// Copies the view into the saved previous view.
void SaveView();

// Exchanges the view with the saved one; a second exchange undoes the first.
void SwapWithSavedView();

// Multiplies the scale by f, keeping the preview point under pixel (px, py)
// where it is.
void ZoomAtPoint(int px, int py, double f);

// The rectangle as large as the pixel size allows, centred; no margin. A side
// of 0.001 or less counts as 0.001.
void ZoomToRect(double x1, double y1, double x2, double y2, int pixW, int pixH);

// Half the scale, centred on the rectangle's centre; the rectangle's size does
// not matter.
void ZoomOutRect(double x1, double y1, double x2, double y2, int pixW, int pixH);

// The deepest zoom, in pixels per drawing millimetre, that a view centred on
// (x, y) still draws faithfully.
double DeepestScale(double x, double y);

// The close-up of a gap's mark, centre (cx, cy) and radius cr: the mark in
// the middle, its circle one third of the shorter side of the pixW × pixH
// preview across, but no deeper than DeepestScale.
void ZoomToGap(double cx, double cy, double cr, int pixW, int pixH);

// Whether the view is the one ZoomToGap gives for these arguments.
bool IsGapCloseUp(double cx, double cy, double cr, int pixW, int pixH);

// Moves the view so that (x, y) lies in its centre.
void PanToPoint(double x, double y, int pixW, int pixH);

// Keeps the scale and puts the centre of the extents last computed in the
// middle of the view (End and Insert).
void CentreOnExtents();

// Moves the view window by (dx, dy) preview units.
void ShiftView(double dx, double dy);

// Moves the view window by half its size in the direction (dx, dy), each -1,
// 0 or 1 with y upwards; a tenth of its size when fine is set.
void PanByStep(int dx, int dy, bool fine);

// The edges for a new pixel size, keeping the centre and the scale; does not
// save the view.
void ResizeKeepingCentre(int pixW, int pixH);

}  // namespace tolva

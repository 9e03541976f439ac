#pragma once

#include "drawing/model.h"
#include "gfx/canvas.h"

namespace tolva {

// What a full redraw of the preview needs from the window besides the model
// and the view state.
struct PreviewOptions {
    int width = 0;  // size of the preview in pixels
    int height = 0;
    bool grid = false;         // the grid is switched on
    double gridSpacing = 0.0;  // in the current layer group's units, as the user typed it
    double gridX = 0.0;        // grid origin, drawing millimetres
    double gridY = 0.0;
    bool marks = false;   // the gap-search marks are shown
    int chosenMark = -1;  // the mark chosen in the result list, drawn last in its own colour, ticked or not; -1 none
    // Screen pixels per pixel of a 96-DPI screen: the markers and the ring
    // of a mark keep their size to the eye on a screen of more DPI.
    double pixelScale = 1.0;
};

// Drawing scale of the current layer group: what the grid spacing in drawing
// millimetres is multiplied by to give the model's units.
double CurrentGroupScale(const TJGdata& d);

// The whole picture of the preview, as the window and the checker show it:
// background, border, grid and its origin, the drawing's origin, the model
// and, when asked for, the search marks with the chosen one last. Holding Escape stops the drawing of
// the model early; the marks are drawn all the same.
void DrawPreview(Canvas& C, const TJGdata& d, const PreviewOptions& o);

}  // namespace tolva

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drawing/model.h"
#include "gfx/canvas.h"
#include "gfx/geometry.h"
#include "ui/gap_list.h"

namespace tolva {

// What the preview needs of the window around it.
class PreviewHost {
public:
    virtual ~PreviewHost() = default;

    // The canvas of what the paint box shows, as large as the paint box.
    virtual Canvas& Screen() = 0;
    virtual int PaintBoxWidth() const = 0;
    virtual int PaintBoxHeight() const = 0;
    // Whether "マークを付ける" is ticked.
    virtual bool MarksTicked() const = 0;
    // Returns once the Escape key is no longer held down.
    virtual void WaitForEscapeRelease() = 0;
};

// The keys the preview reacts to.
enum class NavKey { PageUp, PageDown, Home, End, Insert, Left, Right, Up, Down, Delete, Escape, Other };

// The preview of one run and all the window does with it that is not widget
// wiring: the drawing model and the grid, the full redraw and the copy that
// serves repaints, the navigation by keys, wheel and mouse gestures, the
// rubber band and the pick. The window forwards its events here; the view
// itself is the global view state.
class Preview {
public:
    explicit Preview(PreviewHost& host) : m_host(host) {}

    // The start of a run, once the settings have set grd and grdn: reads the
    // handed-over file into a new model, takes the grid origin from its
    // indicated points, turns grdn into model units, fills the text-code
    // context, empties the marks and fits the view (without drawing); from
    // then on the preview handles input.
    void StartRun(const std::u16string& tempFile);
    // The grid spacing in drawing millimetres again, as the settings store it.
    double GridSpacingForSettings() const;
    // The end of a run: the model and both copies are freed.
    void EndRun();

    // Fits the whole drawing into the preview and redraws.
    void ZoomAll();
    // The full redraw: background, border, grid, origin marker, the drawing,
    // the marks when ticked; the finished picture is kept in RepBmp.
    void RedrawView();
    // The repaint the system asks for: the kept picture, or a fit when there
    // is none.
    void PaintBox1Paint();
    // Draws the band between the stored corners in xor, so a second call at
    // the same corners removes it.
    void DrawRubberBand();
    // Highlights the entity nearest to the preview point s, if one is near.
    void Pick(TPointD s);

    // The user chose row `row` of the result list Results (a click, or a key
    // in the focused list): a gap line chooses its mark as ChooseGap does, a
    // report line clears the choice.
    void ChooseResultRow(int row);
    // Chooses mark `mark` of b_mark: saves the view, zooms to the close-up of
    // the mark (ZoomToGap) and redraws with the mark highlighted. Choosing
    // the chosen mark again while its close-up is shown changes nothing, so
    // the back-to-previous gesture still returns to the view before it. A
    // mark out of range clears the choice, as ClearGapChoice does.
    void ChooseGap(int mark);
    // No mark chosen any more; redraws without the highlight when one was.
    void ClearGapChoice();

    // Keys before the focused control; true when the key is consumed.
    // overPanel3 and overPaintBox tell where the mouse cursor is.
    bool FormKeyDown(NavKey key, bool shift, bool overPanel3, bool overPaintBox);
    // Whole wheel notches at paint-box pixel (px, py), negative towards the
    // user (zooms in); true when handled.
    bool FormMouseWheel(int notches, bool overPaintBox, int px, int py);
    // bits: the MouseBtnBit values of every button and modifier held.
    void PaintBox1MouseDown(int bits, int x, int y);
    void PaintBox1MouseMove(int x, int y);
    void PaintBox1MouseUp(int x, int y);
    // The paint box has a new size.
    void FormResize();
    // The resizing has come to rest: the preview is drawn again for the new
    // size, with the centre and scale FormResize kept.
    void ResizeSettled();

    bool FirstDrawFlag = false;
    std::unique_ptr<TJGdata> JG;

    int grd = 0;         // 1 draws the grid
    double grdn = 10.0;  // grid spacing; model units during a run
    double grdx = 0.0;   // grid origin
    double grdy = 0.0;

    double mwheel2 = 1.5;  // zoom step of the wheel and of Page Up and Down
    // The screen's DPI / 96. What the view gives in screen pixels (the
    // markers, the ring of a mark, the pick distance, the short drag that
    // recentres) is given for a 96-DPI screen and grows with it, so that it
    // looks and feels as large on any screen.
    double PixelScale = 1.0;
    int MouseBtnState = 0;
    int MouseBtnX = 0;
    int MouseBtnY = 0;

    bool DrawRB1 = false;
    int DrawRBx1 = 0, DrawRBy1 = 0, DrawRBx2 = 0, DrawRBy2 = 0;

    // Lines shown over the middle of every picture (what to do when the
    // window was started without a handed-over file); none when empty.
    std::vector<std::u16string> Note;

    // The result list of the last search and the mark chosen in it (-1 none).
    GapList Results;
    int ChosenMark = -1;

    std::optional<Bitmap> RepBmp;  // the last finished picture
    std::optional<Bitmap> WrkBmp;  // the picture when a middle drag began
    bool WrkBmpFlag = false;

private:
    bool Ready() const { return JG && FirstDrawFlag; }
    // A copy of what the paint box shows; none when there is no memory for it.
    std::optional<Bitmap> CopyScreen();
    // The two-button gesture from the press point s to the release point e.
    void TwoButtonUp(TPointD s, TPointD e);

    PreviewHost& m_host;
};

}  // namespace tolva

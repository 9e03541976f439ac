#include "ui/preview.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "attr/gra_attribute.h"
#include "drawing/preview.h"
#include "gfx/graph_f.h"
#include "gfx/preview_colors.h"
#include "gfx/text_code_env.h"
#include "gfx/view_fit.h"
#include "gfx/view_state.h"
#include "ui/view_nav.h"

namespace tolva {

namespace {

// The note's lines, left-aligned as a block centred across the picture just
// below its middle, in a Japanese face a little larger than the window's own.
void DrawNote(Canvas& C, const std::vector<std::u16string>& lines, int width, int height, double pixelScale) {
    if (lines.empty()) {
        return;
    }
    constexpr int kNotePixels = 16;
    FontDesc font;
    font.height = static_cast<int>(std::lround(kNotePixels * pixelScale));
    font.charSet = 128;
    font.face = u"ＭＳ ゴシック";
    C.SetFont(font);
    C.SetFontColor(color::kBlack);
    int widest = 0;
    for (const std::u16string& line : lines) {
        widest = std::max(widest, C.TextSize(line).width);
    }
    const int step = font.height + font.height / 3;
    const int left = std::max(0, (width - widest) / 2);
    // Below the middle, where an empty drawing's origin cross stands.
    int top = height / 2 + step;
    for (const std::u16string& line : lines) {
        C.TextOut(left, top, line);
        top += step;
    }
}

}  // namespace

std::optional<Bitmap> Preview::CopyScreen() {
    try {
        return m_host.Screen().CopyPixels();
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

void Preview::StartRun(const std::u16string& tempFile) {
    JG = std::make_unique<TJGdata>();
    JG->OpenTempFile(tempFile);
    JG->S_Init();
    // Indicated points are what the user pointed at in the host before
    // starting the tool; two or more lay the grid from the first.
    if (JG->IPointN > 1) {
        grd = 1;
        grdx = JG->IPoints[1].x;
        grdy = JG->IPoints[1].y;
    }
    grdn *= CurrentGroupScale(*JG);
    const double codeScale =
        JG->CurLGrp >= 0 && JG->CurLGrp < 16 ? JG->LGrpScale[static_cast<std::size_t>(JG->CurLGrp)] : 1.0;
    FillTextCodeEnv(JG->ZumenFile, codeScale);
    JG->b_mark.clear();
    JG->b_markN = 0;
    Results = GapList();
    ChosenMark = -1;
    ZoomAll();
    FirstDrawFlag = true;
}

double Preview::GridSpacingForSettings() const { return JG ? grdn / CurrentGroupScale(*JG) : grdn; }

void Preview::EndRun() {
    Results = GapList();
    ChosenMark = -1;
    JG.reset();
    RepBmp.reset();
    WrkBmp.reset();
    WrkBmpFlag = false;
}

void Preview::ZoomAll() {
    SaveView();
    if (JG) {
        JG->GetMinMaxZahyo();
    }
    FitViewToExtents(m_host.PaintBoxWidth(), m_host.PaintBoxHeight());
    RedrawView();
}

void Preview::RedrawView() {
    if (!FirstDrawFlag) {
        return;
    }
    m_host.WaitForEscapeRelease();
    DrawRB1 = false;
    Canvas& C = m_host.Screen();
    PreviewOptions o;
    o.width = m_host.PaintBoxWidth();
    o.height = m_host.PaintBoxHeight();
    o.grid = grd == 1;
    o.gridSpacing = grdn;
    o.gridX = grdx;
    o.gridY = grdy;
    o.marks = m_host.MarksTicked();
    o.chosenMark = ChosenMark;
    o.pixelScale = PixelScale;
    if (JG) {
        DrawPreview(C, *JG, o);
    }
    DrawNote(C, Note, o.width, o.height, PixelScale);
    RepBmp = std::nullopt;
    RepBmp = CopyScreen();
}

void Preview::PaintBox1Paint() {
    if (!Ready()) {
        return;
    }
    DrawRB1 = false;
    if (!RepBmp) {
        ZoomAll();
        return;
    }
    Canvas& C = m_host.Screen();
    const int w = m_host.PaintBoxWidth();
    const int h = m_host.PaintBoxHeight();
    GraClear(C, w, h);
    // Where the preview has grown since the picture was kept, the blue border
    // shows at the new edges; elsewhere the picture's own border covers it.
    GraSetPen(C, color::kBlue, 0, 1);
    GraPixBox(C, 0, 0, w - 1, h - 1);
    C.DrawBitmap(0, 0, *RepBmp);
}

void Preview::DrawRubberBand() {
    Canvas& C = m_host.Screen();
    GraSetXorMode(C);
    // Aqua xor white shows red on the white background; red on black shows red.
    GraSetPen(C, GraAtt.GetBackColorNo() != 0 ? color::kRed : color::kAqua, 0, 3);
    GraSetBrush(C, color::kBlack, 0);
    GraPixBox(C, DrawRBx1, DrawRBy1, DrawRBx2, DrawRBy2);
}

void Preview::Pick(TPointD s) {
    const double m = 5 * PixelScale / ViewScale;
    int kind = 0;
    int index = 0;
    double px = 0;
    double py = 0;
    if (!JG || !JG->GetElement2(s.x, s.y, m, kind, index, px, py)) {
        return;
    }
    Canvas& C = m_host.Screen();
    GraSetPen(C, static_cast<std::uint32_t>(JG->aCol), 0, 2);
    GraBox(C, px - m, py - m, px + m, py + m);
}

void Preview::ChooseResultRow(int row) {
    const int mark = Results.MarkOfRow(row);
    if (mark < 0) {
        ClearGapChoice();
    } else {
        ChooseGap(mark);
    }
}

void Preview::ChooseGap(int mark) {
    if (!Ready() || mark < 0 || mark >= std::min(JG->b_markN, static_cast<int>(JG->b_mark.size()))) {
        ClearGapChoice();
        return;
    }
    const Tb_MarkCircle& m = JG->b_mark[static_cast<std::size_t>(mark)];
    const int w = m_host.PaintBoxWidth();
    const int h = m_host.PaintBoxHeight();
    // A click on a line fires both the change of the current line and the
    // click itself; the second must not make the close-up its own previous view.
    if (mark == ChosenMark && IsGapCloseUp(m.cx, m.cy, m.cr, w, h)) {
        return;
    }
    ChosenMark = mark;
    ZoomToGap(m.cx, m.cy, m.cr, w, h);
    RedrawView();
}

void Preview::ClearGapChoice() {
    if (ChosenMark < 0) {
        return;
    }
    ChosenMark = -1;
    RedrawView();
}

}  // namespace tolva

/*
 * Sends keys, wheel turns and mouse drags to the real window and checks the shared view variables
 * and the pixels of the preview picture. FormRun must come first in a test, because its first
 * paint fits the view to the drawing; only then is a snapshot or a world coordinate meaningful.
 * With both buttons held, the direction of the drag picks the action: right and down zooms to the
 * band, left and up halves the scale, right and up fits, left and down goes back, and a short one
 * recentres.
 */
#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>

#include "form_run.h"
#include "gfx/view_state.h"
#include "ui/view_nav.h"

namespace tolva {

namespace {

// The member initialisers read the live view at the moment of construction, so a named ViewNow is
// a snapshot and a temporary ViewNow() is the view as it is now. The comparison is exact on all
// five doubles, so it suits views that must be restored bit for bit, not ones recomputed with
// rounding.
struct ViewNow {
    double x1 = ViewX1, y1 = ViewY1, x2 = ViewX2, y2 = ViewY2, scale = ViewScale;
    bool operator==(const ViewNow&) const = default;
};

struct SavedNow {
    // Filled by position, so the order must stay that of the members of ViewNow.
    ViewNow v{PrevViewX1, PrevViewY1, PrevViewX2, PrevViewY2, PrevViewScale};
};

// Qt counts a wheel turn in eighths of a degree, 120 to the usual notch. sendEvent delivers before
// it returns, so the caller can check the view on the next line.
void Wheel(QWidget* widget, QPoint pixel, int delta) {
    QWheelEvent event(pixel, widget->mapToGlobal(pixel), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

// A drag with the left and right buttons held, released where it ends.
void TwoButtonDrag(QWidget* box, QPoint from, QPoint to) {
    // Both buttons go down on the same pixel before the move and come up one after the other at
    // the end. The second release must not act again: leftAndUpHalvesTheScale would then find a
    // quarter of the scale.
    QTest::mousePress(box, Qt::LeftButton, {}, from);
    QTest::mousePress(box, Qt::RightButton, {}, from);
    QTest::mouseMove(box, to);
    QTest::mouseRelease(box, Qt::LeftButton, {}, to);
    QTest::mouseRelease(box, Qt::RightButton, {}, to);
}

// The 100 and 50 are the extents of kRectangleFile, so this holds only for runs on that file. The
// smaller ratio wins so that both directions fit, with a tenth left free: a box of 400 by 300
// gives min(3.6, 5.4) = 3.6.
double FitScale(const QWidget* box) { return std::min(box->width() / 100.0 * 0.9, box->height() / 50.0 * 0.9); }

}  // namespace

class FormNavigationTest : public QObject {
    Q_OBJECT

private slots:
    void theFirstPaintFitsTheDrawing() {
        FormRun run(kRectangleFile);
        QCOMPARE(ViewScale, FitScale(run.Box()));
        QCOMPARE(ViewPixW, run.Box()->width());
        QCOMPARE((ViewX1 + ViewX2) / 2, 50.0);
        QCOMPARE((ViewY1 + ViewY2) / 2, 25.0);
        QVERIFY(SavedNow().v == ViewNow());
        // The picture shows the rectangle's corner and the aqua border.
        const std::optional<TPoint> corner = WorldToPixel(0, 50);
        QVERIFY(PixelAt(run.Picture(), corner->x, corner->y) != kWhite);
        QCOMPARE(PixelAt(run.Picture(), 0, 0), kAqua);
    }

    // The key is always sent to Edit1, which has the focus; the place of the mouse cursor decides
    // who acts on it. No row expects both the view and the edit to react, and where both are false
    // the key is swallowed.
    void keysFollowTheCursor_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("place");
        QTest::addColumn<bool>("viewMoves");
        QTest::addColumn<bool>("editSeesKey");
        QTest::newRow("PageUp over the preview") << int(Qt::Key_PageUp) << "preview" << true << false;
        QTest::newRow("PageUp over the buttons") << int(Qt::Key_PageUp) << "buttons" << true << false;
        QTest::newRow("PageUp over the column") << int(Qt::Key_PageUp) << "column" << false << false;
        // The column is docked at the right edge of the form, so this point is already one pixel
        // outside it, and the view still must not move.
        QTest::newRow("PageUp just right of the column") << int(Qt::Key_PageUp) << "column edge" << false << false;
        QTest::newRow("Left over the preview") << int(Qt::Key_Left) << "preview" << true << false;
        // Over the buttons the key matters as well: PageUp and End still move the view, while Left
        // belongs to the edit.
        QTest::newRow("Left over the buttons") << int(Qt::Key_Left) << "buttons" << false << true;
        QTest::newRow("Left over the column") << int(Qt::Key_Left) << "column" << false << true;
        QTest::newRow("Delete over the preview") << int(Qt::Key_Delete) << "preview" << false << false;
        QTest::newRow("Delete over the column") << int(Qt::Key_Delete) << "column" << false << true;
        QTest::newRow("Escape over the preview") << int(Qt::Key_Escape) << "preview" << false << false;
        QTest::newRow("End over the buttons") << int(Qt::Key_End) << "buttons" << true << false;
    }

    void keysFollowTheCursor() {
        QFETCH(int, key);
        QFETCH(QString, place);
        QFETCH(bool, viewMoves);
        QFETCH(bool, editSeesKey);
        FormRun run(kRectangleFile);
        // End centres the extents: move off them first.
        PanByStep(1, 1, false);
        QWidget* column = run.Child("Panel3");
        const QPoint where = place == "preview"   ? run.Box()->mapToGlobal(QPoint(30, 30))
                             : place == "buttons" ? run.Child("Panel2")->mapToGlobal(QPoint(300, 20))
                             : place == "column"  ? column->mapToGlobal(QPoint(100, 300))
                                                  : column->mapToGlobal(QPoint(column->width(), 300));
        // A key event carries no position, so the real cursor is moved, in screen coordinates.
        QCursor::setPos(where);
        QLineEdit* edit = run.Child<QLineEdit>("Edit1");
        edit->setFocus();
        // Position 3 lies inside the text, so either key shows: Left moves the cursor to 2, Delete
        // shortens the text.
        edit->setCursorPosition(3);
        const QString text = edit->text();
        const ViewNow view;

        QTest::keyClick(edit, Qt::Key(key));

        QCOMPARE(!(ViewNow() == view), viewMoves);
        QCOMPARE(edit->text() != text || edit->cursorPosition() != 3, editSeesKey);
        // Matters for the Escape row: the key must not close the window.
        QVERIFY(run.Form().isVisible());
    }

    void pageUpAndDownZoomAtTheCentre() {
        FormRun run(kRectangleFile);
        // Well away from the centre, so a zoom around the cursor instead of the centre would shift
        // the centre point and fail.
        QCursor::setPos(run.Box()->mapToGlobal(QPoint(5, 5)));
        const double scale = ViewScale;
        const TPointD centre = PixelToWorld(run.Box()->width() / 2, run.Box()->height() / 2);
        QTest::keyClick(&run.Form(), Qt::Key_PageUp);
        QCOMPARE(ViewScale, scale * 1.5);
        const TPointD after = PixelToWorld(run.Box()->width() / 2, run.Box()->height() / 2);
        QVERIFY(std::abs(after.x - centre.x) < 1e-9 && std::abs(after.y - centre.y) < 1e-9);
        QTest::keyClick(&run.Form(), Qt::Key_PageDown);
        // Multiplying by 1.5 and dividing again may differ in the last bits, hence the fuzzy
        // comparison.
        QVERIFY(qFuzzyCompare(ViewScale, scale));
    }

    void wheelZoomsKeepingThePointUnderTheCursor() {
        FormRun run(kRectangleFile);
        const QPoint pixel(70, 120);
        const double scale = ViewScale;
        const TPointD before = PixelToWorld(pixel.x(), pixel.y());
        // A negative turn zooms in by 1.5, a positive one zooms back out.
        Wheel(run.Box(), pixel, -120);
        QCOMPARE(ViewScale, scale * 1.5);
        const TPointD zoomed = PixelToWorld(pixel.x(), pixel.y());
        QVERIFY(std::abs(zoomed.x - before.x) < 1e-9 && std::abs(zoomed.y - before.y) < 1e-9);
        Wheel(run.Box(), pixel, 120);
        QVERIFY(qFuzzyCompare(ViewScale, scale));
        const TPointD back = PixelToWorld(pixel.x(), pixel.y());
        QVERIFY(std::abs(back.x - before.x) < 1e-9 && std::abs(back.y - before.y) < 1e-9);
        // Half a notch does nothing yet, the other half zooms.
        Wheel(run.Box(), pixel, -60);
        QVERIFY(qFuzzyCompare(ViewScale, scale));
        // The -60 kept from before and this one make -120, one whole notch, so the scale grows by
        // one step of 1.5 and not by two.
        Wheel(run.Box(), pixel, -60);
        QVERIFY(qFuzzyCompare(ViewScale, scale * 1.5));
    }

    void wheelOffThePreviewLeavesTheView() {
        FormRun run(kRectangleFile);
        const ViewNow view;
        // Qt hands a wheel event that a widget does not accept on to its parents, so this also
        // requires that none of them zooms.
        Wheel(run.Child("Memo1"), QPoint(20, 20), -120);
        QVERIFY(ViewNow() == view);
    }

    void aSmallTwoButtonDragRecentresOnThePressPoint() {
        FormRun run(kRectangleFile);
        const double scale = ViewScale;
        // Taken before the drag, since the same pixel means another world point once the view has
        // moved. The drag goes only 4 pixels across, and counts as small although it goes 60 down.
        const TPointD press = PixelToWorld(100, 100);
        TwoButtonDrag(run.Box(), QPoint(100, 100), QPoint(104, 160));
        QCOMPARE((ViewX1 + ViewX2) / 2, press.x);
        QCOMPARE((ViewY1 + ViewY2) / 2, press.y);
        QCOMPARE(ViewScale, scale);
    }

    void rightAndDownZoomsToTheBand() {
        FormRun run(kRectangleFile);
        const TPointD s = PixelToWorld(50, 50);
        const TPointD e = PixelToWorld(150, 120);
        QTest::mousePress(run.Box(), Qt::LeftButton, {}, QPoint(50, 50));
        QTest::mousePress(run.Box(), Qt::RightButton, {}, QPoint(50, 50));
        QTest::mouseMove(run.Box(), QPoint(150, 120));
        // The band shows red over the white background (aqua in xor).
        QCOMPARE(PixelAt(run.Picture(), 100, 50), kRed);
        QCOMPARE(PixelAt(run.Picture(), 150, 85), kRed);
        QTest::mouseRelease(run.Box(), Qt::LeftButton, {}, QPoint(150, 120));
        QTest::mouseRelease(run.Box(), Qt::RightButton, {}, QPoint(150, 120));
        const double w = run.Box()->width();
        const double h = run.Box()->height();
        // World y grows upwards and pixel y downwards, so the height is s.y - e.y. The smaller
        // ratio keeps the whole band in view: the band is 100 by 70 pixels, so a box of 400 by 350
        // would enlarge 4 times and not 5.
        QCOMPARE(ViewScale, std::min(w / (e.x - s.x), h / (s.y - e.y)));
        QCOMPARE((ViewX1 + ViewX2) / 2, (s.x + e.x) / 2);
        QCOMPARE((ViewY1 + ViewY2) / 2, (s.y + e.y) / 2);
        QVERIFY(PixelAt(run.Picture(), 100, 50) != kRed);
    }

    void leftAndUpHalvesTheScale() {
        FormRun run(kRectangleFile);
        const double scale = ViewScale;
        TwoButtonDrag(run.Box(), QPoint(150, 120), QPoint(140, 100));
        QCOMPARE(ViewScale, scale / 2);
    }

    void rightAndUpFits() {
        FormRun run(kRectangleFile);
        const ViewNow fitted;
        // Moves off the fitted view, otherwise the drag would have nothing to restore.
        PanByStep(1, 0, false);
        TwoButtonDrag(run.Box(), QPoint(50, 120), QPoint(150, 50));
        QVERIFY(ViewNow() == fitted);
    }

    void leftAndDownGoesBackAndASecondTimeReturns() {
        FormRun run(kRectangleFile);
        const ViewNow fitted;
        TwoButtonDrag(run.Box(), QPoint(50, 50), QPoint(150, 120));
        const ViewNow zoomed;
        // Without a real difference between the two views the comparisons below would prove
        // nothing.
        QVERIFY(!(zoomed == fitted));
        // Going back exchanges the present and the saved view. After the zoom they are zoomed and
        // fitted, after this drag fitted and zoomed, and after the next one zoomed and fitted
        // again.
        TwoButtonDrag(run.Box(), QPoint(150, 50), QPoint(50, 120));
        QVERIFY(ViewNow() == fitted);
        TwoButtonDrag(run.Box(), QPoint(150, 50), QPoint(50, 120));
        QVERIFY(ViewNow() == zoomed);
    }

    void middleDragMovesThePictureWithTheMouse() {
        FormRun run(kRectangleFile);
        // Picture() returns a reference to the image the box goes on drawing into, so the old
        // state has to be copied.
        const QImage before = run.Picture().copy();
        const ViewNow view;
        QTest::mousePress(run.Box(), Qt::MiddleButton, {}, QPoint(100, 100));
        QTest::mouseMove(run.Box(), QPoint(130, 120));
        const int w = before.width();
        const int h = before.height();
        // Checked while the button is still down: the old picture has moved 30 right and 20 down.
        // The strips uncovered at the left and top are left out.
        QCOMPARE(run.Picture().copy(30, 20, w - 30, h - 20), before.copy(0, 0, w - 30, h - 20));
        QTest::mouseRelease(run.Box(), Qt::MiddleButton, {}, QPoint(130, 120));
        // The drawing moves right and down, so the window on the world moves left and up. At a
        // scale of 4 that is 7.5 to the left and 5 up.
        QCOMPARE(ViewX1, view.x1 - 30 / view.scale);
        QCOMPARE(ViewY2, view.y2 + 20 / view.scale);
        QCOMPARE(ViewScale, view.scale);
        // The pan saves the view it started from, as the zoom does.
        QVERIFY(SavedNow().v == view);
    }

    void resizeKeepsCentreAndScaleAndRepaintsTheOldPicture() {
        FormRun run(kRectangleFile);
        const QImage before = run.Picture().copy();
        const ViewNow view;
        // The side column and the bars keep their sizes, so the whole gain goes to the preview.
        // The resize passes through the event loop, hence the waiting comparison.
        run.Form().resize(run.Form().width() + 100, run.Form().height() + 40);
        QTRY_COMPARE(run.Picture().width(), before.width() + 100);
        QCOMPARE(ViewPixW, before.width() + 100);
        QCOMPARE(ViewPixH, before.height() + 40);
        QCOMPARE(ViewScale, view.scale);
        QCOMPARE((ViewX1 + ViewX2) / 2, (view.x1 + view.x2) / 2);
        QCOMPARE((ViewY1 + ViewY2) / 2, (view.y1 + view.y2) / 2);
        QTRY_COMPARE(PixelAt(run.Picture(), before.width() + 98, 10), kBlue);
        // The old pixels stay at the top left as they were, although the view limits have already
        // grown evenly around the centre; the uncovered strip is blue.
        QCOMPARE(run.Picture().copy(0, 0, before.width(), before.height()), before);
    }

    void aLeftClickNearAnEndPointFramesIt() {
        FormRun run(kRectangleFile);
        const std::optional<TPoint> end = WorldToPixel(0, 50);
        // Counts black pixels in the five rows from 7 to 3 above the end point. It is the upper
        // left corner of the rectangle, whose lines run right and down from it, so the count is 0
        // until a frame is drawn.
        const auto blackAbove = [&] {
            int n = 0;
            for (int y = end->y - 7; y <= end->y - 3; ++y) {
                n += PixelAt(run.Picture(), end->x, y) == kBlack;
            }
            return n;
        };
        QCOMPARE(blackAbove(), 0);
        QTest::mouseClick(run.Box(), Qt::LeftButton, {}, QPoint(end->x + 4, end->y));
        QVERIFY(blackAbove() > 0);
        // The next repaint the system asks for shows the kept picture, without
        // the frame.
        run.Settle();
        // update() only queues the repaint, so the next comparison has to keep the event loop
        // running until it is done.
        run.Box()->update();
        QTRY_COMPARE(blackAbove(), 0);
    }

    void aLeftClickFarFromEverythingDrawsNothing() {
        FormRun run(kRectangleFile);
        const QImage before = run.Picture().copy();
        // The middle is about 55.9 drawing units from each of the four corners, so no end point is
        // near.
        const std::optional<TPoint> middle = WorldToPixel(50, 25);
        QTest::mouseClick(run.Box(), Qt::LeftButton, {}, QPoint(middle->x, middle->y));
        QCOMPARE(run.Picture(), before);
    }
};

}  // namespace tolva

QTEST_MAIN(tolva::FormNavigationTest)
#include "form_navigation_test.moc"

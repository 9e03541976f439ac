/*
 * Drives the real form through simulated mouse and keyboard input and checks how the list of gaps,
 * the chosen mark, the view and the picture follow each other. Each test builds its own FormRun
 * from a small drawing, then a Searched, which runs the search and remembers the fitted view.
 * Choosing a row is expected to set ChosenMark and move the view, whose bounds and scale are read
 * from the shared View and PrevView variables. Those variables change with every zoom, so the
 * fitted values have to be copied before the first click in the list.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

#include <algorithm>
#include <cmath>

#include "form_run.h"
#include "gfx/view_state.h"

namespace tolva {

namespace {

// Two gaps far apart: 0.5 mm at (10.25, 0) and 1 mm at (510.5, 300).
const QByteArray kTwoGapsFile =
    "bz\r\nhs 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\nlg0\r\nly0\r\nlc2\r\nlt1\r\n"
    "0 0 10 0\r\n10.5 0 20 0\r\n500 300 510 300\r\n511 300 520 300\r\n";

// The pixels of one colour at a distance of lo to hi pixels from (cx, cy).
int PixelsAround(const QImage& image, int cx, int cy, double lo, double hi, std::uint32_t colour) {
    // Both limits are inclusive, and the square scanned reaches one pixel past hi so that the ring
    // lies wholly inside it. Points outside the image are skipped before their colour is read, so
    // a ring cut by the border simply counts fewer pixels.
    int n = 0;
    const int reach = static_cast<int>(hi) + 1;
    for (int y = cy - reach; y <= cy + reach; ++y) {
        for (int x = cx - reach; x <= cx + reach; ++x) {
            const double r = std::hypot(x - cx, y - cy);
            if (r >= lo && r <= hi && image.valid(x, y) && PixelAt(image, x, y) == colour) {
                ++n;
            }
        }
    }
    return n;
}

// Both buttons go down at the starting point before the mouse moves, so the whole movement belongs
// to the two-button gesture. The positions are in the box's own pixels, with y growing downwards.
void TwoButtonDrag(QWidget* box, QPoint from, QPoint to) {
    QTest::mousePress(box, Qt::LeftButton, {}, from);
    QTest::mousePress(box, Qt::RightButton, {}, from);
    QTest::mouseMove(box, to);
    QTest::mouseRelease(box, Qt::LeftButton, {}, to);
    QTest::mouseRelease(box, Qt::RightButton, {}, to);
}

// Runs the search on construction and keeps the view it leaves as the reference for later
// comparisons. The list belongs to the form, so the FormRun has to outlive this object.
struct Searched {
    explicit Searched(FormRun& run) : list(run.Child<QAbstractItemView>("ListBox1")) {
        run.Child<QLineEdit>("Edit2")->setText(QStringLiteral("2"));
        run.Child<QCheckBox>("CheckBoxB")->setChecked(true);
        // The gaps of these tests are pairs of near end points.
        run.Child<QCheckBox>("CheckBoxO")->setChecked(false);
        QTest::mouseClick(run.Child<QPushButton>("Button3"), Qt::LeftButton);
        // Taken after the click on the button, since the search is what leaves the fitted view.
        fitScale = ViewScale;
        fitX1 = ViewX1;
        fitY1 = ViewY1;
    }
    // visualRect answers in viewport coordinates, so the click goes to the viewport and not to the
    // list itself. The row's centre has to be scrolled into sight for the click to land on it.
    void Click(int row) const {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(row, 0)).center());
    }

    QAbstractItemView* list;
    double fitScale, fitX1, fitY1;
};

}  // namespace

class FormGapsTest : public QObject {
    Q_OBJECT

private slots:
    void everyGapHasItsLineAfterTheReport() {
        FormRun run(kTwoGapsFile);
        Searched s(run);
        QAbstractItemModel* rows = s.list->model();
        // Two report lines come first, so mark k stands in row k + 2. The first gap runs from x 10
        // to 10.5, which gives the centre 10.25 and the width 0.5.
        QCOMPARE(rows->rowCount(), 4);
        QCOMPARE(rows->index(2, 0).data().toString(), QStringLiteral("　1: X 10.25 Y 0 隙間 0.5"));
        QCOMPARE(rows->index(3, 0).data().toString(), QStringLiteral("　2: X 510.5 Y 300 隙間 1"));
    }

    void choosingAGapLineZoomsToItAndHighlightsIt() {
        FormRun run(kTwoGapsFile);
        Searched s(run);
        const int w = run.Box()->width();
        const int h = run.Box()->height();

        s.Click(3);

        QCOMPARE(run.View().ChosenMark, 1);
        QVERIFY(std::abs((ViewX1 + ViewX2) / 2 - 510.5) < 1e-9);
        QVERIFY(std::abs((ViewY1 + ViewY2) / 2 - 300) < 1e-9);
        // The mark's circle, radius 0.6 mm, a third of the shorter side across.
        QVERIFY(qFuzzyCompare(ViewScale, std::min(w, h) / 3.0 / 1.2));
        QCOMPARE(PrevViewScale, s.fitScale);
        // The mark is blue, over the red of the marks, on the screen too.
        const QImage& picture = run.Picture();
        // A ring of radius 10 is about 63 pixels round, so asking for more than 40 leaves room for
        // how the circle is rasterised while still ruling out stray pixels.
        QVERIFY2(PixelsAround(picture, w / 2, h / 2, 9, 11, kBlue) > 40, "no blue ring of ten pixels");
        QCOMPARE(PixelsAround(picture, w / 2, h / 2, 9, 11, kRed), 0);
        // The circle is a third of the shorter side across, so its radius on the screen is a sixth
        // of that side. The 1.5 pixels either way absorb rounding.
        const double inner = std::min(w, h) / 6.0;
        QVERIFY2(PixelsAround(picture, w / 2, h / 2, inner - 1.5, inner + 1.5, kBlue) > 100, "no blue ring of the gap");
        // Pending events are handled first, so that the grab shows the finished picture. Both
        // images are brought to one pixel format, because images of different formats would not
        // compare equal.
        run.Settle();
        QCOMPARE(run.Box()->grab().toImage().convertToFormat(QImage::Format_RGB32),
                 picture.convertToFormat(QImage::Format_RGB32));

        // Back to the previous view: the fitted one.
        TwoButtonDrag(run.Box(), QPoint(w / 2 + 40, h / 2 - 40), QPoint(w / 2 - 40, h / 2 + 40));
        QCOMPARE(ViewScale, s.fitScale);
        QCOMPARE(ViewX1, s.fitX1);
        QCOMPARE(ViewY1, s.fitY1);
    }

    void keysInTheListStepThroughTheGaps() {
        FormRun run(kTwoGapsFile);
        Searched s(run);
        QCursor::setPos(s.list->mapToGlobal(QPoint(20, 20)));
        s.Click(2);
        QCOMPARE(run.View().ChosenMark, 0);
        QVERIFY(std::abs((ViewX1 + ViewX2) / 2 - 10.25) < 1e-9);

        QTest::keyClick(s.list, Qt::Key_Down);
        QCOMPARE(run.View().ChosenMark, 1);
        QVERIFY(std::abs((ViewX1 + ViewX2) / 2 - 510.5) < 1e-9);
        // Each step saves the view it leaves.
        QVERIFY(std::abs((PrevViewX1 + PrevViewX2) / 2 - 10.25) < 1e-9);

        // Row 0 has no mark, so the choice ends but the view stays on the gap last shown.
        QTest::keyClick(s.list, Qt::Key_Home);
        QCOMPARE(run.View().ChosenMark, -1);  // the report line
        QVERIFY(std::abs((ViewX1 + ViewX2) / 2 - 510.5) < 1e-9);
        QTest::keyClick(s.list, Qt::Key_End);
        QCOMPARE(run.View().ChosenMark, 1);
    }

    void aLineWiderThanTheListCanBeScrolledTo() {
        FormRun run(
            "bz\r\nlg0\r\nly0\r\nlc2\r\nlt1\r\n"
            "-12345670.1234567 -9876543.2109876 -12345678.1234567 -9876543.2109876\r\n"
            "-12345679.1111111 -9876543.2109876 -12345688.1234567 -9876543.2109876\r\n");
        Searched s(run);
        const QString line = s.list->model()->index(2, 0).data().toString();
        // The gap runs from -12345678.1234567 to -12345679.1111111: 0.9876544 wide, with its
        // centre at -12345678.6172839. Only the start of the line is compared, so further digits
        // of the width may follow.
        QVERIFY2(line.startsWith(QStringLiteral("　1: X -12345678.6172839 Y -9876543.2109876 隙間 0.9876544")),
                 qPrintable(line));
        // Narrowed to its table width, the column cannot show the line whole.
        QTest::mousePress(run.Child("Splitter2"), Qt::LeftButton, {}, QPoint(1, 10));
        // The drag goes much further than the column can shrink, so the width that results is the
        // column's lower limit and does not depend on the exact distance.
        QTest::mouseMove(run.Child("Splitter2"), QPoint(500, 10));
        QTest::mouseRelease(run.Child("Splitter2"), Qt::LeftButton, {}, QPoint(500, 10));
        QCOMPARE(run.Child("Panel3")->width(), 218);
        QVERIFY(s.list->fontMetrics().horizontalAdvance(line) > s.list->viewport()->width());
        // The row has to be as wide as its text, not as the viewport, or there would be nothing to
        // scroll to.
        QVERIFY(s.list->visualRect(s.list->model()->index(2, 0)).width() >=
                s.list->fontMetrics().horizontalAdvance(line));
        QVERIFY(s.list->horizontalScrollBar()->maximum() > 0);
        // Held over, it shows whole in a tooltip; a line that fits shows none.
        const QRect rect = s.list->visualRect(s.list->model()->index(2, 0));
        QHelpEvent over(QEvent::ToolTip, rect.center(), s.list->viewport()->mapToGlobal(rect.center()));
        // The help event is sent directly, which avoids waiting for the hover delay.
        QApplication::sendEvent(s.list->viewport(), &over);
        QCOMPARE(QToolTip::text(), line);
        const QRect report = s.list->visualRect(s.list->model()->index(0, 0));
        QHelpEvent fits(QEvent::ToolTip, report.center(), s.list->viewport()->mapToGlobal(report.center()));
        QApplication::sendEvent(s.list->viewport(), &fits);
        // Qt takes a tooltip down after a short delay, so the empty text is waited for.
        QTRY_COMPARE(QToolTip::text(), QString());
    }

    void linesThatFitNeedNoScrollingSideways() {
        // Forty segments in a row, 39 gaps: more lines than the list shows.
        QByteArray file = "bz\r\nlg0\r\nly0\r\nlc2\r\nlt1\r\n";
        for (int i = 0; i < 40; ++i) {
            // Segment i runs from 2i to 2i + 1, leaving a gap of 1 before the next. The 39 gaps
            // and two report lines make the 41 rows expected below.
            file += QByteArray::number(2 * i) + " 0 " + QByteArray::number(2 * i + 1) + " 0\r\n";
        }
        FormRun run(file);
        Searched s(run);
        QCOMPARE(s.list->model()->rowCount(), 41);
        QTRY_VERIFY(s.list->verticalScrollBar()->isVisible());
        // The vertical bar takes width from the viewport, and even then the lines must not need
        // sideways scrolling.
        QCOMPARE(s.list->horizontalScrollBar()->maximum(), 0);
    }

    void aNewSearchEndsTheChoice() {
        FormRun run(kTwoGapsFile);
        Searched s(run);
        s.Click(2);
        QCOMPARE(run.View().ChosenMark, 0);
        QTest::mouseClick(run.Child<QPushButton>("Button3"), Qt::LeftButton);
        QCOMPARE(run.View().ChosenMark, -1);
        // The list's own current row has to be cleared along with the mark, or the two would
        // disagree about what is chosen.
        QVERIFY(!s.list->currentIndex().isValid());
        // Computed after the second search, so the point matches the view the picture was drawn
        // with. The ring around the formerly chosen gap must be back to red, with no blue left
        // over.
        const std::optional<TPoint> centre = WorldToPixel(10.25, 0);
        QVERIFY(centre);
        QCOMPARE(PixelsAround(run.Picture(), centre->x, centre->y, 9, 11, kBlue), 0);
        QVERIFY(PixelsAround(run.Picture(), centre->x, centre->y, 9, 11, kRed) > 40);
    }
};

}  // namespace tolva

// Creates the application object that widgets need before any is built, then runs the private
// slots as tests. The moc output is included below because the Q_OBJECT class is declared in a
// source file, not a header.
QTEST_MAIN(tolva::FormGapsTest)
#include "form_gaps_test.moc"

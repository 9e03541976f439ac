/*
 * Drives the gap search as a user would and checks what comes back: the rewritten limits, the
 * report in the list, the status line and the marks in the preview. Most tests set the limits,
 * click Button3, then read ListBox1 and count pixels of one exact colour around the spot where a
 * mark belongs. WorldToPixel and the View variables belong to no window object, so they must be
 * read after the window has painted and while it is the only one. The Escape probe is likewise
 * shared by the tests and is reset after each of them.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>

#include "form_run.h"
#include "gfx/view_state.h"
#include "util/platform.h"

namespace tolva {

namespace {

// Two collinear segments with a gap of 0.5 drawing millimetres between 10
// and 10.5, and a third far off that touches nothing.
const QByteArray kGapFile =
    "bz\r\nhs 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\nlg0\r\nly0\r\nlc2\r\nlt1\r\n"
    "0 0 10 0\r\n10.5 0 20 0\r\n0 10 20 10\r\n";

// Row 0 is the heading and row 1 the number found, so the first gap stands in row 2.
QStringList Lines(QAbstractItemView* list) {
    QStringList lines;
    for (int i = 0; i < list->model()->rowCount(); ++i) {
        lines << list->model()->index(i, 0).data().toString();
    }
    return lines;
}

// Red pixels at a distance of 9 to 11 pixels from (cx, cy): the ring of ten
// pixels every mark gets.
int RedRingPixels(const QImage& image, int cx, int cy) {
    // Offset (6, 8) lies at exactly 10 and counts, (7, 7) at 9.9 counts too, and (8, 8) at 11.3
    // does not. Pixels outside the image are left out, so a mark at the edge gives a lower number
    // instead of a bad read.
    int n = 0;
    for (int y = cy - 12; y <= cy + 12; ++y) {
        for (int x = cx - 12; x <= cx + 12; ++x) {
            const double r = std::hypot(x - cx, y - cy);
            if (r >= 9 && r <= 11 && image.valid(x, y) && PixelAt(image, x, y) == kRed) {
                ++n;
            }
        }
    }
    return n;
}

// A square of 100 mm with one corner pulled 0.5 mm apart, a line stopped
// 0.3 mm short of its bottom and one pushed 0.4 mm through its top.
const QByteArray kOpenFile =
    "bz\r\nhs 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\nlg0\r\nly0\r\nlc2\r\nlt1\r\n"
    "0 0 100 0\r\n100 0.5 100 100\r\n100 100 0 100\r\n0 100 0 0\r\n30 0.3 30 100\r\n70 0 70 100.4\r\n";

// Red pixels around the corners of a square 20 pixels wide about (cx, cy),
// where no ring of ten pixels reaches.
int RedCornerPixels(const QImage& image, int cx, int cy) {
    // Both offsets must be 9 to 11 pixels, which leaves a 3 by 3 patch at each corner, 36 pixels
    // in all. The nearest of them, (9, 9), is 12.7 from the centre, well outside a ring of ten.
    int n = 0;
    for (int dy = -11; dy <= 11; ++dy) {
        for (int dx = -11; dx <= 11; ++dx) {
            const int far = std::max(std::abs(dx), std::abs(dy)), near = std::min(std::abs(dx), std::abs(dy));
            if (far >= 9 && near >= 9 && image.valid(cx + dx, cy + dy) && PixelAt(image, cx + dx, cy + dy) == kRed) ++n;
        }
    }
    return n;
}

// Red pixels at the four tips of a diamond 26 pixels across about (cx, cy).
int RedTipPixels(const QImage& image, int cx, int cy) {
    // The tips lie 13 pixels out. Each is looked for in a 3 by 3 patch, 12 to 14 along its axis
    // and at most 1 beside it, where neither a ring of ten nor the sides of a 20 pixel square
    // reach.
    int n = 0;
    for (int a = 12; a <= 14; ++a) {
        for (int b = -1; b <= 1; ++b) {
            for (const auto& [dx, dy] : {std::pair{a, b}, {-a, b}, {b, a}, {b, -a}}) {
                if (image.valid(cx + dx, cy + dy) && PixelAt(image, cx + dx, cy + dy) == kRed) ++n;
            }
        }
    }
    return n;
}

}  // namespace

class FormSearchTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after every test function, failed ones included. Otherwise a probe that
    // keeps answering true would stop the searches of the tests that follow.
    void cleanup() { SetEscProbe({}); }

    void searchRewritesTheLimitsListsTheReportAndDrawsTheMark() {
        FormRun run(kGapFile);
        run.Child<QLineEdit>("Edit1")->setText(QStringLiteral("0"));
        run.Child<QLineEdit>("Edit2")->setText(QStringLiteral("1"));
        run.Child<QCheckBox>("CheckBoxB")->setChecked(true);
        // The mark belongs in the middle of the gap, (10 + 10.5) / 2 = 10.25. The result is
        // optional, so it is checked before use.
        const std::optional<TPoint> centre = WorldToPixel(10.25, 0);
        QVERIFY(centre);
        // Counting before the search shows that red found afterwards comes from the mark and not
        // from the drawing.
        QCOMPARE(RedRingPixels(run.Picture(), centre->x, centre->y), 0);

        QTest::mouseClick(run.Child<QPushButton>("Button3"), Qt::LeftButton);

        // A lower limit of 0 is raised to the smallest one allowed and written back into the edit,
        // while the valid upper limit stays as typed.
        QCOMPARE(run.Child<QLineEdit>("Edit1")->text(), QStringLiteral("0.0000000001"));
        QCOMPARE(run.Child<QLineEdit>("Edit2")->text(), QStringLiteral("1"));
        QCOMPARE(Lines(run.Child<QAbstractItemView>("ListBox1")),
                 QStringList({QStringLiteral("Report:"), QStringLiteral("　該当数：1"),
                              QStringLiteral("　1: X 10.25 Y 0 隙間 0.5")}));
        QCOMPARE(run.Child<QLabel>("LabelM")->text(), QString());
        QCOMPARE(run.View().JG->b_markN, 1);
        // A circle of radius 10 is about 63 pixels round, so more than 20 means a good part of the
        // ring is there.
        QVERIFY2(RedRingPixels(run.Picture(), centre->x, centre->y) > 20, "no red ring around the gap");
        // The picture on the screen is the one with the mark.
        run.Settle();
        // Images of different formats never compare equal, so both are brought to the same one
        // first.
        QCOMPARE(run.Box()->grab().toImage().convertToFormat(QImage::Format_RGB32),
                 run.Picture().convertToFormat(QImage::Format_RGB32));
    }

    void marksAreLeftOutWhileTheBoxIsNotTicked() {
        FormRun run(kGapFile);
        run.Child<QCheckBox>("CheckBoxB")->setChecked(false);
        run.Child<QLineEdit>("Edit2")->setText(QStringLiteral("1"));
        QTest::mouseClick(run.Child<QPushButton>("Button3"), Qt::LeftButton);
        // The search still records the mark; the unticked box only keeps it from being drawn.
        // Edit1 is left at its starting value, far below the gap of 0.5.
        QCOMPARE(run.View().JG->b_markN, 1);
        const std::optional<TPoint> centre = WorldToPixel(10.25, 0);
        QCOMPARE(RedRingPixels(run.Picture(), centre->x, centre->y), 0);
    }

    void withoutASettingsFileTheMarksAreTickedAndTickingRedrawsAtOnce() {
        FormRun run(kGapFile);
        QCheckBox* box = run.Child<QCheckBox>("CheckBoxB");
        QVERIFY(box->isChecked());
        run.Child<QLineEdit>("Edit2")->setText(QStringLiteral("1"));
        QTest::mouseClick(run.Child<QPushButton>("Button3"), Qt::LeftButton);
        const std::optional<TPoint> centre = WorldToPixel(10.25, 0);
        QVERIFY(centre);
        QVERIFY(RedRingPixels(run.Picture(), centre->x, centre->y) > 20);
        // A click on the box, and nothing else: the picture follows.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
        QVERIFY(!box->isChecked());
        QCOMPARE(RedRingPixels(run.Picture(), centre->x, centre->y), 0);
        // The click goes 5 pixels in from the left at half height, onto the tick square. Button3
        // is not pressed again, so the ring that returns comes from the marks of the first search.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
        QVERIFY(RedRingPixels(run.Picture(), centre->x, centre->y) > 20);
    }

    void theChosenGapsCloseUpShowsItsMarkWithTheBoxUnticked() {
        FormRun run(kGapFile);
        run.Child<QCheckBox>("CheckBoxB")->setChecked(false);
        run.Child<QLineEdit>("Edit2")->setText(QStringLiteral("1"));
        QTest::mouseClick(run.Child<QPushButton>("Button3"), Qt::LeftButton);
        auto* list = run.Child<QAbstractItemView>("ListBox1");
        // Row 2 is the first gap, after the heading and the count, and becomes mark 0. Setting the
        // current row is all it takes, without a mouse click.
        list->setCurrentIndex(list->model()->index(2, 0));
        QCOMPARE(run.View().ChosenMark, 0);
        const std::optional<TPoint> centre = WorldToPixel(10.25, 0);
        QVERIFY(centre);
        // Blue is counted over the whole picture, as the close-up may have moved the view. kBlue
        // is 0xFF0000, so these colour values hold blue in their high byte.
        int blue = 0;
        const QImage& picture = run.Picture();
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) blue += PixelAt(picture, x, y) == kBlue ? 1 : 0;
        }
        QVERIFY2(blue > 50, "the chosen gap's mark shows in blue");
    }

    void afterAResizeThePreviewIsDrawnForTheNewSizeWithTheSameCentreAndScale() {
        FormRun run(kGapFile);
        // These are copied before the resize, because the redraw for the new size may change the
        // variables themselves.
        const double scale = ViewScale;
        const double cx = (ViewX1 + ViewX2) / 2;
        const double cy = (ViewY1 + ViewY2) / 2;
        run.Form().resize(run.Form().width() + 200, run.Form().height() + 100);
        // The new picture is drawn some time after resize() returns, so this waits for it, and the
        // checks below rely on that wait.
        QTRY_COMPARE(run.View().RepBmp->width, run.Box()->PixelWidth());
        QCOMPARE(run.View().RepBmp->height, run.Box()->PixelHeight());
        // QCOMPARE allows doubles a small relative difference, so rounding in the new edges does
        // no harm.
        QCOMPARE(ViewScale, scale);
        QCOMPARE((ViewX1 + ViewX2) / 2, cx);
        QCOMPARE((ViewY1 + ViewY2) / 2, cy);
        // The new area shows the picture's white, not the old picture in a corner.
        run.Settle();
        const QImage shown = run.Box()->grab().toImage();
        // Five pixels from the right edge lies in the strip gained by making the window 200 wider,
        // which the old picture could not cover.
        QCOMPARE(PixelAt(shown, shown.width() - 5, shown.height() / 2), 0xFFFFFFu);
    }

    void withoutAHandedOverFileTheStatusLineAndThePreviewSayWhatToDo() {
        // FormRun always writes a handed-over file, so this test builds the window itself on an
        // empty folder. The folder is declared first and so outlives the form. Its path is passed
        // with a slash at the end, as FormRun does.
        QTemporaryDir dir;
        TForm1 form((dir.path() + u'/').toStdU16String(), dir.filePath(QStringLiteral("tolva.dat")).toStdU16String());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_VERIFY(form.preview().RepBmp.has_value());
        const QString status = form.findChild<QLabel*>(QStringLiteral("LabelM"))->text();
        QVERIFY2(status.contains(QStringLiteral("隙間探し.BAT")) && status.contains(QStringLiteral("起動してください")),
                 qPrintable(status));
        QCOMPARE(form.preview().Note, StartFromHostLines());
        // Black text in the middle of the white preview.
        const QImage& picture = form.findChild<PaintBox*>(QStringLiteral("PaintBox1"))->Image();
        // No place is assumed for the note. In a drawing without lines, more than 200 black pixels
        // anywhere will do.
        int black = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) black += PixelAt(picture, x, y) == 0 ? 1 : 0;
        }
        QVERIFY2(black > 200, "the note is drawn");
        form.close();
    }

    void escapeHeldStopsTheSearchAndTheReportSaysSo() {
        FormRun run(kGapFile);
        run.Child<QLineEdit>("Edit2")->setText(QStringLiteral("1"));
        // The probe answers true from the first time it is asked, so the search stops before its
        // one gap is listed. The count is therefore 0 where the same limits otherwise give 1, and
        // the extra line tells this from a search that found nothing.
        SetEscProbe([] { return true; });
        QTest::mouseClick(run.Child<QPushButton>("Button3"), Qt::LeftButton);
        QCOMPARE(Lines(run.Child<QAbstractItemView>("ListBox1")),
                 QStringList({QStringLiteral("Report:"), QStringLiteral("　該当数：0"),
                              QStringLiteral("　※途中で[ESC]中断しました")}));
        QCOMPARE(run.Child<QLabel>("LabelM")->text(), QString());
    }

    void typingTheLimitsAltSAndEnterSearchesThenClosesWithOk() {
        FormRun run(kGapFile);
        // Keyboard focus and Alt shortcuts work only in the active window, so the test waits for
        // that before typing.
        QApplication::setActiveWindow(&run.Form());
        QVERIFY(QTest::qWaitForWindowActive(&run.Form()));
        QLineEdit* edit = run.Child<QLineEdit>("Edit2");
        edit->setFocus();
        // The edit starts with a limit of its own, and typing would add to it.
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("1"));
        // Alt+S reaches Button3 through the "&S" in its caption, even though the key is sent to
        // the edit.
        QTest::keyClick(edit, Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE(run.Child<QAbstractItemView>("ListBox1")->model()->rowCount(), 3);
        // A shortcut does not move the focus. The Enter that follows is thus typed in the edit and
        // reaches Button1, the default button, which closes the window.
        QCOMPARE(QApplication::focusWidget(), edit);
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(!run.Form().isVisible());
        // Closing with OK saves the settings, and the upper limit just typed stands on a line of
        // its own.
        QVERIFY(run.DatBytes().contains("\r\n1\r\n"));
    }

    void openEndsListTheirKindsAndDrawTheirFigures() {
        FormRun run(kOpenFile);
        QVERIFY(run.Child<QCheckBox>("CheckBoxO")->isChecked());
        run.Child<QLineEdit>("Edit1")->setText(QStringLiteral("0"));
        run.Child<QLineEdit>("Edit2")->setText(QStringLiteral("1"));
        run.Child<QCheckBox>("CheckBoxB")->setChecked(true);
        QTest::mouseClick(run.Child<QPushButton>("Button3"), Qt::LeftButton);
        // One finding of each kind, placed midway: ends at y 0 and 0.5 give 0.25, the line
        // stopping 0.3 above the bottom gives 0.15, and the one passing the top at 100 by 0.4
        // gives 100.2. The far ends of those two lines lie exactly on a side, so they are not
        // listed.
        QCOMPARE(
            Lines(run.Child<QAbstractItemView>("ListBox1")),
            QStringList({QStringLiteral("Report:"), QStringLiteral("　該当数：3"),
                         QStringLiteral("　1: X 100 Y 0.25 隙間 0.5"), QStringLiteral("　2: X 30 Y 0.15 届かない 0.3"),
                         QStringLiteral("　3: X 70 Y 100.2 はみ出し 0.4")}));
        const QImage picture = run.Picture();
        const std::optional<TPoint> end = WorldToPixel(100, 0.25), body = WorldToPixel(30, 0.15),
                                    over = WorldToPixel(70, 100.2);
        QVERIFY(end && body && over);
        QVERIFY(RedRingPixels(picture, end->x, end->y) > 20);
        // A ring's rounding may reach a corner's pixel or two; a square fills them.
        QVERIFY(RedCornerPixels(picture, end->x, end->y) < 3);
        // The line that falls short gets the square, so its corners are filled while its tips stay
        // empty. The one that goes too far gets the diamond, with the opposite result.
        QVERIFY(RedCornerPixels(picture, body->x, body->y) > 10);
        QCOMPARE(RedTipPixels(picture, body->x, body->y), 0);
        QVERIFY(RedTipPixels(picture, over->x, over->y) > 4);
        QVERIFY(RedCornerPixels(picture, over->x, over->y) < 3);
    }

    void uncheckedTheSameDrawingGivesThePairsOfNearEnds() {
        FormRun run(kOpenFile);
        run.Child<QLineEdit>("Edit1")->setText(QStringLiteral("0"));
        run.Child<QLineEdit>("Edit2")->setText(QStringLiteral("1"));
        run.Child<QCheckBox>("CheckBoxO")->setChecked(false);
        QTest::mouseClick(run.Child<QPushButton>("Button3"), Qt::LeftButton);
        // Only ends paired with ends count now. The ends at (30, 0.3) and (70, 100.4) are about 30
        // mm or more from any other, beyond the limit of 1. Corners that meet exactly are 0 apart,
        // below the raised lower limit, and do not count either.
        QCOMPARE(Lines(run.Child<QAbstractItemView>("ListBox1")),
                 QStringList({QStringLiteral("Report:"), QStringLiteral("　該当数：1"),
                              QStringLiteral("　1: X 100 Y 0.25 隙間 0.5")}));
    }

    void limitsOutOfOrderAreExchangedAndClamped() {
        FormRun run(kGapFile);
        run.Child<QLineEdit>("Edit1")->setText(QStringLiteral("5000"));
        run.Child<QLineEdit>("Edit2")->setText(QStringLiteral("abc"));
        run.Child<QCheckBox>("CheckBoxO")->setChecked(false);
        QTest::mouseClick(run.Child<QPushButton>("Button3"), Qt::LeftButton);
        // The text that is no number ends up as the smallest limit and moves to the first edit.
        // The 5000 moves to the second and is cut to 1000.
        QCOMPARE(run.Child<QLineEdit>("Edit1")->text(), QStringLiteral("0.0000000001"));
        QCOMPARE(run.Child<QLineEdit>("Edit2")->text(), QStringLiteral("1000"));
        // Every pair of the three segments lies within 1000 mm.
        QCOMPARE(Lines(run.Child<QAbstractItemView>("ListBox1")).at(1), QStringLiteral("　該当数：3"));
    }
};

}  // namespace tolva

QTEST_MAIN(tolva::FormSearchTest)
#include "form_search_test.moc"

/*
 * Opens the settings window on drawing bytes and an optional settings file, works its real
 * widgets, and checks what the controls show and what is written back. A case hands both inputs to
 * a FormRun, changes children found by object name, then leaves through Button1, Return in an edit
 * or a plain close; only the first two are expected to save. The saved bytes are a BOM and sixteen
 * CRLF lines whose meaning lies in their position. Counted from 0 these are the window frame (0 to
 * 3), grid switch, grid spacing, Panel4 height, two limits, five check boxes, Panel3 width and
 * CheckBoxO.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "form_run.h"
#include "ui/column_layout.h"

namespace tolva {

namespace {

// Layer group 0 at 1:100 in real-size coordinates, one segment.
const QByteArray kScaledFile = "hs 100 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\nlg0\r\nly0\r\nlc2\r\nlt1\r\n0 0 5000 0\r\n";

// Builds a settings file in the form the window itself saves: BOM first, then each value ended by
// CRLF. A list may stop early; cases below pass four, nine or fourteen values to see what the
// window does about the rest.
QByteArray Settings(const QList<QByteArray>& lines) {
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QByteArray& line : lines) {
        bytes += line + "\r\n";
    }
    return bytes;
}

}  // namespace

// Qt Test runs each private slot as a case of its own. Each builds its own FormRun, so no widget
// or setting is carried over by the test object.
class FormSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void okWritesEveryLineWithTheClampedLimits() {
        FormRun run(kRectangleFile);
        run.Child<QLineEdit>("Edit1")->setText(QStringLiteral("0"));
        run.Child<QLineEdit>("Edit2")->setText(QStringLiteral("1"));
        run.Child<QCheckBox>("CheckBox2")->setChecked(true);
        run.Child<QCheckBox>("CheckBoxB")->setChecked(true);
        // The search runs before the save, and the lower limit typed as 0 is expected in the file
        // as 0.0000000001.
        QTest::mouseClick(run.Child<QPushButton>("Button3"), Qt::LeftButton);
        const QRect outer = run.Form().frameGeometry();
        const int column = run.Child("Panel3")->width();

        QTest::mouseClick(run.Child<QPushButton>("Button1"), Qt::LeftButton);

        QVERIFY(!run.Form().isVisible());
        const QByteArray bytes = run.DatBytes();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        QVERIFY(bytes.endsWith("\r\n"));
        // The BOM is cut off first, or it would stick to the first number and spoil the
        // comparison.
        QList<QByteArray> lines = bytes.mid(3).split('\n');
        // The closing CRLF leaves an empty piece after the last newline, so seventeen pieces
        // become sixteen lines.
        QCOMPARE(lines.takeLast(), QByteArray());
        QCOMPARE(lines.size(), 16);
        for (QByteArray& line : lines) {
            QVERIFY(line.endsWith('\r'));
            line.chop(1);
        }
        QCOMPARE(lines, QList<QByteArray>({QByteArray::number(outer.x()), QByteArray::number(outer.y()),
                                           QByteArray::number(outer.width()), QByteArray::number(outer.height()), "0",
                                           "10", "440", "0.0000000001", "1", "0", "1", "0", "0", "1",
                                           QByteArray::number(column), "1"}));
    }

    void closingOtherwiseLeavesTheFileAlone() {
        const QByteArray before = Settings({"60", "70", "400", "400", "0", "10", "200", "2", "3"});
        FormRun run(kRectangleFile, before);
        QCOMPARE(run.Child<QLineEdit>("Edit1")->text(), QStringLiteral("2"));
        // Both changes differ from the file (limit 2, no check box line at all), so a save on
        // closing would show up as different bytes.
        run.Child<QLineEdit>("Edit1")->setText(QStringLiteral("7"));
        run.Child<QCheckBox>("CheckBox1")->setChecked(true);
        run.Form().close();
        QVERIFY(!run.Form().isVisible());
        QCOMPARE(run.DatBytes(), before);
    }

    void closingWithoutAFileCreatesNone() {
        FormRun run(kRectangleFile);
        run.Form().close();
        QVERIFY(!run.DatExists());
    }

    void enterInAnEditIsTheDefaultButton() {
        FormRun run(kRectangleFile);
        QLineEdit* edit = run.Child<QLineEdit>("Edit2");
        edit->setFocus();
        // The key goes to the edit, not to a button, so the form can close and save only if Return
        // is passed on to its default button.
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(!run.Form().isVisible());
        QVERIFY(run.DatExists());
    }

    void theSettingsPlaceTheWindowAndFillTheControls() {
        // Fourteen values, so the lines for the column width and CheckBoxO are absent. The check
        // box lines try several spellings: "TRUE", "○", "on" and "1" count as ticked, "0" does
        // not.
        FormRun run(kRectangleFile, Settings({"60", "70", "400", "410", "0", "10", "200", "0.12345678901234567890",
                                              "0.5", "TRUE", "0", "○", "on", "1"}));
        const QRect outer = run.Form().frameGeometry();
        QCOMPARE(outer, QRect(60, 70, 400, 410));
        QCOMPARE(run.Child("Panel4")->height(), 200);
        // Longer than what may be typed, yet put in whole.
        QCOMPARE(run.Child<QLineEdit>("Edit1")->text(), QStringLiteral("0.12345678901234567890"));
        QCOMPARE(run.Child<QLineEdit>("Edit2")->text(), QStringLiteral("0.5"));
        QCOMPARE(run.Child<QCheckBox>("CheckBox1")->isChecked(), true);
        QCOMPARE(run.Child<QCheckBox>("CheckBox2")->isChecked(), false);
        QCOMPARE(run.Child<QCheckBox>("CheckBox3")->isChecked(), true);
        QCOMPARE(run.Child<QCheckBox>("CheckBox4")->isChecked(), true);
        QCOMPARE(run.Child<QCheckBox>("CheckBoxB")->isChecked(), true);
        // A file of before the open-end search: the box ticked.
        QCOMPARE(run.Child<QCheckBox>("CheckBoxO")->isChecked(), true);
    }

    void theOpenEndsBoxIsTheSixteenthLine() {
        FormRun run(kRectangleFile, Settings({"60", "70", "400", "410", "0", "10", "200", "0.1", "0.5", "0", "0", "0",
                                              "0", "0", "0", "0"}));
        QCOMPARE(run.Child<QCheckBox>("CheckBoxO")->isChecked(), false);
        run.Child<QCheckBox>("CheckBoxO")->setChecked(true);
        QTest::mouseClick(run.Child<QPushButton>("Button1"), Qt::LeftButton);
        // Splitting at the newline alone leaves the "\r" on each piece. The BOM stays on piece 0,
        // so the index 15 is not shifted by it.
        QCOMPARE(run.DatBytes().split('\n').at(15), QByteArray("1\r"));
    }

    void untickedTheOpenEndsBoxIsSavedAsZero() {
        FormRun run(kRectangleFile);
        // Without a settings file this box starts ticked, so unticking it is a real change.
        run.Child<QCheckBox>("CheckBoxO")->setChecked(false);
        QTest::mouseClick(run.Child<QPushButton>("Button1"), Qt::LeftButton);
        QCOMPARE(run.DatBytes().split('\n').at(15), QByteArray("0\r"));
    }

    void typingStopsAtSixteenCharacters() {
        FormRun run(kRectangleFile);
        QLineEdit* edit = run.Child<QLineEdit>("Edit1");
        // Text already in the edit would count towards the sixteen characters. Of the twenty keys
        // sent, the last four must have no effect.
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("12345678901234567890"));
        QCOMPARE(edit->text(), QStringLiteral("1234567890123456"));
    }

    void theGridSpacingIsInModelUnitsDuringTheRunAndSavedInDrawingMillimetres() {
        FormRun run(kScaledFile);
        // The default spacing of 10 drawing millimetres at 1:100 is 10 × 100 = 1000 model units;
        // saving divides by the scale again and gives 10.
        QCOMPARE(run.View().grdn, 1000.0);
        QTest::mouseClick(run.Child<QPushButton>("Button1"), Qt::LeftButton);
        QCOMPARE(run.DatBytes().split('\n').at(5), QByteArray("10\r"));
    }

    void movingTheSplitterChangesTheSavedPanelHeight() {
        FormRun run(kRectangleFile);
        QWidget* splitter = run.Child("Splitter1");
        QCOMPARE(run.Child("Panel4")->height(), 440);
        // Mouse points are relative to the splitter. Moving from y 1 to y 31 is 30 pixels down, so
        // 440 becomes 470; the splitter has then moved along, which puts the same screen point at
        // y 1 again for the release.
        QTest::mousePress(splitter, Qt::LeftButton, {}, QPoint(10, 1));
        QTest::mouseMove(splitter, QPoint(10, 31));
        QTest::mouseRelease(splitter, Qt::LeftButton, {}, QPoint(10, 1));
        QCOMPARE(run.Child("Panel4")->height(), 470);
        QCOMPARE(splitter->y(), 470);
        // Dragged far up, it stops where the search settings would be hidden.
        QTest::mousePress(splitter, Qt::LeftButton, {}, QPoint(10, 1));
        QTest::mouseMove(splitter, QPoint(10, -1000));
        QTest::mouseRelease(splitter, Qt::LeftButton, {}, QPoint(10, 1));
        QCOMPARE(run.Child("Panel4")->height(), 180);
        QTest::mouseClick(run.Child<QPushButton>("Button1"), Qt::LeftButton);
        QCOMPARE(run.DatBytes().split('\n').at(6), QByteArray("180\r"));
    }

    void movingTheColumnBarWidensTheListAndIsSaved() {
        FormRun run(kRectangleFile);
        QWidget* bar = run.Child("Splitter2");
        QWidget* column = run.Child("Panel3");
        const int before = column->width();
        // QRect::right() is the last pixel inside the rectangle, hence the + 1: the bar touches
        // the column without a gap.
        QCOMPARE(bar->geometry().right() + 1, column->x());
        QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(1, 10));
        // From x 1 to x -59 is 60 pixels to the left. The column lies to the right of the bar, so
        // it grows by those 60.
        QTest::mouseMove(bar, QPoint(-59, 10));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(-59, 10));
        QCOMPARE(column->width(), before + 60);
        QCOMPARE(run.Child("ListBox1")->width(), before + 60);
        // The narrower preview is drawn anew for its size once the bar rests.
        QTRY_COMPARE(run.View().RepBmp->width, run.Box()->PixelWidth());
        // Dragged far left, the preview keeps its hundred pixels.
        QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(1, 10));
        QTest::mouseMove(bar, QPoint(-5000, 10));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(-5000, 10));
        QCOMPARE(run.Child("PaintBox1")->width(), 100);
        // The limit depends on the window's width, so it is read from the widget instead of being
        // written here as a number.
        const int widest = column->width();
        QTest::mouseClick(run.Child<QPushButton>("Button1"), Qt::LeftButton);
        QCOMPARE(run.DatBytes().split('\n').at(14), QByteArray::number(widest) + "\r");
    }

    void aDamagedFileOpensWithDefaultsAndOkWritesSaneValues() {
        // A grid of -5, a panel of 100000, a column wider than any screen.
        FormRun run(kRectangleFile, Settings({"60", "70", "900", "650", "7", "-5", "100000", "0.1", "1", "0", "0", "0",
                                              "0", "1", "99999", "1"}));
        QCOMPARE(run.Child("Panel4")->height(), 440);
        QVERIFY(run.Child("Memo1")->height() > 0);
        QCOMPARE(run.View().grd, 0);
        QCOMPARE(run.View().grdn, 10.0);
        QVERIFY(run.Child("PaintBox1")->width() >= 100);
        QTest::mouseClick(run.Child<QPushButton>("Button1"), Qt::LeftButton);
        const QList<QByteArray> lines = run.DatBytes().mid(3).split('\n');
        QCOMPARE(lines.at(4), QByteArray("0\r"));
        QCOMPARE(lines.at(5), QByteArray("10\r"));
        QCOMPARE(lines.at(6), QByteArray("440\r"));
        // Only a bound is checked: the column must come out narrower than the 900 pixels of the
        // saved window.
        QVERIFY(lines.at(14).trimmed().toInt() < 900);
    }

    void aSavedSizeBelowTheMinimumOpensAtTheMinimum() {
        FormRun run(kRectangleFile, Settings({"60", "70", "320", "320"}));
        QCOMPARE(run.Form().minimumSize(), QSize(kMinClientWidth, kMinClientHeight));
        QCOMPARE(run.Form().width(), kMinClientWidth);
        run.Form().resize(50, 50);
        QCOMPARE(run.Form().size(), run.Form().minimumSize());
        // The settings, a few rows of the list, both status lines and OK still show.
        QVERIFY(run.Child("ListBox1")->height() >= kMinListHeight);
        const QWidget* ok = run.Child("Button1");
        // Button1's lower edge is converted to the form's coordinates, since the button's own
        // position counts from its direct parent.
        QVERIFY(ok->mapTo(&run.Form(), QPoint(0, ok->height())).y() <= run.Form().height());
        QVERIFY(run.Child("PaintBox1")->width() >= kMinPreviewWidth);
    }

    void twoIndicatedPointsSwitchTheGridOnAtTheFirst() {
        // The points go in ahead of the layer group line, in a copy because the constant is
        // shared. The grid origin must be hp1 (30, 20), not hp2 (60, 20).
        FormRun run(QByteArray(kRectangleFile).replace("lg0", "hp1 30 20\r\nhp2 60 20\r\nlg0"));
        QCOMPARE(run.View().grd, 1);
        QCOMPARE(run.View().grdx, 30.0);
        QCOMPARE(run.View().grdy, 20.0);
        QTest::mouseClick(run.Child<QPushButton>("Button1"), Qt::LeftButton);
        QCOMPARE(run.DatBytes().split('\n').at(4), QByteArray("1\r"));
    }
};

}  // namespace tolva

// Supplies main() with a QApplication. As the Q_OBJECT class is declared in a .cpp, moc's output
// has to be included below it, or the program does not link.
QTEST_MAIN(tolva::FormSettingsTest)
#include "form_settings_test.moc"

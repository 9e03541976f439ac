/*
 * Opens the real window on a small drawing and checks how it looks at rest: where the controls
 * sit, what they say, their colours and fonts, and the order in which Tab visits them. A test that
 * needs the window builds its own FormRun, which shows it and waits for the first paint, so no
 * test sees sizes or texts left by another. Controls are found by object name, and a name that is
 * not there ends the whole program through qFatal. A slot ending in _data fills the table that Qt
 * Test then feeds, row by row, to the slot of the same name without that ending.
 */
#include <QAbstractItemView>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTest>

#include "form_run.h"
#include "ui/column_layout.h"
#include "ui/help_text.h"
#include "ui/qt/window_font.h"

namespace tolva {

namespace {

// The cast to QAbstractButton covers push buttons and check boxes alike. A widget that is neither
// button nor label gives a null string, which compares equal to an empty one, so the rows for
// Edit1 and Edit2 pass the caption check whatever the edits hold.
QString Text(const QWidget* w) {
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    return {};
}

}  // namespace

class FormLayoutTest : public QObject {
    Q_OBJECT

private slots:
    // The column names and types here must match the QFETCH lines of the test, which look them up
    // at run time.
    void controlsHaveTheirNamesPlacesAndCaptions_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("caption");
        // The control's name serves twice, as the tag shown when a row fails and as the key for
        // finding the widget.
        const auto row = [](const char* name, const char* kind, QRect place, const char16_t* caption) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(kind) << place
                                << QString::fromUtf16(caption);
        };
        // A place is x, y, width and height, measured from the parent's corner as geometry() gives
        // it. Captions keep their ampersand, because text() returns it along with the rest. It
        // marks the Alt key of the button, so "検索(&S)" answers to Alt+S.
        row("Button1", "QPushButton", {4, 4, 85, 35}, u"ＯＫ (&Y)");
        row("Button2", "QPushButton", {100, 4, 130, 35}, u"キャンセル (&N)");
        row("Label1", "QLabel", {8, 8, 60, 16}, u"最小距離");
        row("Label2", "QLabel", {8, 32, 60, 16}, u"最大距離");
        row("Edit1", "QLineEdit", {75, 4, 70, 24}, u"");
        // The places leave gaps across a line: Label1 ends at 8 + 60 = 68, Edit1 runs from 75 to
        // 145 and Label3 starts at 152.
        row("Edit2", "QLineEdit", {75, 28, 70, 24}, u"");
        row("Label3", "QLabel", {152, 8, 52, 16}, u"図寸mm");
        row("Label4", "QLabel", {152, 32, 52, 16}, u"図寸mm");
        row("CheckBox1", "QCheckBox", {4, 58, 161, 17}, u"同一グループレイヤ");
        row("CheckBox2", "QCheckBox", {4, 76, 97, 17}, u"同一レイヤ");
        row("CheckBox3", "QCheckBox", {4, 96, 97, 17}, u"同一線色");
        row("CheckBox4", "QCheckBox", {4, 116, 97, 17}, u"同一線種");
        row("CheckBoxB", "QCheckBox", {4, 136, 121, 17}, u"マークを付ける");
        row("CheckBoxO", "QCheckBox", {4, 156, 161, 17}, u"開いた端点だけ");
        row("Button3", "QPushButton", {124, 116, 85, 37}, u"検索(&S)");
    }

    void controlsHaveTheirNamesPlacesAndCaptions() {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QRect, place);
        QFETCH(QString, caption);
        FormRun run(kRectangleFile);
        QWidget* w = run.Child(name.toLatin1().constData());
        // inherits() also accepts a subclass, so a control may be of a class derived from the Qt
        // one named in the table.
        QVERIFY(w->inherits(kind.toLatin1().constData()));
        QCOMPARE(w->geometry(), place);
        QCOMPARE(Text(w), caption);
    }

    void panelsDockAsTheHostPlacesThem() {
        FormRun run(kRectangleFile);
        // The expected places are worked out from the window's present size. At a height of 640,
        // Panel2 starts at 599, LabelM at 583, and the area above them is 583 pixels high.
        const int w = run.Form().width();
        const int h = run.Form().height();
        QCOMPARE(run.Child("Panel2")->geometry(), QRect(0, h - 41, w, 41));
        QCOMPARE(run.Child("Panel1")->geometry(), QRect(0, 0, w, h - 41));
        QCOMPARE(run.Child("LabelM")->geometry(), QRect(0, h - 41 - 16, w, 16));
        // The column as wide as the closing run's longest line needs.
        const int c = run.Child("Panel3")->width();
        QVERIFY(c >= 218);
        // The text is measured in the list's own font, so the width asked for follows whichever
        // face is installed.
        QVERIFY(c >= run.Child("ListBox1")
                             ->fontMetrics()
                             .horizontalAdvance(QString::fromStdU16String(std::u16string(kWidestGapSample))) +
                         20);
        QCOMPARE(run.Child("Panel3")->geometry(), QRect(w - c, 0, c, h - 41 - 16));
        // Across the window the three parts add up without a gap: the paint box takes w - c - 4,
        // the splitter 4 and the column c.
        QCOMPARE(run.Child("Splitter2")->geometry(), QRect(w - c - 4, 0, 4, h - 41 - 16));
        QCOMPARE(run.Child("PaintBox1")->geometry(), QRect(0, 0, w - c - 4, h - 41 - 16));
        const int column = h - 41 - 16;
        // From here on the places count from the column's own corner, hence x is 0 again.
        // Downwards, 440 for Panel4, 3 for the splitter, the memo and 16 for LabelN fill the
        // column: at 583 pixels the memo gets 583 - 16 - 443 = 124. Panel4's 440 is in turn 180
        // for Panel5 and 260 for the list.
        QCOMPARE(run.Child("LabelN")->geometry(), QRect(0, column - 16, c, 16));
        QCOMPARE(run.Child("Panel4")->geometry(), QRect(0, 0, c, 440));
        QCOMPARE(run.Child("Splitter1")->geometry(), QRect(0, 440, c, 3));
        QCOMPARE(run.Child("Memo1")->geometry(), QRect(0, 443, c, column - 16 - 443));
        QCOMPARE(run.Child("Panel5")->geometry(), QRect(0, 0, c, 180));
        QCOMPARE(run.Child("ListBox1")->geometry(), QRect(0, 180, c, 260));
        QCOMPARE(run.Child("Splitter1")->cursor().shape(), Qt::SizeVerCursor);
        QCOMPARE(run.Child("Splitter2")->cursor().shape(), Qt::SizeHorCursor);
    }

    void inATallWindowTheListTakesWhatTheHelpDoesNotNeed() {
        FormRun run(kRectangleFile);
        run.Form().resize(run.Form().width(), 1300);
        auto* memo = run.Child<QPlainTextEdit>("Memo1");
        // The list starts at 260 pixels, so more than 280 shows that it has grown. The check is
        // retried while events run, as the new layout need not be there when resize() returns.
        QTRY_VERIFY(run.Child("ListBox1")->height() > 280);
        // Every line of the help shows, and not much more than that.
        QCOMPARE(memo->verticalScrollBar()->maximum(), 0);
        // A scroll bar maximum of 0 only proves the memo is high enough. This bound of 22 lines
        // and 60 pixels keeps it from taking room the list should get.
        QVERIFY(memo->height() < 22 * memo->fontMetrics().lineSpacing() + 60);
        // Back to its height, the list is as high as chosen.
        run.Form().resize(run.Form().width(), 640);
        QTRY_COMPARE(run.Child("Panel4")->height(), 440);
    }

    void windowLooksAsTheHostDrawsIt() {
        FormRun run(kRectangleFile);
        QCOMPARE(run.Form().windowTitle(), QStringLiteral("Tolva－隙間探し"));
        const QColor moneyGreen(0xC0, 0xDC, 0xC0);
        for (const char* name : {"Form1", "Panel1", "Panel2"}) {
            // findChild looks only at descendants, so the form itself cannot be fetched through
            // Child and is taken directly.
            QWidget* w = name == QLatin1String("Form1") ? &run.Form() : run.Child(name);
            QCOMPARE(w->palette().color(QPalette::Window), moneyGreen);
        }
        QCOMPARE(run.Child("Panel5")->palette().color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(run.Child("Memo1")->palette().color(QPalette::Base), QColor(0xBB, 0xEB, 0xF4));
        // Tahoma where it is installed, its cell 13 pixels high; the kana and
        // kanji from the Japanese fonts.
        const QFont font = run.Form().font();
        // QFontInfo tells the face really in use, not the one asked for. Without the test for the
        // family, a machine lacking Tahoma would fail on its substitute.
        if (QFontDatabase::hasFamily(QStringLiteral("Tahoma"))) {
            QCOMPARE(QFontInfo(font).family(), QStringLiteral("Tahoma"));
        }
        QVERIFY(QFontMetrics(font).inFontUcs4(U'隙'));
        QVERIFY(QFontMetrics(font).inFontUcs4(U'マ'));
        QVERIFY(run.Child<QPushButton>("Button1")->isDefault());
        // Button2 has a place and a caption in the table above, yet stays hidden in this mode.
        QVERIFY(!run.Child("Button2")->isVisible());
        QCOMPARE(run.Child<QLabel>("LabelM")->text(), QString());
        QCOMPARE(run.Child<QLabel>("LabelN")->text(), QString());
        // Before a search the list has no rows at all, not even the "Report:" heading.
        QCOMPARE(run.Child<QAbstractItemView>("ListBox1")->model()->rowCount(), 0);
    }

    void theFontCellIsThirteenPixelsOnAnyFace_data() {
        QTest::addColumn<QString>("face");
        QTest::newRow("the window's own") << QString();
        for (const char* face : {"Tahoma", "DejaVu Sans", "IPAPGothic", "Noto Sans CJK JP"}) {
            // A face that is not installed gets no row, since Qt would quietly measure a
            // substitute under its name. The first row is added in any case, so the table is never
            // empty.
            if (QFontDatabase::hasFamily(QString::fromLatin1(face))) {
                QTest::newRow(face) << QString::fromLatin1(face);
            }
        }
    }

    void theFontCellIsThirteenPixelsOnAnyFace() {
        QFETCH(QString, face);
        const QFont font = face.isEmpty() ? WindowFont() : WindowFontOn(face);
        QVERIFY(QFontMetrics(font).height() <= 13);
        // Together with the check above, this pins the largest size that fits: the chosen size
        // stays within 13 pixels and one pixel more goes over. It relies on the font being set in
        // pixels, as pixelSize() is -1 for one set in points.
        QFont larger = font;
        larger.setPixelSize(font.pixelSize() + 1);
        QVERIFY(QFontMetrics(larger).height() > 13);
        // Figures no wider than Tahoma's at that cell, 5.88 pixels.
        QVERIFY(QFontMetricsF(font).horizontalAdvance(QStringLiteral("0000000000")) <= 58.8);
        QVERIFY(QFontMetrics(font).inFontUcs4(U'隙'));
    }

    void everyTextFitsItsControl() {
        FormRun run(kRectangleFile);
        for (const char* name : {"Edit1", "Edit2"}) {
            auto* edit = run.Child<QLineEdit>(name);
            // QLineEdit keeps initStyleOption() protected, so the option is filled by hand. Its
            // lineWidth starts at 0, and without the style's frame width the room for the text
            // would come out too large.
            QStyleOptionFrame option;
            option.initFrom(edit);
            option.rect = edit->rect();
            option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
            // The edit keeps two pixels clear on either side of its text.
            const QRect room = edit->style()
                                   ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                                   .marginsRemoved(edit->textMargins())
                                   .adjusted(2, 0, -2, 0);
            const QFontMetrics metrics(edit->font());
            QVERIFY2(metrics.horizontalAdvance(edit->text()) <= room.width(), name);
            QVERIFY2(metrics.height() <= room.height(), name);
        }
        // Fixes which text the loop has just measured: ten characters in an edit 70 pixels wide.
        QCOMPARE(run.Child<QLineEdit>("Edit1")->text(), QStringLiteral("0.00000001"));
        for (const char* name : {"Label1", "Label2", "Label3", "Label4", "CheckBox1", "CheckBox2", "CheckBox3",
                                 "CheckBox4", "CheckBoxB", "CheckBoxO", "Button1", "Button3"}) {
            QWidget* w = run.Child(name);
            // The ampersand is not drawn as a character, so it must not count towards the width.
            const QString text = Text(w).remove(QLatin1Char('&'));
            const QFontMetrics metrics(w->font());
            int room = w->width();
            // The tick square takes part of a check box's width, so only the part the style leaves
            // for the label counts as room.
            if (auto* box = qobject_cast<QCheckBox*>(w)) {
                QStyleOptionButton option;
                option.initFrom(box);
                room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box).width();
            }
            QVERIFY2(metrics.horizontalAdvance(text) <= room, name);
            QVERIFY2(metrics.height() <= w->height(), name);
        }
    }

    void theHelpMemoIsReadOnlyAndHoldsTheTwentyTwoLines() {
        FormRun run(kRectangleFile);
        auto* memo = run.Child<QPlainTextEdit>("Memo1");
        QVERIFY(memo->isReadOnly());
        // Focus by click only keeps the memo out of the Tab order, while its text can still be
        // selected.
        QCOMPARE(memo->focusPolicy(), Qt::ClickFocus);
        QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        const QStringList lines = memo->toPlainText().split(QLatin1Char('\n'));
        // split() keeps empty parts, so the blank line at index 12 counts, and a line break after
        // the last line would make 23.
        QCOMPARE(lines.size(), 22);
        QCOMPARE(lines.at(0), QStringLiteral("◇隙間の最小距離・"));
        QCOMPARE(lines.at(1), QStringLiteral("　最大距離、各種条件"));
        QCOMPARE(lines.at(12), QString());
        QCOMPARE(lines.at(18), QStringLiteral("　Jw_cadのインストール・"));
        QCOMPARE(lines.at(21), QStringLiteral("　場合があります。"));
    }

    void tabWalksTheSettingsInOrder() {
        FormRun run(kRectangleFile);
        const char* const order[] = {"Edit1",     "Edit2",     "CheckBox1", "CheckBox2", "CheckBox3",
                                     "CheckBox4", "CheckBoxB", "CheckBoxO", "Button3"};
        QWidget* w = run.Child(order[0]);
        // The first round checks the starting widget itself, and the later ones whatever the step
        // below has reached. The step after Button3 is taken but not checked.
        for (const char* next : order) {
            QCOMPARE(w->objectName(), QString::fromLatin1(next));
            w = w->nextInFocusChain();
            // The focus chain also holds widgets that Tab passes over, such as panels or the
            // hidden Button2, so they are skipped here. The chain is a ring, so this loop ends at
            // the latest on a settings control it has already visited.
            while (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible()) {
                w = w->nextInFocusChain();
            }
        }
    }
};

}  // namespace tolva

// Supplies main() with a QApplication, which widgets need before they are built. The class is
// declared in a source file, so its moc output has to be included below it.
QTEST_MAIN(tolva::FormLayoutTest)
#include "form_layout_test.moc"

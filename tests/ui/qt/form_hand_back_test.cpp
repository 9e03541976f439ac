#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "form_run.h"
#include "ui/hand_back_mode.h"
#include "util/scoped_env.h"

namespace tolva {

namespace {

// Layer group 0 at 1:100 in real-size coordinates: two collinear segments
// 0.5 drawing millimetres apart, and a third far off that touches nothing.
const QByteArray kGapFile =
    "hs 100 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\nlg0\r\nly0\r\nlc2\r\nlt1\r\n"
    "0 0 1000 0\r\n1050 0 2000 0\r\n0 1000 2000 1000\r\n";
// The same with a block in the selection, which the command language can
// only hand back as a point and a name.
const QByteArray kBlockFile = kGapFile + "BL 500 500 \"door\r\n";

QStringList Lines(QAbstractItemView* list) {
    QStringList lines;
    for (int i = 0; i < list->model()->rowCount(); ++i) {
        lines << list->model()->index(i, 0).data().toString();
    }
    return lines;
}

void Search(FormRun& run) {
    // The gap of 50 in real size is 50 / 100 = 0.5 mm on the drawing, which lies between these two
    // values.
    run.Child<QLineEdit>("Edit1")->setText(QStringLiteral("0.1"));
    run.Child<QLineEdit>("Edit2")->setText(QStringLiteral("1"));
    QTest::mouseClick(run.Child<QPushButton>("Button3"), Qt::LeftButton);
}

// Clicks a button. A message box that the click opens is read and
// dismissed as the user would; its text is returned (empty when there was
// none).
QString Press(FormRun& run, const char* button) {
    QString message;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            message = box->text();
            box->accept();
        }
    });
    poll.start(20);
    QTest::mouseClick(run.Child<QPushButton>(button), Qt::LeftButton);
    return message;
}

QString PressOk(FormRun& run) { return Press(run, "Button1"); }

// The search with the limits of Search, dismissing what it says.
QString SearchSaying(FormRun& run) {
    run.Child<QLineEdit>("Edit1")->setText(QStringLiteral("0.1"));
    run.Child<QLineEdit>("Edit2")->setText(QStringLiteral("1"));
    return Press(run, "Button3");
}

}  // namespace

class FormHandBackTest : public QObject {
    Q_OBJECT

private slots:
    void searchThenOkRewritesTheHostsFile_data() {
        QTest::addColumn<int>("modeNumber");
        QTest::newRow("mark") << static_cast<int>(HandBackMode::MarkGaps);
        QTest::newRow("close") << static_cast<int>(HandBackMode::CloseGaps);
    }
    void searchThenOkRewritesTheHostsFile() {
        QFETCH(int, modeNumber);
        const auto mode = static_cast<HandBackMode>(modeNumber);
        FormRun run(kGapFile, {}, mode);
        QCOMPARE(run.Form().windowTitle(), QString::fromStdU16String(FormCaptionOf(mode)));
        Search(run);
        const QStringList lines = Lines(run.Child<QAbstractItemView>("ListBox1"));
        if (mode == HandBackMode::CloseGaps) {
            QCOMPARE(lines, QStringList({QStringLiteral("Report:"), QStringLiteral("　該当数：1"),
                                         QStringLiteral("　閉じる：1　開いたまま：0"),
                                         QStringLiteral("　1: X 10.25 Y 0 隙間 0.5 閉じる")}));
        } else {
            QCOMPARE(lines, QStringList({QStringLiteral("Report:"), QStringLiteral("　該当数：1"),
                                         QStringLiteral("　1: X 10.25 Y 0 隙間 0.5")}));
        }

        QCOMPARE(PressOk(run), QString());
        QVERIFY(!run.Form().isVisible());
        const QByteArray written = run.TempBytes();
        QVERIFY2(written != kGapFile, "the host's file is as it was");
        // Closing erases the selection and draws it again; marking erases nothing.
        QCOMPARE(written.startsWith("hd\r\n"), mode == HandBackMode::CloseGaps);
        QVERIFY(!written.contains("\r\nhd\r\n"));
        QCOMPARE(run.DatBytes().count("\r\n"), 16);
    }

    // Qt Test looks for the rows under the test's name with _data added, so this passes the shared
    // ones on.
    void theCloseBoxLeavesTheHostsFileAsItWas_data() { searchThenOkRewritesTheHostsFile_data(); }
    void theCloseBoxLeavesTheHostsFileAsItWas() {
        QFETCH(int, modeNumber);
        const auto mode = static_cast<HandBackMode>(modeNumber);
        FormRun run(kGapFile, {}, mode);
        Search(run);
        // Closed after the search, when there is a result that could have been written, so the
        // checks show that only OK hands anything back.
        run.Form().close();
        QCOMPARE(run.TempBytes(), kGapFile);
        QVERIFY(!run.DatExists());
    }

    void aBlockInTheSelectionRefusesClosingButNotMarking_data() { searchThenOkRewritesTheHostsFile_data(); }
    void aBlockInTheSelectionRefusesClosingButNotMarking() {
        QFETCH(int, modeNumber);
        const auto mode = static_cast<HandBackMode>(modeNumber);
        FormRun run(kBlockFile, {}, mode);
        Search(run);
        // Closing says so right after the search, before OK, and OK says
        // it will only save the settings.
        const bool closing = mode == HandBackMode::CloseGaps;
        auto* list = run.Child<QAbstractItemView>("ListBox1");
        bool early = false;
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            early = early || list->model()->index(row, 0).data().toString().startsWith(
                                 QStringLiteral("　ＯＫでは隙間を閉じません"));
        }
        QCOMPARE(early, closing);
        const QString okCaption = run.Child<QPushButton>("Button1")->text();
        QCOMPARE(okCaption.contains(QStringLiteral("設定の保存だけ")), closing);
        QVERIFY(run.Child<QPushButton>("Button1")->fontMetrics().horizontalAdvance(okCaption) <
                run.Child<QPushButton>("Button1")->width());
        const QString message = PressOk(run);
        QVERIFY(!run.Form().isVisible());
        QCOMPARE(run.DatBytes().count("\r\n"), 16);
        if (mode == HandBackMode::CloseGaps) {
            QVERIFY2(!message.isEmpty(), "no message says why nothing was written");
            // Its lines break between sentences only.
            for (const QString& line : message.split(QLatin1Char('\n'))) {
                QVERIFY2(line.endsWith(QStringLiteral("。")), qPrintable(line));
            }
            QCOMPARE(run.TempBytes(), kBlockFile);
        } else {
            QCOMPARE(message, QString());
            QVERIFY(run.TempBytes() != kBlockFile);
        }
    }

    // The fault table of OK: each fault is said in Japanese and leaves the
    // host's file byte for byte as it was.
    void aReadOnlyHostFileIsRefusedAndLeftAsItWas_data() { searchThenOkRewritesTheHostsFile_data(); }
    void aReadOnlyHostFileIsRefusedAndLeftAsItWas() {
        QFETCH(int, modeNumber);
        FormRun run(kGapFile, {}, static_cast<HandBackMode>(modeNumber));
        QVERIFY(QFile::setPermissions(run.TempPath(), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        Search(run);
        const QString message = PressOk(run);
        QCOMPARE(message, QStringLiteral("JWC_TEMP.TXT に書き込めなかった（書き込みの権限がありません）ため、"
                                         "図面は変更していません。"));
        QVERIFY(!run.Form().isVisible());
        QCOMPARE(run.TempBytes(), kGapFile);
        QCOMPARE(QFile::permissions(run.TempPath()) & QFileDevice::WriteOwner, QFileDevice::Permissions());
    }

    void aHostFileChangedAfterTheReadIsRefused_data() { searchThenOkRewritesTheHostsFile_data(); }
    void aHostFileChangedAfterTheReadIsRefused() {
        QFETCH(int, modeNumber);
        FormRun run(kGapFile + "ci 0 500 10\r\n", {}, static_cast<HandBackMode>(modeNumber));
        Search(run);
        // The circle's radius, not a segment.
        const QByteArray changed = kGapFile + "ci 0 500 11\r\n";
        run.WriteTemp(changed);
        const QString message = PressOk(run);
        QVERIFY2(message.contains(QStringLiteral("変わっていた")), qPrintable(message));
        QCOMPARE(run.TempBytes(), changed);
    }

    // Out of memory in the search or its plan: said, the window stays, the
    // run is as before the search and OK hands nothing back.
    void outOfMemoryInTheSearchIsSaidAndTheWindowStays_data() {
        QTest::addColumn<int>("modeNumber");
        QTest::addColumn<QByteArray>("step");
        QTest::newRow("mark, search") << static_cast<int>(HandBackMode::MarkGaps) << QByteArray("search");
        QTest::newRow("close, search") << static_cast<int>(HandBackMode::CloseGaps) << QByteArray("search");
        QTest::newRow("close, plan") << static_cast<int>(HandBackMode::CloseGaps) << QByteArray("plan");
    }
    void outOfMemoryInTheSearchIsSaidAndTheWindowStays() {
        QFETCH(int, modeNumber);
        QFETCH(QByteArray, step);
        FormRun run(kGapFile, {}, static_cast<HandBackMode>(modeNumber));
        {
            const ScopedEnv shortage("TOLVA_OUT_OF_MEMORY_AT", step.constData());
            QCOMPARE(SearchSaying(run), QStringLiteral("メモリが足りないため、検索を最後まで行えませんでした。"
                                                       "図面は変更していません。"));
        }
        QVERIFY(run.Form().isVisible());
        QCOMPARE(Lines(run.Child<QAbstractItemView>("ListBox1")), QStringList());
        QCOMPARE(PressOk(run), QString());
        QVERIFY(!run.Form().isVisible());
        QCOMPARE(run.TempBytes(), kGapFile);
    }

    // Out of memory in the write: said, the host's file untouched, the
    // window stays, and OK once memory is there again writes.
    void outOfMemoryInTheWriteIsSaidAndOkMayBeTriedAgain_data() { searchThenOkRewritesTheHostsFile_data(); }
    void outOfMemoryInTheWriteIsSaidAndOkMayBeTriedAgain() {
        QFETCH(int, modeNumber);
        FormRun run(kGapFile, {}, static_cast<HandBackMode>(modeNumber));
        Search(run);
        {
            const ScopedEnv shortage("TOLVA_OUT_OF_MEMORY_AT", "write");
            QCOMPARE(PressOk(run), QStringLiteral("メモリが足りないため、図面は変更していません。"));
        }
        QVERIFY(run.Form().isVisible());
        QCOMPARE(run.TempBytes(), kGapFile);
        QVERIFY(!run.DatExists());
        QCOMPARE(PressOk(run), QString());
        QVERIFY(!run.Form().isVisible());
        QVERIFY(run.TempBytes() != kGapFile);
    }
};

}  // namespace tolva

QTEST_MAIN(tolva::FormHandBackTest)
#include "form_hand_back_test.moc"

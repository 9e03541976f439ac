/*
 * Plays the events of one run of the window against fake widgets and checks what reaches the
 * controls, the settings file and the host's file. Show writes both input files into a temporary
 * folder, builds the logic and takes it through FormCreate and FormShow. A test then edits the
 * fake's fields as a user would, clicks, and reads back the fields or the files. Closing runs
 * through the fake into FormClose, so when a button's click returns the run may already be over
 * and its model released. The view variables and the Escape probe outlive a Form1Logic, so the
 * fixture resets them around each test.
 */
#include "ui/form1_logic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "gfx/recording_canvas.h"
#include "gfx/view_state.h"
#include "ui/column_layout.h"
#include "util/platform.h"
#include "util/temp_dir.h"

namespace tolva {
namespace {

// The UTF-8 byte order mark. The saved settings are expected to begin with it, and the settings
// handed in carry it too.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Widgets that keep what they are given; closing the window runs FormClose
// as every shell does.
struct FakeWidgets : Form1Widgets {
    RecordingCanvas canvas;
    // Empty until the logic fills it. EditText and Ticked read with at(), which throws for a
    // control never set, so reading a control before FormShow has filled it fails the test.
    std::map<EditId, std::u16string> edits;
    std::map<BoxId, bool> boxes;
    WindowPlace place;
    std::vector<WindowPlace> workAreas{{0, 0, 1920, 1080}};
    double scale = 1;
    int panel4 = 0;
    int column = 0;
    int room = 1000;
    int columnHeight = 0;
    int helpHeight = 0;
    std::vector<int> timers;
    ControlPlace okButton = PlaceOf("Button1");
    // These start with a line of old text, so an expected empty text or list proves that the logic
    // cleared it and did not merely leave it alone.
    std::vector<std::u16string> status{u"old"}, columnStatus{u"old"}, report{u"old"};
    // Not owned. It must point at the running logic before anything closes the window, because
    // CloseWindow calls through it without a check.
    Form1Logic* logic = nullptr;
    int closes = 0;
    std::vector<std::u16string> messages;

    Canvas& Screen() override { return canvas; }
    int PaintBoxWidth() const override { return 300; }
    int PaintBoxHeight() const override { return 200; }
    // Returns at once: the tests play Escape through the probe, so there is no key to wait for.
    void WaitForEscapeRelease() override {}
    std::u16string EditText(EditId e) const override { return edits.at(e); }
    void SetEditText(EditId e, const std::u16string& text) override { edits[e] = text; }
    bool Ticked(BoxId b) const override { return boxes.at(b); }
    void SetTicked(BoxId b, bool ticked) override { boxes[b] = ticked; }
    WindowPlace Place() const override { return place; }
    void SetPlace(const WindowPlace& p) override { place = p; }
    std::vector<WindowPlace> WorkAreas() const override { return workAreas; }
    double ScreenScale() const override { return scale; }
    int Panel4Height() const override { return panel4; }
    void SetPanel4Height(int h) override { panel4 = h; }
    int ColumnWidth() const override { return column; }
    void SetColumnWidth(int w) override { column = w; }
    int ColumnRoom() const override { return room; }
    int ColumnHeight() const override { return columnHeight; }
    int HelpHeight() const override { return helpHeight; }
    // Seven pixels a unit, as wide as the window's figures at this scale.
    int ListTextWidth(std::u16string_view text) const override {
        // Counts UTF-16 units and rounds to the nearest pixel: three units at scale 1.5 are 31.5
        // pixels and give 32.
        return static_cast<int>(std::lround(static_cast<double>(text.size()) * 7 * scale));
    }
    // Only notes the request. No timer runs, so a test calls ResizeSettled itself when the time is
    // to be up.
    void StartResizeTimer(int ms) override { timers.push_back(ms); }
    void PlaceOkButton(const ControlPlace& place) override { okButton = place; }
    void ShowStatus(const std::u16string& text) override { status = {text}; }
    void ShowColumnStatus(const std::u16string& text) override { columnStatus = {text}; }
    // Copies the rows as text, so the report can still be compared after the list is gone. A null
    // list leaves the report empty, which is how the tests see that the logic let go of it.
    void ShowReport(const GapList* list) override {
        report.clear();
        for (int row = 0; list != nullptr && row < list->RowCount(); ++row) {
            report.push_back(list->Text(row));
        }
    }
    // FormClose runs inside this call, before the button handler that asked for the closing has
    // returned.
    void CloseWindow() override {
        ++closes;
        logic->FormClose();
    }
    void ShowMessage(const std::u16string& text) override { messages.push_back(text); }
};

// One temporary folder and one set of widgets per test. A test that plays several runs assigns a
// new FakeWidgets to the same member, so the address held by a logic stays valid while its
// contents start afresh.
class Form1LogicTest : public testing::Test {
protected:
    void SetUp() override { ResetViewState(); }
    void TearDown() override {
        // A test may end with a probe that still reports Escape, as the last one here does; left
        // in place, it would stop the searches of the tests that follow.
        SetEscProbe({});
        ResetViewState();
    }

    // A run of the window in the temporary folder, shown.
    Form1Logic& Show(std::string_view tempFile, std::string_view settings = {},
                     HandBackMode mode = HandBackMode::ReadOnly) {
        dir.Write("JWC_TEMP.TXT", tempFile);
        // Empty settings write no file, but they do not remove one left by an earlier run in the
        // same test either. Loops that need a first start therefore delete DatPath() beforehand.
        if (!settings.empty()) {
            dir.Write("tolva.dat", settings);
        }
        // The folder is passed with its closing slash. An earlier logic is destroyed only after
        // the new one has been built.
        logic = std::make_unique<Form1Logic>(widgets, dir.path().u16string() + u"/", DatPath().u16string(), mode);
        // Has to come before the events, since the widgets close the window through this pointer.
        widgets.logic = logic.get();
        logic->FormCreate();
        logic->FormShow();
        return *logic;
    }
    std::filesystem::path DatPath() const { return dir.path() / "tolva.dat"; }
    std::filesystem::path TempPath() const { return dir.path() / "JWC_TEMP.TXT"; }
    // A search with the limits 0.1 and 1 (drawing mm), no filters.
    void Search() {
        widgets.edits[EditId::Edit1] = u"0.1";
        widgets.edits[EditId::Edit2] = u"1";
        logic->Button3Click();
    }
    // The same search, stopped with Escape at once.
    void StoppedSearch() {
        // Answers true however often it is asked. It is taken away after the search so that later
        // drawing and searching in the same test run to their end.
        SetEscProbe([] { return true; });
        Search();
        SetEscProbe({});
    }

    TempDir dir;
    FakeWidgets widgets;
    // Declared last and so destroyed first, while the widgets and the folder it works with still
    // exist.
    std::unique_ptr<Form1Logic> logic;
};

// Layer group 0 at 1:100 in real-size coordinates; two segments 0.5 mm (on
// the drawing) apart.
constexpr std::string_view kScaledFile =
    "hs 100 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\nlg0\r\nly0\r\nlc2\r\nlt1\r\n0 0 5000 0\r\n5050 0 9000 0\r\n";

// The settings are read line by line: left, top, width, height, grd, grdn, panel height, the two
// edits, CheckBox1 to CheckBox4, CheckBoxB. The file stops there, before the column width and
// CheckBoxO, so those two show what a short file gives.
TEST_F(Form1LogicTest, ShowingPutsTheSettingsIntoTheControlsAndStartsTheRun) {
    Show(kScaledFile, std::string(kBom) +
                          "60\r\n70\r\n200\r\n410\r\n1\r\n2.5\r\n199\r\n0.5\r\nx\r\n"
                          "1\r\n0\r\nTRUE\r\n0\r\non\r\n");
    // The saved width of 200 is too small and comes out as 320; the height of 410 is kept.
    EXPECT_EQ(widgets.place, (WindowPlace{60, 70, 320, 410}));
    EXPECT_EQ(widgets.panel4, 199);
    // The edits take their text as it stands, even an x that is no number.
    EXPECT_EQ(widgets.edits, (std::map<EditId, std::u16string>{{EditId::Edit1, u"0.5"}, {EditId::Edit2, u"x"}}));
    // TRUE and on count as ticked just as 1 does. CheckBoxO has no line in the file and comes up
    // ticked.
    EXPECT_EQ(widgets.boxes, (std::map<BoxId, bool>{{BoxId::CheckBox1, true},
                                                    {BoxId::CheckBox2, false},
                                                    {BoxId::CheckBox3, true},
                                                    {BoxId::CheckBox4, false},
                                                    {BoxId::CheckBoxB, true},
                                                    {BoxId::CheckBoxO, true}}));
    EXPECT_EQ(widgets.report, std::vector<std::u16string>{});
    EXPECT_EQ(widgets.status, std::vector<std::u16string>{u""});
    EXPECT_EQ(widgets.columnStatus, std::vector<std::u16string>{u""});
    ASSERT_TRUE(logic->preview().JG);
    EXPECT_EQ(logic->preview().JG->EntLineN, 2);
    EXPECT_EQ(logic->preview().grd, 1);
    // The saved 2.5 is in drawing mm; the file's first scale is 100, so it becomes 2.5 * 100 =
    // 250.
    EXPECT_EQ(logic->preview().grdn, 250.0);  // model units at 1:100
    EXPECT_TRUE(logic->preview().FirstDrawFlag);
    EXPECT_FALSE(logic->OKflag);
}

// Builds the logic by hand, because Show would write the JWC_TEMP.TXT that has to be absent here.
TEST_F(Form1LogicTest, WithoutAHandedOverFileTheStatusLineSaysHowTheWindowIsStarted) {
    const struct {
        HandBackMode mode;
        std::u16string status;
    } cases[] = {
        {HandBackMode::ReadOnly, StartFromHostNote()},
        {HandBackMode::MarkGaps, StartFromHostNote()},
        {HandBackMode::CloseGaps, StartFromHostNote()},
    };
    for (const auto& c : cases) {
        widgets = FakeWidgets{};
        logic = std::make_unique<Form1Logic>(widgets, dir.path().u16string() + u"/", DatPath().u16string(), c.mode);
        widgets.logic = logic.get();
        logic->FormCreate();
        logic->FormShow();
        EXPECT_EQ(widgets.status, std::vector<std::u16string>{c.status});
        // The preview says the same on its first picture, all three .BATs named.
        logic->preview().RedrawView();
        // The texts are joined before the search, so it does not matter which drawn line carries
        // which name.
        std::string shown;
        for (const std::string& call : widgets.canvas.CallsOf("TextOut(")) shown += call;
        for (const char* bat : {"隙間探し.BAT", "隙間に印.BAT", "隙間を閉じる.BAT", "JWC_TEMP.TXT がありません"}) {
            EXPECT_NE(shown.find(bat), std::string::npos) << bat;
        }
        // Nothing else changes: the run goes on with an empty drawing.
        ASSERT_TRUE(logic->preview().JG);
        EXPECT_EQ(logic->preview().JG->EntLineN, 0);
        EXPECT_TRUE(widgets.messages.empty());
        logic->FormClose();
    }
}

// Changes the controls after the start, so the saved values can only come from the widgets at the
// time of OK, not from what was loaded.
TEST_F(Form1LogicTest, OkSavesThePlaceThePanelAndTheControlsOnce) {
    Show(kScaledFile);
    widgets.edits[EditId::Edit1] = u"0.1";
    widgets.edits[EditId::Edit2] = u"0.7";
    widgets.boxes[BoxId::CheckBox2] = true;
    widgets.boxes[BoxId::CheckBoxB] = true;
    widgets.place = {-8, 12, 700, 500};
    widgets.panel4 = 270;
    widgets.column = 455;
    logic->Button3Click();
    // The heading, the count and one gap. An assertion that ends the test, since the next line
    // indexes into the report.
    ASSERT_EQ(widgets.report.size(), 3u);
    EXPECT_EQ(widgets.report[1], u"\u3000該当数：1");
    logic->Button1Click();
    EXPECT_EQ(widgets.closes, 1);
    // The list lets go of the marks before the model goes.
    EXPECT_EQ(widgets.report, std::vector<std::u16string>{});
    // Sixteen lines. The 0 and 10 after the height are grd and grdn, which nothing here has set;
    // 270 is the panel, 455 the column width, and the last 1 is CheckBoxO.
    EXPECT_EQ(FileContents(DatPath()), std::string(kBom) +
                                           "-8\r\n12\r\n700\r\n500\r\n0\r\n10\r\n270\r\n"
                                           "0.1\r\n0.7\r\n0\r\n1\r\n0\r\n0\r\n1\r\n455\r\n1\r\n");
    EXPECT_FALSE(logic->preview().JG);
    // A second close (the platform's close after the button's) saves nothing more.
    std::filesystem::remove(DatPath());
    // The file was deleted just before, so a second save would show as a file that exists again.
    logic->FormClose();
    EXPECT_FALSE(std::filesystem::exists(DatPath()));
}

TEST_F(Form1LogicTest, APlaceOffEveryScreenOpensOnTheNearestAndOkSavesWhereTheWindowIs) {
    widgets.workAreas = {{0, 0, 1000, 740}};
    const std::string settings = std::string(kBom) + "5000\r\n4000\r\n480\r\n480\r\n";
    Show(kScaledFile, settings);
    // The window is pushed back until it just fits the work area: 1000 - 480 = 520 from the left
    // and 740 - 480 = 260 from the top.
    EXPECT_EQ(widgets.place, (WindowPlace{520, 260, 480, 480}));
    // Until OK the settings file holds the saved place.
    EXPECT_EQ(FileContents(DatPath()), settings);
    logic->Button1Click();
    EXPECT_TRUE(FileContents(DatPath()).starts_with(std::string(kBom) + "520\r\n260\r\n480\r\n480\r\n"));
}

// Sizes are stored as at 96 DPI and multiplied by the scale on loading: 480 becomes 720, 400
// becomes 600 and the panel's 240 becomes 360. The left edge of -30 lies just outside the work
// area and is still kept.
TEST_F(Form1LogicTest, OnAScreenOfMoreDpiTheSizesGrowAndAreSavedAsAt96) {
    widgets.scale = 1.5;
    Show(kScaledFile, std::string(kBom) + "-30\r\n40\r\n480\r\n400\r\n0\r\n10\r\n240\r\n");
    // Left and top are the screen's own pixels.
    EXPECT_EQ(widgets.place, (WindowPlace{-30, 40, 720, 600}));
    EXPECT_EQ(widgets.panel4, 360);
    // Odd sizes that do not divide evenly: 901 / 1.5 is 600.67 and 301 / 1.5 is 200.67. The
    // expected 601 and 201 show rounding to the nearest, where cutting off would give 600 and 200.
    widgets.place = {-30, 40, 901, 600};
    widgets.panel4 = 301;
    logic->Button1Click();
    EXPECT_TRUE(
        FileContents(DatPath()).starts_with(std::string(kBom) + "-30\r\n40\r\n601\r\n400\r\n0\r\n10\r\n201\r\n"));
}

TEST_F(Form1LogicTest, ClosingOtherwiseSavesNothing) {
    for (const bool cancel : {false, true}) {
        widgets = FakeWidgets{};
        Show(kScaledFile);
        // A changed edit gives the run something that a wrong save would write.
        widgets.edits[EditId::Edit1] = u"7";
        if (cancel) {
            logic->Button2Click();
        } else {
            logic->FormClose();
        }
        EXPECT_FALSE(std::filesystem::exists(DatPath())) << cancel;
        EXPECT_FALSE(logic->preview().JG) << cancel;
    }
}

TEST_F(Form1LogicTest, ResizeKeepsTheOuterSizeOnceTheRunHasStarted) {
    // Neither created nor shown yet. A resize arriving this early must not replace the starting
    // width of 480 with the 900 of the window.
    logic = std::make_unique<Form1Logic>(widgets, u"", u"");
    widgets.place = {0, 0, 900, 800};
    logic->FormResize();
    EXPECT_EQ(logic->Fmw, 480);
    Show(kScaledFile);
    widgets.place = {0, 0, 901, 801};
    logic->FormResize();
    EXPECT_EQ(logic->Fmw, 901);
    EXPECT_EQ(logic->Fmh, 801);
    // The view's width is that of the paint box, 300 in the fake, not the window's 901.
    EXPECT_EQ(ViewPixW, 300);
}

// Counts CR LF pairs, so text after the last pair is not counted and an empty string gives 0. The
// search goes on two bytes further, past the pair just found.
int LineCount(std::string_view bytes) {
    int n = 0;
    for (std::size_t at = bytes.find("\r\n"); at != std::string_view::npos; at = bytes.find("\r\n", at + 2)) ++n;
    return n;
}

// The handed-over file after the run, read as the host reads it back.
std::unique_ptr<TJGdata> ReadBack(const std::filesystem::path& file) {
    // Parses the file into a fresh model, so the tests compare numbers and attributes and do not
    // depend on how the numbers are spelled in the text.
    auto model = std::make_unique<TJGdata>();
    model->OpenTempFile(file.u16string());
    return model;
}

TEST_F(Form1LogicTest, OkAfterASearchMarksTheGapOnTheHostsLayerInItsScale) {
    Show(kScaledFile, {}, HandBackMode::MarkGaps);
    Search();
    logic->Button1Click();
    EXPECT_EQ(widgets.messages, std::vector<std::u16string>{});
    EXPECT_EQ(widgets.closes, 1);
    const std::string written = FileContents(TempPath());
    // Nothing of the selection is erased, nothing of it drawn again: only
    // the circle is new.
    EXPECT_EQ(written.find("hd\r\n"), std::string::npos) << written;
    const auto back = ReadBack(TempPath());
    // The two segments that were handed over are no longer in the file, so it was written anew and
    // not appended to.
    EXPECT_EQ(back->EntLineN, 0) << written;
    ASSERT_EQ(back->EntCircN, 1) << written;
    const TJwwEntCircle& c = back->EntCirc[0];
    // The gap lies between 5000 and 5050 in the file's real-size numbers.
    EXPECT_NEAR(c.cx, 5025.0, 1e-9);
    EXPECT_NEAR(c.cy, 0.0, 1e-9);
    EXPECT_GT(c.cr, 0.0);
    // The group and layer of the file's lg0 and ly0 lines.
    EXPECT_EQ(c.att.LGrp, 0);
    EXPECT_EQ(c.att.Lay, 0);
    EXPECT_EQ(LineCount(FileContents(DatPath())), 16);
}

TEST_F(Form1LogicTest, OkAfterASearchClosesTheGapInTheHostsFile) {
    Show(kScaledFile, {}, HandBackMode::CloseGaps);
    Search();
    logic->Button1Click();
    EXPECT_EQ(widgets.messages, std::vector<std::u16string>{});
    const std::string written = FileContents(TempPath());
    // The host erases the selection first and draws it again from the file.
    EXPECT_EQ(written.substr(0, 4), "hd\r\n") << written;
    const auto back = ReadBack(TempPath());
    ASSERT_EQ(back->EntLineN, 2) << written;
    const TJwwEntLine& a = back->EntLine[0];
    const TJwwEntLine& b = back->EntLine[1];
    // Compared exactly, without a tolerance: a gap is closed only if both ends are the same number
    // after being written and read again. Which of the two ends moved is left open.
    EXPECT_EQ(a.x2, b.x1) << written;
    EXPECT_EQ(a.y2, b.y1) << written;
    // The far ends and the line's attributes stay.
    EXPECT_EQ(a.x1, 0.0);
    EXPECT_EQ(b.x2, 9000.0);
    EXPECT_EQ(b.att.Col, 2);
    EXPECT_EQ(LineCount(FileContents(DatPath())), 16);
}

// Two writing modes with six ways to end each, plus one read-only run: thirteen cases. In none of
// them is there a complete search with a gap, a writing mode and OK all together.
TEST_F(Form1LogicTest, WithNothingToHandBackTheHostsFileStaysByteForByte) {
    // SearchThenStopped is the tricky one: the first search has found a gap, but the stopped one
    // replaces its result, and OK must not hand back the older find.
    enum class Before { Nothing, Search, Stopped, SearchThenStopped, SearchWithoutGap };
    enum class End { CloseBox, Cancel, Ok };
    struct Case {
        HandBackMode mode;
        Before before;
        End end;
    };
    std::vector<Case> cases;
    for (const HandBackMode mode : {HandBackMode::MarkGaps, HandBackMode::CloseGaps}) {
        const std::vector<std::pair<Before, End>> runs = {
            {Before::Search, End::CloseBox}, {Before::Search, End::Cancel},        {Before::Nothing, End::Ok},
            {Before::Stopped, End::Ok},      {Before::SearchThenStopped, End::Ok}, {Before::SearchWithoutGap, End::Ok}};
        for (const auto& [before, end] : runs) cases.push_back({mode, before, end});
    }
    // The default run never writes, whatever was found.
    cases.push_back({HandBackMode::ReadOnly, Before::Search, End::Ok});
    for (const Case& c : cases) {
        const std::string what = "mode " + std::to_string(static_cast<int>(c.mode)) + " before " +
                                 std::to_string(static_cast<int>(c.before)) + " end " +
                                 std::to_string(static_cast<int>(c.end));
        widgets = FakeWidgets{};
        // OK in an earlier round has saved settings. They must go, or the next run would start
        // from them and the line count at the end would see the old file.
        std::filesystem::remove(DatPath());
        Show(kScaledFile, {}, c.mode);
        if (c.before == Before::Search || c.before == Before::SearchThenStopped) Search();
        if (c.before == Before::Stopped || c.before == Before::SearchThenStopped) StoppedSearch();
        if (c.before == Before::SearchWithoutGap) {
            // The gap measures 0.5, just below a lower limit of 0.6, so this search is complete
            // but finds nothing.
            widgets.edits[EditId::Edit1] = u"0.6";
            widgets.edits[EditId::Edit2] = u"1";
            logic->Button3Click();
            EXPECT_EQ(widgets.report[1], u"\u3000該当数：0") << what;
        }
        switch (c.end) {
            case End::CloseBox: logic->FormClose(); break;
            case End::Cancel: logic->Button2Click(); break;
            case End::Ok: logic->Button1Click(); break;
        }
        // Compared as bytes, so that even writing the same drawing again in another form would
        // show.
        EXPECT_EQ(FileContents(TempPath()), kScaledFile) << what;
        EXPECT_EQ(widgets.messages, std::vector<std::u16string>{}) << what;
        // The settings are saved on OK alone, whether or not there was anything to hand back.
        EXPECT_EQ(LineCount(FileContents(DatPath())), c.end == End::Ok ? 16 : 0) << what;
        EXPECT_FALSE(logic->preview().JG) << what;
    }
}

TEST_F(Form1LogicTest, ClosingASelectionWithABlockIsRefusedAndSaysSo) {
    // The same two segments and one gap as before; the added block is the sole reason for a
    // refusal.
    const std::string withBlock = std::string(kScaledFile) + "BL 100 100 \"door\r\n";
    for (const HandBackMode mode : {HandBackMode::MarkGaps, HandBackMode::CloseGaps}) {
        widgets = FakeWidgets{};
        Show(withBlock, {}, mode);
        Search();
        logic->Button1Click();
        EXPECT_EQ(widgets.closes, 1);
        // A refused closing still saves the settings and closes the window.
        EXPECT_EQ(LineCount(FileContents(DatPath())), 16);
        if (mode == HandBackMode::CloseGaps) {
            // Erasing the selection would lose the block: nothing is written,
            // and the message box breaks its lines only between sentences.
            ASSERT_EQ(widgets.messages.size(), 1u);
            EXPECT_FALSE(widgets.messages[0].empty());
            for (std::size_t at = widgets.messages[0].find(u'\n'); at != std::u16string::npos;
                 at = widgets.messages[0].find(u'\n', at + 1)) {
                // The character just before a line break has to be a full stop.
                EXPECT_EQ(widgets.messages[0][at - 1], u'。');
            }
            EXPECT_EQ(FileContents(TempPath()), withBlock);
        } else {
            // Marks erase nothing, so a block is no reason to refuse them.
            EXPECT_EQ(widgets.messages, std::vector<std::u16string>{});
            // The file has changed, so the circle was written in spite of the block.
            EXPECT_NE(FileContents(TempPath()), withBlock);
        }
    }
}

TEST_F(Form1LogicTest, AClosingThatOkWillRefuseIsSaidRightAfterTheSearch) {
    const std::string withBlock = std::string(kScaledFile) + "BL 100 100 \"door\r\n";
    Show(withBlock, {}, HandBackMode::CloseGaps);
    Search();
    // The count, then that OK only saves the settings, then why.
    ASSERT_GE(widgets.report.size(), 6u);
    // The counts look at the gap by itself: it could be closed, although the selection as a whole
    // will be refused.
    EXPECT_EQ(widgets.report[2], u"\u3000閉じる：1\u3000開いたまま：0");
    EXPECT_EQ(widgets.report[3], u"\u3000ＯＫでは隙間を閉じません（設定の保存だけです）：");
    EXPECT_NE(widgets.report[4].find(u"ブロック"), std::u16string::npos);
    EXPECT_EQ(widgets.report.back(), u"\u30001: X 50.25 Y 0 隙間 0.5 閉じる");
    // The button's caption changes along with the report, so the user is told before clicking.
    EXPECT_EQ(widgets.okButton.caption, kButton1SavesOnly.caption);
    // The same selection without the block: OK will close, and says nothing.
    widgets = FakeWidgets{};
    Show(kScaledFile, {}, HandBackMode::CloseGaps);
    Search();
    // Without a refusal the heading, the count, the closing counts and the gap remain.
    EXPECT_EQ(widgets.report.size(), 4u);
    EXPECT_EQ(widgets.okButton.caption, PlaceOf("Button1").caption);
}

TEST_F(Form1LogicTest, TickingTheMarksRedrawsAtOnce) {
    Show(kScaledFile);
    Search();
    for (const bool ticked : {false, true}) {
        // Empties the record, so the checks see only what this one toggle draws.
        widgets.canvas.calls.clear();
        widgets.boxes[BoxId::CheckBoxB] = ticked;
        logic->MarksToggled();
        // The gap's mark is a red ring three pixels wide.
        EXPECT_EQ(widgets.canvas.CallsOf("SetPenWidth(3)").empty(), !ticked) << ticked;
        EXPECT_FALSE(widgets.canvas.CallsOf("Rectangle(").empty()) << "the border, drawn anew";
    }
}

TEST_F(Form1LogicTest, TheChosenGapShowsItsMarkWithTheBoxUnticked) {
    Show(kScaledFile);
    Search();
    widgets.boxes[BoxId::CheckBoxB] = false;
    widgets.canvas.calls.clear();
    // Index 0 is the only gap of this drawing.
    logic->preview().ChooseGap(0);
    // The chosen one, in blue; no red ring of the others (three pixels wide).
    EXPECT_FALSE(widgets.canvas.CallsOf("SetPenColor(ff0000)").empty());
    // Just one pen of that width: the ring of the chosen gap itself.
    EXPECT_TRUE(widgets.canvas.CallsOf("SetPenWidth(3)").size() == 1u);
    logic->preview().ClearGapChoice();
    // The record was not cleared in between. A count still at one means that drawing again without
    // a choice added no blue.
    EXPECT_TRUE(widgets.canvas.CallsOf("SetPenColor(ff0000)").size() == 1u) << "none without a choice";
}

TEST_F(Form1LogicTest, OnceAResizeHasComeToRestThePreviewIsDrawnForItsNewSize) {
    Show(kScaledFile);
    // The first picture is drawn before scale and centre are noted, so the comparison starts from
    // a view that has already been shown.
    logic->preview().RedrawView();
    const double scale = ViewScale;
    const double cx = (ViewX1 + ViewX2) / 2;
    // Drops whatever the start itself has requested, leaving just the two resizes to count.
    widgets.timers.clear();
    widgets.canvas.calls.clear();
    logic->FormResize();
    logic->FormResize();
    // Every resize starts the timer again; nothing is drawn until it has run.
    EXPECT_EQ(widgets.timers, (std::vector<int>{Form1Logic::kResizeSettleMs, Form1Logic::kResizeSettleMs}));
    EXPECT_TRUE(widgets.canvas.calls.empty());
    logic->ResizeSettled();
    EXPECT_FALSE(widgets.canvas.CallsOf("Rectangle(").empty()) << "drawn again for the new size";
    // The scale must stay exactly as it was; the centre is worked out from two bounds and may
    // differ in the last digits.
    EXPECT_EQ(ViewScale, scale);
    EXPECT_DOUBLE_EQ((ViewX1 + ViewX2) / 2, cx);
}

TEST_F(Form1LogicTest, TheColumnStartsWideEnoughForTheLongestLineAndKeepsThePreviewItsMinimum) {
    for (const double scale : {1.0, 1.5}) {
        widgets = FakeWidgets{};
        widgets.scale = scale;
        // The second run of the previous round left its settings behind, and this run needs a
        // start without a saved width.
        std::filesystem::remove(DatPath());
        Show(kScaledFile);
        const int sample = widgets.ListTextWidth(kWidestGapSample);
        // One pixel of slack for rounding, since the text width and the margin around it are
        // scaled separately.
        EXPECT_GE(widgets.column, sample + static_cast<int>(kListChrome * scale) - 1) << scale;
        // A saved width is the user's, at any DPI; the preview keeps its minimum.
        widgets = FakeWidgets{};
        widgets.scale = scale;
        widgets.room = static_cast<int>(600 * scale);
        // The fifteenth line, 300, is the saved column width: 300 pixels at scale 1 and 450 at
        // 1.5.
        Show(kScaledFile,
             std::string(kBom) +
                 "50\r\n50\r\n900\r\n600\r\n0\r\n10\r\n440\r\n0\r\n1\r\n0\r\n0\r\n0\r\n0\r\n1\r\n300\r\n1\r\n");
        EXPECT_EQ(widgets.column, static_cast<int>(300 * scale)) << scale;
        widgets.room = static_cast<int>(350 * scale);
        logic->FormResize();
        // There is no longer room for 300, so the column gives way: it gets what the splitter and
        // the preview's least width leave of 350.
        EXPECT_EQ(widgets.column, static_cast<int>((350 - kColumnSplitterWidth - kMinPreviewWidth) * scale)) << scale;
        // Too little for both; here the column's own least width wins over that of the preview.
        widgets.room = 100;
        logic->FormResize();
        EXPECT_EQ(widgets.column, static_cast<int>(kColumnWidth * scale)) << "never below the table's width";
        // Wide again, the column is as the user left it.
        widgets.room = static_cast<int>(900 * scale);
        logic->FormResize();
        // The squeezed widths in between were not taken for a choice, or the column would have
        // stayed narrow.
        EXPECT_EQ(widgets.column, static_cast<int>(300 * scale)) << scale;
        logic->FormClose();
    }
}

// The list gets the larger of two heights: the one the user chose, and what is left of the column
// once the help, splitter and status line have theirs.
TEST_F(Form1LogicTest, TheListTakesTheHeightTheHelpDoesNotNeed) {
    Show(kScaledFile);
    EXPECT_EQ(widgets.panel4, 440);
    // A tall column: the help gets what it needs, the list the rest.
    widgets.columnHeight = 1000;
    widgets.helpHeight = 350;
    logic->FormResize();
    // This comes to 631, well above the 440 the panel starts with.
    EXPECT_EQ(widgets.panel4, 1000 - 350 - kSplitterHeight - kStatusHeight);
    // Lower again: back to the height chosen.
    widgets.columnHeight = 600;
    logic->FormResize();
    // The rest would now be only 600 - 350 - 19 = 231, so the chosen 440 holds, and the 631 was
    // not remembered as a choice.
    EXPECT_EQ(widgets.panel4, 440);
    // The bar moved: that is the new choice, and what OK saves.
    widgets.panel4 = 500;
    logic->FormResize();
    EXPECT_EQ(widgets.panel4, 500);
    widgets.columnHeight = 1000;
    logic->FormResize();
    // Written as a number: 1000 - 350 - 19, where 19 is the splitter and the status line together.
    // It exceeds the 500 chosen by the user.
    EXPECT_EQ(widgets.panel4, 631);
    logic->Button1Click();
    const std::string saved = FileContents(DatPath());
    // The 500 is saved, not the 631 on screen. The 10 in front of it is the grdn line, which ties
    // the match to the panel's place in the file.
    EXPECT_NE(saved.find("\r\n10\r\n500\r\n"), std::string::npos) << saved;
}

TEST_F(Form1LogicTest, InTheClosingRunTheListSaysWhatOkWillDoWithEachGap) {
    Show(kScaledFile, {}, HandBackMode::CloseGaps);
    Search();
    // The position and size are in drawing mm: 5025 / 100 = 50.25, and the 50 between the ends is
    // 0.5.
    EXPECT_EQ(widgets.report,
              (std::vector<std::u16string>{u"Report:", u"\u3000該当数：1", u"\u3000閉じる：1\u3000開いたまま：0",
                                           u"\u30001: X 50.25 Y 0 隙間 0.5 閉じる"}));
    // A stopped search closes nothing: its list has no such words.
    SetEscProbe([] { return true; });
    logic->Button3Click();
    // Stopped before the first find, so the count is 0 and neither the closing counts nor the
    // earlier search's gap are left in the list.
    EXPECT_EQ(widgets.report,
              (std::vector<std::u16string>{u"Report:", u"\u3000該当数：0", u"\u3000※途中で[ESC]中断しました"}));
}

}  // namespace
}  // namespace tolva

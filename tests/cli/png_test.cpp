#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs tolva-check with the given arguments, both output streams thrown
// away; its exit code.
int RunCheck(const std::string& args) {
    const std::string cmd = std::string("'") + TOLVA_CHECK_EXE + "' " + args + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Data(const char* name) { return std::string("'") + TOLVA_TEST_DATA + "/" + name + "'"; }

// RGB as 0xRRGGBB.
std::uint32_t Rgb(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

constexpr std::uint32_t kPen1 = 0x00C0C0;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kAqua = 0x00FFFF;
constexpr std::uint32_t kBlue = 0x0000FF;

class PngTest : public testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("tolva_png_" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Out(const char* name) const { return (m_dir / name).string(); }

    // Draws file into a new PNG with the further arguments; the picture read back.
    QImage Draw(const char* file, const std::string& args, const char* name = "out.png") {
        return DrawPath(Data(file), args, name);
    }
    QImage DrawSample(const char* file, const std::string& args, const char* name) {
        return DrawPath(std::string("'") + TOLVA_SAMPLES + "/" + file + "'", args, name);
    }
    QImage DrawPath(const std::string& quoted, const std::string& args, const char* name) {
        EXPECT_EQ(RunCheck("--png '" + Out(name) + "' " + args + " " + quoted), 0) << args;
        return QImage(QString::fromStdString(Out(name)));
    }

    // The red pixels at distances lo..hi from pixel (cx, cy).
    static int RedAround(const QImage& image, int cx, int cy, double lo, double hi) {
        int red = 0;
        for (int y = cy - 15; y <= cy + 15; ++y) {
            for (int x = cx - 15; x <= cx + 15; ++x) {
                const double r = std::hypot(x - cx, y - cy);
                if (r >= lo && r <= hi && Rgb(image, x, y) == kRed) ++red;
            }
        }
        return red;
    }

    fs::path m_dir;
};

// The drawing 0..100 × 0..50 fits a 500 × 400 picture at 4.5 pixels per
// millimetre, x = 0 at column 25, y = 0 at row 312.
TEST_F(PngTest, TwoSegmentsLandOnTheirPixels) {
    const QImage image = Draw("two_segments.txt", "--size 500x400");
    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(image.width(), 500);
    ASSERT_EQ(image.height(), 400);
    for (int x = 25; x <= 475; ++x) {
        EXPECT_EQ(Rgb(image, x, 312), kPen1) << x;
        EXPECT_EQ(Rgb(image, x, 87), kPen1) << x;
    }
    EXPECT_NE(Rgb(image, 24, 313), kPen1);
    EXPECT_NE(Rgb(image, 476, 312), kPen1);
    EXPECT_EQ(Rgb(image, 250, 200), 0xFFFFFFu);
    // The border box runs to (499, 399), whose rectangle leaves out its right
    // and bottom edges.
    EXPECT_EQ(Rgb(image, 0, 0), kAqua);
    EXPECT_EQ(Rgb(image, 498, 398), kAqua);
    EXPECT_EQ(Rgb(image, 499, 399), 0xFFFFFFu);
    EXPECT_GT(RedAround(image, 25, 312, 0, 8), 0);  // the origin cross under the segment's start
}

TEST_F(PngTest, DefaultSizeIs800x600) {
    const QImage image = Draw("two_segments.txt", "");
    EXPECT_EQ(image.width(), 800);
    EXPECT_EQ(image.height(), 600);
}

TEST_F(PngTest, SearchMarksAppearAsRedRings) {
    // The gap between 50 and 50.5 on the lower line: its mark is centred on
    // column 251, row 312.
    const QImage plain = Draw("one_gap.txt", "--size 500x400", "plain.png");
    const QImage marked = Draw("one_gap.txt", "--size 500x400 --max 1", "marked.png");
    ASSERT_FALSE(marked.isNull());
    EXPECT_EQ(RedAround(plain, 251, 312, 0, 15), 0);
    // A ring of ten pixels drawn three pixels wide, and a small one on the gap.
    EXPECT_GT(RedAround(marked, 251, 312, 9, 11), 40);
    EXPECT_EQ(RedAround(marked, 251, 312, 4, 7), 0);
    EXPECT_GT(RedAround(marked, 251, 312, 0, 2.5), 0);
}

// The chosen mark of each kind in its close-up, in blue at the picture's
// centre: two rings, a square, a diamond.
TEST_F(PngTest, OpenEndCloseUpsShowTheirKinds) {
    const auto blue = [](const QImage& image, auto where) {
        int n = 0;
        for (int dy = -15; dy <= 15; ++dy) {
            for (int dx = -15; dx <= 15; ++dx) {
                if (where(std::abs(dx), std::abs(dy)) && Rgb(image, 150 + dx, 100 + dy) == kBlue) ++n;
            }
        }
        return n;
    };
    // Square corners, where no ring of ten pixels reaches; diamond tips.
    const auto corners = [](int dx, int dy) { return std::min(dx, dy) >= 9 && std::max(dx, dy) <= 11; };
    const auto tips = [](int dx, int dy) {
        return std::max(dx, dy) >= 12 && std::max(dx, dy) <= 14 && std::min(dx, dy) <= 1;
    };
    const QImage end = DrawSample("open_ends.txt", "--size 300x200 --open-ends --max 1 --gap 1", "end.png");
    const QImage body = DrawSample("open_ends.txt", "--size 300x200 --open-ends --max 1 --gap 2", "body.png");
    const QImage over = DrawSample("open_ends.txt", "--size 300x200 --open-ends --max 1 --gap 3", "over.png");
    ASSERT_FALSE(end.isNull() || body.isNull() || over.isNull());
    EXPECT_LT(blue(end, corners), 3);
    EXPECT_EQ(blue(end, tips), 0);
    EXPECT_GT(blue(body, corners), 10);
    EXPECT_EQ(blue(body, tips), 0);
    EXPECT_GT(blue(over, tips), 4);
    EXPECT_LT(blue(over, corners), 3);
}

TEST_F(PngTest, BadSizesAndUnwritableFiles) {
    struct Case {
        std::string args;
        int code;
    };
    const std::string out = "--png '" + Out("x.png") + "' ";
    const Case cases[] = {
        {out + "--size 0x10", 2},
        {out + "--size 500", 2},
        {out + "--size axb", 2},
        {out + "--size 500x", 2},
        {out + "--size 20000x10", 2},
        {out + "--size -5x10", 2},
        {out + "--size", 2},
        {"--size 500x400", 2},
        {"--png", 2},
        {"--dump " + out, 2},
        {"--png '" + Out("missing/dir/x.png") + "'", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunCheck(c.args + " " + Data("two_segments.txt")), c.code) << c.args;
    }
    EXPECT_FALSE(fs::exists(Out("x.png")));
}

// The gap between 50 and 50.5 on the lower line of one_gap.txt, chosen in a
// 600 × 300 picture: its 0.6 mm circle is 100 pixels across, so 166.7
// pixels per millimetre with the gap's centre on pixel (300, 150). The end
// at 50 falls on column 258, the start at 50.5 on column 342.
TEST_F(PngTest, AGapCloseUpShowsTheEndsAroundTheChosenMark) {
    const QImage image = Draw("one_gap.txt", "--size 600x300 --max 1 --gap 1");
    ASSERT_EQ(image.width(), 600);
    ASSERT_EQ(image.height(), 300);
    for (int x = 1; x <= 240; ++x) EXPECT_EQ(Rgb(image, x, 150), kPen1) << x;
    EXPECT_EQ(Rgb(image, 258, 150), kPen1);
    for (int x = 259; x <= 287; ++x) EXPECT_EQ(Rgb(image, x, 150), 0xFFFFFFu) << x;
    for (int x = 313; x <= 341; ++x) EXPECT_EQ(Rgb(image, x, 150), 0xFFFFFFu) << x;
    EXPECT_EQ(Rgb(image, 342, 150), kPen1);
    for (int x = 360; x <= 598; ++x) EXPECT_EQ(Rgb(image, x, 150), kPen1) << x;
    // Both rings in the chosen colour, none in red.
    const auto around = [&](double lo, double hi, std::uint32_t colour) {
        int n = 0;
        for (int y = 90; y <= 210; ++y) {
            for (int x = 240; x <= 360; ++x) {
                const double r = std::hypot(x - 300, y - 150);
                if (r >= lo && r <= hi && Rgb(image, x, y) == colour) ++n;
            }
        }
        return n;
    };
    EXPECT_GT(around(9, 11, kBlue), 40);
    EXPECT_GT(around(48.5, 51.5, kBlue), 200);
    EXPECT_EQ(around(0, 60, kRed), 0);
}

// Two segments meeting inside a red solid far larger than any close-up: the
// close-up of their gap shows the solid's fill all round it, however narrow
// the gap and so however deep the zoom.
TEST_F(PngTest, AGapCloseUpInsideASolidIsFilled) {
    // Where the second segment starts: gaps of 1, 0.1, 0.01 and 0.00001.
    for (const char* width : {"11", "10.1", "10.01", "10.00001"}) {
        const std::string file = Out("solid.txt");
        std::ofstream(file, std::ios::binary) << "lc10 255\nsl -10 -10 30 -10 30 10 -10 10\nlc1\n0 0 10 0\n"
                                              << width << " 0 20 0\n";
        ASSERT_EQ(RunCheck("--png '" + Out("gap.png") + "' --size 200x150 --max 2 --gap 1 '" + file + "'"), 0) << width;
        const QImage image(QString::fromStdString(Out("gap.png")));
        ASSERT_EQ(image.size(), QSize(200, 150)) << width;
        int red = 0;
        for (int y = 0; y < 150; ++y) {
            for (int x = 0; x < 200; ++x) red += Rgb(image, x, y) == kRed ? 1 : 0;
        }
        EXPECT_GT(red, 200 * 150 * 9 / 10) << width;
        for (const auto& [x, y] : {std::pair{0, 0}, {199, 0}, {0, 149}, {199, 149}}) {
            EXPECT_EQ(Rgb(image, x, y), kRed) << width << " at " << x << "," << y;
        }
    }
}

TEST_F(PngTest, GapNumbersBeyondTheGapsFoundAreRefused) {
    const std::string out = "--png '" + Out("g.png") + "' ";
    struct Case {
        std::string args;
        int code;
    };
    const Case cases[] = {
        {out + "--max 1 --gap 2", 2},  // one gap found
        {out + "--gap 1", 2},          // none at the default limits
        {out + "--gap 0", 2},         {out + "--gap -1", 2}, {out + "--gap x", 2},
        {out + "--gap", 2},           {"--gap 1", 2},  // without --png
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunCheck(c.args + " " + Data("one_gap.txt")), c.code) << c.args;
    }
    EXPECT_FALSE(fs::exists(Out("g.png")));
}

TEST_F(PngTest, CloseUpsOfEveryGapAndTheirTable) {
    const std::string dir = Out("plan/closeups");  // made with the folder above it
    ASSERT_EQ(RunCheck("--closeups '" + dir + "' --size 300x200 '" + TOLVA_SAMPLES + "/floor_plan.txt'"), 0);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"gap-0001.png", "gap-0002.png", "gap-0003.png", "gap-0004.png",
                                               "gap-0005.png", "gaps.csv"}));
    std::ifstream csv(dir + "/gaps.csv", std::ios::binary);
    const std::string table((std::istreambuf_iterator<char>(csv)), std::istreambuf_iterator<char>());
    EXPECT_EQ(table,
              "number,x,y,width\n"
              "1,80.0025,-2,0.005\n"
              "2,2,2.002,0.004\n"
              "3,78,78.003,0.006\n"
              "4,82,2.004,0.008\n"
              "5,400,240.002,0.004\n");
    // Each picture is the one --gap draws.
    const QImage second(QString::fromStdString(dir + "/gap-0002.png"));
    ASSERT_EQ(RunCheck("--png '" + Out("g2.png") + "' --size 300x200 --gap 2 '" + TOLVA_SAMPLES + "/floor_plan.txt'"),
              0);
    EXPECT_EQ(second.size(), QSize(300, 200));
    EXPECT_EQ(second, QImage(QString::fromStdString(Out("g2.png"))));
}

// The names in a folder, in order.
std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(PngTest, CloseUpsReplaceAnEarlierRunsAndRefuseAFolderOfOtherFiles) {
    const fs::path dir = m_dir / "again";
    const std::string plan = std::string(" '") + TOLVA_SAMPLES + "/floor_plan.txt'";
    ASSERT_EQ(RunCheck("--closeups '" + dir.string() + "'" + plan), 0);
    // Fewer gaps the second time: the earlier run's other pictures go.
    ASSERT_EQ(RunCheck("--closeups '" + dir.string() + "' --max 1 " + Data("one_gap.txt")), 0);
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"gap-0001.png", "gaps.csv"}));

    const struct {
        const char* what;
        std::vector<std::string> files;
    } refused[] = {
        {"a file of the user's beside a run's", {"gaps.csv", "gap-0001.png", "notes.txt"}},
        {"a picture its gaps.csv does not list", {"gaps.csv", "gap-0001.png", "gap-0002.png"}},
        {"pictures without a gaps.csv", {"gap-0001.png"}},
    };
    for (const auto& c : refused) {
        const fs::path other = m_dir / "other";
        fs::remove_all(other);
        fs::create_directories(other);
        for (const std::string& name : c.files) {
            std::ofstream(other / name, std::ios::binary)
                << (name == "gaps.csv" ? "number,x,y,width\n1,0,0,1\n" : "mine");
        }
        EXPECT_EQ(RunCheck("--closeups '" + other.string() + "'" + plan), 1) << c.what;
        std::vector<std::string> expected = c.files;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Names(other), expected) << c.what;
        std::ifstream picture(other / "gap-0001.png", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(picture), std::istreambuf_iterator<char>()), "mine")
            << c.what;
    }
}

TEST_F(PngTest, CloseUpsThatFailHalfWayLeaveNothingOfTheirs) {
    // A folder in the way of the third picture.
    const fs::path dir = m_dir / "half";
    fs::create_directories(dir / "gap-0003.png");
    EXPECT_EQ(RunCheck("--closeups '" + dir.string() + "' '" + TOLVA_SAMPLES + "/floor_plan.txt'"), 1);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, (std::vector<std::string>{"gap-0003.png"}));
}

}  // namespace
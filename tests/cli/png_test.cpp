#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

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
        EXPECT_EQ(RunCheck("--png '" + Out(name) + "' " + args + " " + Data(file)), 0) << args;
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

}  // namespace

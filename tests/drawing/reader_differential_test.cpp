// The streaming reader against the reader as first written (the whole file
// decoded, then split and cut): the same model, field by field, for the
// samples, the test data, generated files of every command in every
// encoding and with every line end, files cut at every byte, and random
// bytes, read in pieces of every size.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "drawing/handover_gen.h"
#include "drawing/model.h"
#include "drawing/model_compare.h"
#include "drawing/reference_reader.h"
#include "util/encoding.h"

namespace tolva {
namespace {

constexpr TextEncoding kEncodings[] = {TextEncoding::Legacy, TextEncoding::Utf8, TextEncoding::Utf16LE,
                                       TextEncoding::Utf16BE};

// Reads the bytes both ways, the streaming reader taking `piece` bytes at a
// time, into models that may hold an earlier read already.
::testing::AssertionResult SameRead(TJGdata& got, TJGdata& expected, const std::string& bytes, std::size_t piece) {
    std::istringstream in(bytes);
    const bool ok = got.ReadTempStream(in, piece);
    const bool expectedOk = ReferenceReader::ReadBytes(expected, bytes);
    if (ok != expectedOk)
        return ::testing::AssertionFailure() << "read gives " << ok << ", the reference " << expectedOk;
    const std::string diff = ModelDifference(got, expected);
    if (!diff.empty()) return ::testing::AssertionFailure() << diff << " (piece " << piece << ")";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SameRead(const std::string& bytes, std::size_t piece) {
    TJGdata got, expected;
    return SameRead(got, expected, bytes, piece);
}

std::string Bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::filesystem::path> Drawings() {
    std::vector<std::filesystem::path> files;
    for (const char* dir : {TOLVA_SAMPLES, TOLVA_TEST_DATA}) {
        for (const auto& e : std::filesystem::directory_iterator(dir)) {
            if (e.path().extension() == ".txt") files.push_back(e.path());
        }
    }
    return files;
}

TEST(ReaderDifferential, SamplesAndTestDataFromTheirFiles) {
    const std::vector<std::filesystem::path> files = Drawings();
    ASSERT_GE(files.size(), 4u);
    for (const auto& f : files) {
        SCOPED_TRACE(f.string());
        TJGdata got, expected;
        EXPECT_EQ(got.OpenTempFile(f.u16string()), ReferenceReader::OpenTempFile(expected, f.u16string()));
        EXPECT_GT(got.EntN, 0);
        EXPECT_EQ(ModelDifference(got, expected), "");
        const std::string bytes = Bytes(f);
        for (std::size_t piece : {1, 2, 3, 5, 64, 4096}) EXPECT_TRUE(SameRead(bytes, piece));
    }
}

TEST(ReaderDifferential, SamplesInEveryEncodingAndLineEnd) {
    for (const auto& f : Drawings()) {
        const DecodedText text = DecodeBytes(Bytes(f));
        for (std::u16string_view end : {u"\r\n", u"\n", u"\r"}) {
            std::u16string lines;
            ForEachLine(text.text, [&](std::u16string_view l) {
                lines += l;
                lines += end;
            });
            for (TextEncoding e : kEncodings) {
                SCOPED_TRACE(f.string() + " encoding " + std::to_string(static_cast<int>(e)));
                EXPECT_TRUE(SameRead(gen::HandOverWriter::Encode(lines, e), 7));
            }
        }
    }
}

TEST(ReaderDifferential, GeneratedFilesOfEveryCommand) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        gen::HandOverWriter w(seed);
        const std::u16string text = w.Text(400);
        for (TextEncoding e : kEncodings) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " encoding " + std::to_string(static_cast<int>(e)));
            const std::string bytes = gen::HandOverWriter::Encode(text, e);
            EXPECT_TRUE(SameRead(bytes, 1 + w.Below(300)));
            EXPECT_TRUE(SameRead(bytes, 1 << 18));
        }
    }
}

// A piece may end anywhere: in a CR LF, in a mark, in a multi-byte
// character, between the bytes of a UTF-16 unit. Each cut file is read into
// the same two models, after all the shorter ones (fresh models for each
// would spend the time on their memory).
TEST(ReaderDifferential, FilesCutAtEveryByte) {
    gen::HandOverWriter w(99);
    const std::u16string text = w.Text(30);
    for (TextEncoding e : kEncodings) {
        const std::string bytes = gen::HandOverWriter::Encode(text, e);
        TJGdata got, expected;
        for (std::size_t len = 0; len <= bytes.size(); ++len) {
            SCOPED_TRACE("encoding " + std::to_string(static_cast<int>(e)) + " cut at " + std::to_string(len));
            ASSERT_TRUE(SameRead(got, expected, bytes.substr(0, len), 1 + len % 13));
        }
    }
}

// Bytes the host never writes: broken lead bytes before line ends and NULs,
// marks in the middle, stray control characters, odd UTF-16 lengths.
TEST(ReaderDifferential, RandomBytes) {
    static const std::string kMarks[] = {"", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
    static const std::string kPieces[] = {
        "0",        "1",
        "5.5",      "-",
        ".",        "e",
        " ",        "\t",
        "\r",       "\n",
        "\r\n",     std::string(1, '\0'),
        "\"",       "=",
        "ch",       "ci",
        "sl",       "lc",
        "lg",       "hp",
        "hhp",      "pl",
        "msg",      "file=",
        "\x81",     "\x82\xA0",
        "\xE0",     "\xEF\xBB\xBF",
        "\xFF\xFE", "\xFE\xFF",
        "\x80",     "\xA0",
        "\xFD",     "\xE3\x80\x80",
        "\xC3",     "\xF0\x9F",
        "\x01",     "\x7F",
        "\x95\x5C",
    };
    std::mt19937 rng(5);
    for (int k = 0; k < 3000; ++k) {
        std::string bytes = kMarks[rng() % std::size(kMarks)];
        for (unsigned n = rng() % 60; n > 0; --n) bytes += kPieces[rng() % std::size(kPieces)];
        SCOPED_TRACE(::testing::PrintToString(bytes));
        ASSERT_TRUE(SameRead(bytes, 1 + rng() % 9));
    }
}

// Lines of numbers alone: every way of writing the numbers (signs, points,
// exponents, digit runs short and long, what is no number), blanks and tabs
// before, between and after, three to five tokens, now and then a stray
// character, inside dimensions and polylines too.
TEST(ReaderDifferential, LinesOfNumbers) {
    std::vector<std::string> numbers;
    std::istringstream forms(
        "0 -0 +7 12.5 -.5 5. . - +-1 1e5 -2.5E-3 1.2.3 e 1e --1 0.1 9 -3 1E +. -1e+2 123456789012345 1234567890123456 "
        "0.1234567890123456 499.26406871192853 -1775.6002738382046 99999999999999999999 1e400 -1e400 1e-400 -1e-400 "
        "4e-320 1.7976931348623159e308 0e999 0.000e-999 1.5e 1e+ 5e5.5 5-3");
    for (std::string form; forms >> form;) numbers.push_back(form);
    static const std::string kBlanks[] = {" ", "  ", "\t", " \t "};
    static const std::string kStrays[] = {"x", "\"", "=", "\x01", "h", "s", "file=", "\x7F"};
    static const std::string kCommands[] = {"msg", "pl", "#", "lc3", "z1"};
    std::mt19937 rng(11);
    std::string bytes;
    for (int k = 0; k < 4000; ++k) {
        std::string line = rng() % 4 == 0 ? kBlanks[rng() % std::size(kBlanks)] : "";
        for (unsigned t = 0, tokens = 3 + rng() % 3; t < tokens; ++t) {
            if (t > 0) line += kBlanks[rng() % std::size(kBlanks)];
            line += numbers[rng() % numbers.size()];
        }
        if (rng() % 4 == 0) line += kBlanks[rng() % std::size(kBlanks)];
        if (rng() % 10 == 0) line.insert(rng() % (line.size() + 1), kStrays[rng() % std::size(kStrays)]);
        if (rng() % 20 == 0) bytes += kCommands[rng() % std::size(kCommands)] + "\r\n";
        bytes += line + "\r\n";
    }
    EXPECT_TRUE(SameRead(bytes, 1 << 18));
    EXPECT_TRUE(SameRead(bytes, 5));
}

TEST(ReaderDifferential, DecodedText) {
    for (unsigned seed = 1; seed <= 30; ++seed) {
        const std::u16string text = gen::HandOverWriter(seed).Text(200);
        TJGdata got, expected;
        got.ReadTempText(text);
        ReferenceReader::ReadTempText(expected, text);
        EXPECT_EQ(ModelDifference(got, expected), "") << seed;
    }
}

// The reader appends: the attribute state of the first file carries into
// the second, and arrays grow past their chunks.
TEST(ReaderDifferential, SecondFileIntoTheSameModel) {
    TJGdata got, expected;
    gen::HandOverWriter w(3);
    for (TextEncoding e : kEncodings) {
        ASSERT_TRUE(SameRead(got, expected, gen::HandOverWriter::Encode(w.Text(1500), e), 4096));
    }
    EXPECT_GT(got.EntLineN, 1000);
    got.S_Init();
    expected.S_Init();
    EXPECT_TRUE(SameRead(got, expected, gen::HandOverWriter::Encode(w.Text(300), TextEncoding::Utf8), 100));
}

// Large files size their arrays from the share of the file read, and the
// pages of a large array's room are brought in beside the reader: the model
// is the reference reader's, and the lengths the chunked growth promises
// stay as they are, also where the share read misjudges the rest (segments
// first, then as many circles).
TEST(ReaderDifferential, LargeFileKeepsTheChunkedLengths) {
    struct Case {
        int segments, circles;
    };
    for (const Case c : {Case{80000, 1}, Case{70000, 70000}}) {
        std::string bytes = "ci 0 0 1\r\n";
        for (int k = 0; k < c.segments; ++k) bytes += std::to_string(k) + " 0 1 " + std::to_string(k % 7) + "\r\n";
        for (int k = 0; k < c.circles; ++k) bytes += "ci " + std::to_string(k) + " 1 1\r\n";
        TJGdata got, expected;
        ASSERT_TRUE(SameRead(got, expected, bytes, 1 << 12)) << c.segments << " segments";
        const auto chunked = [](int n) { return static_cast<std::size_t>((n + 999) / 1000 * 1000); };
        EXPECT_EQ(got.EntLine.size(), chunked(c.segments));
        EXPECT_EQ(got.EntCirc.size(), chunked(c.circles + 1));
        EXPECT_EQ(got.EntNo.size(), chunked(c.segments + c.circles + 1));
    }
}

TEST(ReaderDifferential, MissingFileAndFolder) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    for (const std::filesystem::path& p : {dir / "tolva_no_such_file.txt", dir}) {
        TJGdata got, expected;
        got.MojiCode = expected.MojiCode = true;
        EXPECT_EQ(got.OpenTempFile(p.u16string()), ReferenceReader::OpenTempFile(expected, p.u16string()));
        EXPECT_EQ(ModelDifference(got, expected), "");
    }
}

}  // namespace
}  // namespace tolva

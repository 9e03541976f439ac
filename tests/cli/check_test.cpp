#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "util/scoped_env.h"

namespace {

// A code of -1 means there is no exit code to report: the command could not be started or did not
// exit normally.
struct Outcome {
    int code = -1;
    std::string out;
};

// Runs tolva-check with the given arguments; standard error goes to a file so
// that the two streams can be told apart.
Outcome Check(const std::string& args, std::string* err = nullptr) {
    // ctest runs the cases as parallel processes: each call its own file.
    static int calls = 0;
    // The process number separates parallel processes and the counter separates calls within one
    // process.
    const std::filesystem::path errFile =
        std::filesystem::temp_directory_path() /
        ("tolva_check_stderr_" + std::to_string(::getpid()) + "_" + std::to_string(++calls) + ".txt");
    // The arguments are pasted in unquoted because they hold several words, so callers must put
    // their own quotes around paths.
    const std::string cmd = std::string("'") + TOLVA_CHECK_EXE + "' " + args + " 2>'" + errFile.string() + "'";
    Outcome o;
    // popen hands over standard output alone, hence the redirection of standard error in the
    // command.
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return o;
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) o.out.append(buf.data(), n);
    // The pipe is read to its end before this wait; a child blocked on a full pipe would otherwise
    // never finish.
    const int status = pclose(p);
    o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Read after pclose, when the child has ended and its messages are complete.
    if (err) {
        std::ifstream in(errFile);
        err->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::filesystem::remove(errFile);
    return o;
}

// The quotes are part of the result, so it can be joined to other arguments directly.
std::string Sample(const char* name) { return std::string("'") + TOLVA_SAMPLES + "/" + name + "'"; }

TEST(CheckDump, SchemaKeysInOrder) {
    const Outcome o = Check("--dump " + Sample("floor_plan.txt"));
    ASSERT_EQ(o.code, 0);
    // Listed in the order they must appear. Backslashes in the file name are escaped twice, once
    // for C++ and once for JSON, so a single one in the path is written as four here.
    const char* keys[] = {
        "\"MojiCode\":false",
        "\"Zusun\":false",
        "\"ZumenFile\":\"C:\\\\jww\\\\住宅\\\\１階平面図.jww\"",
        "\"Jikukaku\":0",
        "\"LGrpScale\":[50,50,100,1,",
        "\"ZumenXsize\":420",
        "\"ZumenYsize\":297",
        "\"Mojisyu\":[{\"w\":2,\"h\":2,\"d\":0,\"c\":1},",
        "\"AreaX1\":-500",
        "\"AreaY2\":9500",
        "\"WidF\":true",
        "\"Cur\":{\"LGrp\":0,\"Lay\":0,\"Col\":9,\"Ltp\":9,\"Wid\":0,\"Mjs\":3,",
        "\"IPointN\":2",
        "\"IPoints\":[{\"no\":1,\"x\":0,\"y\":0,\"sta\":0},{\"no\":2,\"x\":10000,\"y\":8000,\"sta\":2}]",
        "\"LGrpStat\":[2,2,0,",
        "\"LGrpName\":[\"１階平面\",\"配置\",\"\",",
        "\"LayStat\":[2,2,2,2,0,",
        "\"LayName\":[\"壁芯\",\"壁\",\"建具\",\"文字\",\"\",",
        "\"RGB\":[0,",
        "\"EntN\":",
        "\"entities\":[{\"yn\":1,\"no\":0,\"rec\":{\"att\":[0,0,0,9,9,0,0],\"CrvNo\":0,"
        "\"x1\":0,\"y1\":0,\"x2\":10000,\"y2\":0}}"};
    std::size_t at = 0;
    for (const char* key : keys) {
        // Searching from the previous hit onwards is what checks the order: a key that occurs only
        // earlier in the text counts as missing.
        const std::size_t found = o.out.find(key, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << key;
        at = found;
    }
    EXPECT_THAT(o.out, ::testing::HasSubstr("{\"yn\":7,\"no\":0,\"rec\":{\"att\":"));
    EXPECT_THAT(o.out, ::testing::HasSubstr("\"lin\":{\"att\":"));
    EXPECT_THAT(o.out, ::testing::HasSubstr("\"txt\":{\"att\":"));
    EXPECT_THAT(o.out, ::testing::HasSubstr("\"st\":\"居間・食堂\""));
    // 12632256 is 0xC0C0C0, a grey, so this check does not depend on the order of the colour
    // bytes.
    EXPECT_THAT(o.out, ::testing::HasSubstr("\"Color\":12632256"));
    EXPECT_EQ(o.out.back(), '\n');
    EXPECT_EQ(o.out.find('\n'), o.out.size() - 1);  // one object on one line
}

// Limits given the wrong way round are swapped, so 5 and 2 become 2 and 5, and the gap of exactly
// 2 still counts. A minimum of 0 is raised to 0.0000000001 and a maximum of 5000 lowered to 1000.
// With both at 0 the raised minimum lies above the maximum; they are not swapped again, and
// nothing is found. At the default limits the gaps of 0.005, 0.008 and the diagonal 0.005 make the
// count of 3.
TEST(CheckSearch, LimitsAreClampedAndWrittenBack) {
    struct Case {
        const char* args;
        const char* limits;  // the two written-back limit lines
        int count;
    };
    // gaps_basic.txt: collinear pairs with gaps of 0.005, 0.5, 2, 0 and 0.008 mm,
    // and one of 0.005 mm along a 3-4-5 diagonal.
    const Case cases[] = {
        {"", "min 0.00000001\nmax 0.01\n", 3},
        {"--max 1", "min 0.00000001\nmax 1\n", 4},
        {"--min 0.006", "min 0.006\nmax 0.01\n", 1},
        {"--max 0.004", "min 0.00000001\nmax 0.004\n", 0},
        {"--min 5 --max 2", "min 2\nmax 5\n", 1},
        {"--min 0 --max 5000", "min 0.0000000001\nmax 1000\n", 65},  // every pair not touching
        {"--min 0 --max 0", "min 0.0000000001\nmax 0\n", 0},
    };
    for (const Case& c : cases) {
        const Outcome o = Check(std::string(c.args) + " " + Sample("gaps_basic.txt"));
        SCOPED_TRACE(c.args);
        ASSERT_EQ(o.code, 0);
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(o.out.rfind(c.limits, 0), 0u) << o.out;
        EXPECT_THAT(o.out, ::testing::HasSubstr("Report:\n\u3000該当数：" + std::to_string(c.count) + "\n"));
        // One line per mark after the report.
        const std::size_t report = o.out.find("該当数");
        // Skips the rest of the count line, leaving just the mark lines; with no gaps this is
        // empty and the count of newlines is 0.
        const std::string marks = o.out.substr(o.out.find('\n', report) + 1);
        EXPECT_EQ(std::count(marks.begin(), marks.end(), '\n'), c.count);
    }
}

TEST(CheckSearch, JsonObject) {
    // The third number of a mark is 0.6 times the gap, so the gap of 2 gives 1.2. The limits are
    // written both as numbers and as the text shown for them.
    const Outcome o = Check("--min 5 --max 2 --json " + Sample("gaps_basic.txt"));
    ASSERT_EQ(o.code, 0);
    EXPECT_EQ(o.out,
              "{\"min\":2,\"max\":5,\"min_text\":\"2\",\"max_text\":\"5\",\"count\":1,\"stopped\":false,"
              "\"report\":[\"Report:\",\"\u3000該当数：1\"],\"marks\":[[51,40,1.2]]}\n");
    // Real-size coordinates at 1:50: the limits are drawing millimetres.
    const Outcome plan = Check("--json " + Sample("floor_plan.txt"));
    ASSERT_EQ(plan.code, 0);
    EXPECT_THAT(plan.out, ::testing::HasSubstr("\"count\":5,"));
    // This gap is 0.005 on the drawing, and 0.6 times that is 0.003. The long fraction is the
    // rounding error of the coordinate arithmetic, which JSON output writes in full. At 1:50 the
    // same gap measures 0.25 in real size, far above the default maximum of 0.01, so it is found
    // only because the limits apply to drawing size.
    EXPECT_THAT(plan.out, ::testing::HasSubstr("[80.0025,-2,0.0029999999999972713]"));
}

TEST(CheckSearch, TextLinesPrintNumbersAsPeopleReadThem) {
    // The same marks as the JSON's, without the noise below the digits the
    // coordinates carry.
    const Outcome plan = Check(Sample("floor_plan.txt"));
    ASSERT_EQ(plan.code, 0);
    EXPECT_THAT(plan.out, ::testing::EndsWith("80.0025 -2 0.003\n2 2.002 0.0024\n78 78.003 0.0036\n"
                                              "82 2.004 0.0048\n400 240.002 0.0024\n"));
}

// A square with a corner pulled apart, a line stopped short of its bottom
// and one pushed through its top.
TEST(CheckSearch, OpenEndsSayTheirKinds) {
    const std::string file = std::string("'") + TOLVA_SAMPLES + "/open_ends.txt'";
    const Outcome text = Check("--open-ends --min 0 --max 1 " + file);
    ASSERT_EQ(text.code, 0);
    EXPECT_EQ(text.out,
              "min 0.0000000001\nmax 1\nReport:\n\u3000該当数：3\n100 0.25 0.3 隙間\n30 0.15 0.18 届かない\n"
              "70 100.2 0.24 はみ出し\n");
    const Outcome json = Check("--open-ends --min 0 --max 1 --json " + file);
    ASSERT_EQ(json.code, 0);
    EXPECT_THAT(json.out,
                ::testing::HasSubstr("\"marks\":[[100,0.25,0.3],[30,0.15,0.18],[70,100.2,0.2400000000000034]],"
                                     "\"kinds\":[\"end\",\"body\",\"over\"]}"));
    // Without the switch the gap search: one pair of near ends, no kinds.
    const Outcome pairs = Check("--min 0 --max 1 --json " + file);
    EXPECT_THAT(pairs.out, ::testing::HasSubstr("\"count\":1,"));
    EXPECT_THAT(pairs.out, ::testing::Not(::testing::HasSubstr("kinds")));
}

// Mistakes in the command line give 2 and unusable paths give 1. Standard output stays empty in
// both cases, so a caller reading it never takes an error message for a result.
TEST(CheckErrors, ClearMessageAndExitCode) {
    struct Case {
        std::string args;
        int code;
        const char* says;
    };
    const Case cases[] = {
        {"", 2, "no input file"},
        {"--frobnicate " + Sample("gaps_basic.txt"), 2, "unknown option"},
        {"--max abc " + Sample("gaps_basic.txt"), 2, "not a number"},
        {"--min", 2, "needs a value"},
        {"'/nonexistent/JWC_TEMP.TXT'", 1, "no such file"},
        {"--dump '" + std::filesystem::temp_directory_path().string() + "'", 1, "is a folder, not a file"},
        {Sample("gaps_basic.txt") + " " + Sample("floor_plan.txt"), 2, "more than one"},
    };
    for (const Case& c : cases) {
        std::string err;
        const Outcome o = Check(c.args, &err);
        SCOPED_TRACE(c.args);
        EXPECT_EQ(o.code, c.code);
        EXPECT_THAT(err, ::testing::HasSubstr(c.says));
        EXPECT_EQ(o.out, "");
    }
}

// A file this process cannot read and a folder it cannot write in. Root
// reads and writes everything it owns; the kernel's own files are the
// exception there. Empty when the machine offers none.
struct Forbidden {
    std::string file, folder;
};

Forbidden ForbiddenPaths(const std::filesystem::path& scratch) {
    namespace fs = std::filesystem;
    if (::geteuid() == 0) {
        // Write-only to everyone, and a file system that takes no new files.
        const bool there = fs::exists("/proc/sys/vm/compact_memory") && fs::is_directory("/sys/kernel");
        return there ? Forbidden{"/proc/sys/vm/compact_memory", "/sys/kernel"} : Forbidden{};
    }
    const fs::path file = scratch / "locked.txt";
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // the permissions are taken away.
    std::ofstream(file) << "bz\n";
    fs::permissions(file, fs::perms::none);
    const fs::path folder = scratch / "locked";
    fs::create_directory(folder);
    // Reading and entering stay allowed, so the folder can be examined and just creating something
    // in it fails.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    return {file.string(), folder.string()};
}

TEST(CheckErrors, EveryBadPathSaysWhatIsWrong) {
    namespace fs = std::filesystem;
    const fs::path scratch = fs::temp_directory_path() / ("tolva_paths_" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    const std::string folder = scratch.string();
    const std::string file = (scratch / "plain.txt").string();
    std::ofstream(file) << "bz\n";
    const std::string drawing = Sample("gaps_basic.txt");
    struct Case {
        std::string args;
        const char* says;
    };
    // These need no special permissions: they use a folder where a file belongs, a file where a
    // folder belongs, or a name that does not exist.
    std::vector<Case> cases = {
        {"'" + folder + "'", "is a folder, not a file"},
        {"'" + folder + "/missing.txt'", "no such file"},
        {"--png '" + folder + "' " + drawing, "is a folder"},
        {"--png '" + folder + "/missing/x.png' " + drawing, "no such folder"},
        {"--png '" + file + "/x.png' " + drawing, "is not a folder"},
        {"--closeups '" + file + "' " + drawing, "is a file, not a folder"},
        {"--closeups '" + file + "/sub' " + drawing, "cannot be made"},
    };
    const Forbidden forbidden = ForbiddenPaths(scratch);
    // The permission cases join in only where the machine offers such paths; the others run
    // regardless.
    if (!forbidden.file.empty()) {
        cases.push_back({"'" + forbidden.file + "'", "permission denied"});
        cases.push_back({"--png '" + forbidden.folder + "/x.png' " + drawing, "permission denied"});
        cases.push_back({"--closeups '" + forbidden.folder + "/gaps' " + drawing, "permission denied"});
    }
    for (const Case& c : cases) {
        std::string err;
        const Outcome o = Check(c.args, &err);
        SCOPED_TRACE(c.args);
        EXPECT_EQ(o.code, 1);
        EXPECT_THAT(err, ::testing::HasSubstr(c.says));
        EXPECT_EQ(o.out, "");
    }
    // --png must report a missing parent folder, not create it.
    EXPECT_FALSE(fs::exists(scratch / "missing"));
    std::error_code ignored;
    // Restores write access before the clean-up. Under root no such folder was made, so the error
    // code absorbs the failure.
    fs::permissions(scratch / "locked", fs::perms::owner_all, ignored);
    fs::remove_all(scratch, ignored);
}

// The two hand-back runs write OUT as the window writes the host's file on
// OK. The closing run's report counts what closes, and each gap's line says
// what becomes of it, in text and in JSON; the marking run's lines stay
// three numbers. A selection with a block is refused with exit 3, and a
// search without gaps writes no circle and closes nothing: OUT then holds
// the input unchanged, as the window leaves the host's file, never what an
// earlier run wrote there.
TEST(CheckHandBack, WritesOutAndSaysWhatBecomesOfEachGap) {
    namespace fs = std::filesystem;
    const fs::path scratch = fs::temp_directory_path() / ("tolva_hand_back_" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    const auto write = [&](const char* name, const std::string& text) {
        std::ofstream(scratch / name, std::ios::binary) << text;
        return "'" + (scratch / name).string() + "'";
    };
    const auto read = [&](const char* name) {
        std::ifstream in(scratch / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    // A chain of a corner and two upright lines, which cross at no one
    // point (two gaps left open), and collinear pieces that meet halfway.
    const std::string drawing = write("drawing.txt",
                                      "-10 0 0 0\r\n0 0 0 10\r\n0.9 0 0.9 -10\r\n1.8 0 1.8 10\r\n"
                                      "100 0 110 0\r\n110.5 0 120 0\r\n");
    const std::string out = "'" + (scratch / "out.txt").string() + "' ";

    Outcome o = Check("--max 1 --close-gaps " + out + drawing);
    ASSERT_EQ(o.code, 0);
    EXPECT_THAT(o.out, ::testing::EndsWith("Report:\n\u3000該当数：3\n\u3000閉じる：1\u3000開いたまま：2\n"
                                           "0.45 0 0.54 開いたまま：線が一点で交わらない\n"
                                           "1.35 0 0.54 開いたまま：線が一点で交わらない\n"
                                           "110.25 0 0.3 閉じる\n"));
    EXPECT_THAT(read("out.txt"), ::testing::HasSubstr("100 0 110.25 0\r\n110.25 0 120 0\r\n"));
    o = Check("--max 1 --json --close-gaps " + out + drawing);
    ASSERT_EQ(o.code, 0);
    EXPECT_THAT(o.out, ::testing::EndsWith(
                           ",\"fates\":[\"開いたまま：線が一点で交わらない\",\"開いたまま：線が一点で交わらない\","
                           "\"閉じる\"]}\n"));

    fs::remove(scratch / "out.txt");
    o = Check("--max 1 --mark-gaps " + out + drawing);
    ASSERT_EQ(o.code, 0);
    EXPECT_THAT(o.out, ::testing::EndsWith("\n0.45 0 0.54\n1.35 0 0.54\n110.25 0 0.3\n"));
    EXPECT_THAT(o.out, ::testing::Not(::testing::HasSubstr("閉じる")));
    EXPECT_THAT(read("out.txt"), ::testing::HasSubstr("ci 0.45 0 1\r\nci 1.35 0 1\r\nci 110.25 0 1\r\n"));

    fs::remove(scratch / "out.txt");
    std::string err;
    o = Check("--max 1 --close-gaps " + out + write("block.txt", "100 0 110 0\r\n110.5 0 120 0\r\nBL 0 0 \"door\r\n"),
              &err);
    EXPECT_EQ(o.code, 3);
    EXPECT_FALSE(err.empty());
    EXPECT_EQ(read("out.txt"), read("block.txt"));
    for (const char* run : {"--close-gaps ", "--mark-gaps "}) {
        std::ofstream(scratch / "out.txt", std::ios::binary) << "an earlier run's result";
        o = Check(run + out + drawing);
        EXPECT_EQ(o.code, 0);
        EXPECT_THAT(o.out, ::testing::HasSubstr("\u3000該当数：0\n"));
        EXPECT_EQ(read("out.txt"), read("drawing.txt")) << run;
    }
    fs::remove_all(scratch);
}

// What stands in the way of OUT is said with its name and the reason, OUT
// (or the input it names) is left as it was, byte for byte, and the exit
// code is 1; a symbolic link is written through; a temporary file that a
// killed earlier write left is removed; out of memory in any step ends the
// run with a message and OUT untouched.
TEST(CheckHandBack, FaultsNameTheFileAndLeaveItAsItWas) {
    namespace fs = std::filesystem;
    const fs::path scratch = fs::temp_directory_path() / ("tolva_hand_back_faults_" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    const auto path = [&](const char* name) { return "'" + (scratch / name).string() + "'"; };
    const auto write = [&](const char* name, const std::string& text) {
        std::ofstream(scratch / name, std::ios::binary) << text;
        return path(name);
    };
    const auto read = [&](const char* name) {
        std::ifstream in(scratch / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string gap = "hq\r\n100 0 110 0\r\n110.5 0 120 0\r\n";
    const std::string drawing = write("JWC_TEMP.TXT", gap);
    const std::string before = "the file as it was\r\n";
    std::string err;

    struct Case {
        const char* name;
        const char* out;
        std::string said;
    };
    write("locked.txt", before);
    fs::permissions(scratch / "locked.txt", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::create_directory(scratch / "folder");
    for (const char* run : {"--close-gaps ", "--mark-gaps "}) {
        for (const Case& c : {Case{"read-only OUT", "locked.txt", "locked.txt: permission denied"},
                              Case{"a folder", "folder", "folder: is a folder"},
                              Case{"no folder", "none/out.txt", "none/out.txt: no such folder"}}) {
            const Outcome o = Check(std::string("--max 1 ") + run + path(c.out) + " " + drawing, &err);
            EXPECT_EQ(o.code, 1) << c.name;
            EXPECT_THAT(err, ::testing::HasSubstr(c.said)) << c.name;
            EXPECT_THAT(err, ::testing::Not(::testing::HasSubstr("JWC_TEMP.TXT"))) << c.name;
            EXPECT_EQ(o.out, "") << c.name;
        }
        EXPECT_EQ(read("locked.txt"), before);
        EXPECT_TRUE(fs::is_directory(scratch / "folder"));
        EXPECT_FALSE(fs::exists(scratch / "none"));
    }
    // The host's file itself read-only: the closing in place is refused so.
    fs::permissions(scratch / "JWC_TEMP.TXT", fs::perms::owner_read);
    Outcome o = Check("--max 1 --close-gaps " + drawing + " " + drawing, &err);
    EXPECT_EQ(o.code, 1);
    EXPECT_THAT(err, ::testing::HasSubstr("JWC_TEMP.TXT: permission denied"));
    EXPECT_EQ(read("JWC_TEMP.TXT"), gap);
    fs::permissions(scratch / "JWC_TEMP.TXT", fs::perms::owner_read | fs::perms::owner_write);

    // A link is written through: the file it names gets the result.
    write("real.txt", before);
    fs::create_symlink("real.txt", scratch / "link.txt");
    o = Check("--max 1 --close-gaps " + path("link.txt") + " " + drawing);
    EXPECT_EQ(o.code, 0);
    EXPECT_TRUE(fs::is_symlink(scratch / "link.txt"));
    EXPECT_THAT(read("real.txt"), ::testing::HasSubstr("100 0 110.25 0\r\n110.25 0 120 0\r\n"));

    // A temporary file of a write killed half-way, older than any write in
    // progress, goes with the next write; one of another file stays.
    const fs::path stale = scratch / "out.txt.123456-7.tmp", other = scratch / "other.txt.123456-7.tmp";
    std::ofstream(stale) << "half a file";
    std::ofstream(other) << "half another file";
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(stale, old);
    fs::last_write_time(other, old);
    o = Check("--max 1 --mark-gaps " + path("out.txt") + " " + drawing);
    EXPECT_EQ(o.code, 0);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(other));

    // Out of memory in the search, the plan or the write.
    for (const char* step : {"search", "plan", "write"}) {
        write("out.txt", before);
        {
            const tolva::ScopedEnv shortage("TOLVA_OUT_OF_MEMORY_AT", step);
            o = Check("--max 1 --close-gaps " + path("out.txt") + " " + drawing, &err);
        }
        EXPECT_EQ(o.code, 1) << step;
        EXPECT_THAT(err, ::testing::HasSubstr("out of memory")) << step;
        EXPECT_EQ(o.out, "") << step;
        EXPECT_EQ(read("out.txt"), before) << step;
        EXPECT_EQ(read("JWC_TEMP.TXT"), gap) << step;
    }
    fs::remove_all(scratch);
}

}  // namespace

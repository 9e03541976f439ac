// The three runs on a generated floor plan of a million segments with
// several thousand gaps (wall ends that miss their corner; where two ends of
// one corner miss, a chain): time and peak memory of
//   search  reading the handed-over file and the gap search alone,
//   close   the same, then PlanGapClosing (the fates the result list shows)
//           and HandBackClosing writing the closed file with that plan, as
//           the window and tolva-check do,
//   mark    the same search, then HandBackMarks writing the circles.
// Each run is a process of its own, so that its peak resident set
// (getrusage ru_maxrss) is its own; "growth" is that peak less the resident
// set the process had before it read anything. Every run is repeated and the
// fastest kept; the peak is the largest seen.
//
//   hand_back_bench [SEGMENTS] [REPEATS] [MAX] [open-ends]
//
// (default 1000000, 3, 0.1 mm and the search between ends; "open-ends" runs
// the search for open ends, after which the closing searches the closed
// drawing for open ends too).
//
// The hand-back writes beside the handed-over file, which stays as it was
// written, so every run starts from the same file.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "drawing/model.h"
#include "drawing_gen.h"
#include "hand_back/hand_back.h"
#include "search/gap_closing.h"
#include "search/gap_search.h"
#include "util/encoding.h"

namespace {

using namespace tolva;
namespace fs = std::filesystem;

enum class Run { Search, Close, Mark };
constexpr std::array<Run, 3> kRuns = {Run::Search, Run::Close, Run::Mark};
constexpr const char* kRunNames[] = {"search", "close", "mark"};

// What one run measured; the times in milliseconds.
struct Figures {
    double read = 0, search = 0, plan = 0, write = 0, total = 0;
    long startKiB = 0, peakKiB = 0;
    int segments = 0, gaps = 0, closed = 0, open = 0;
    bool written = false;
};

double MsSince(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
}

std::string Cell(double v, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

// The resident set now, from /proc.
long ResidentKiB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Limits as a user would type them; the maximum from the command line. Up
// to 0.1 mm takes in most missed corners, not the 0.75 mm between an axis
// and the walls beside it.
GapSearchOptions g_options{.minText = u"0.00000001", .maxText = u"0.1"};

Figures Measure(Run run, const fs::path& file, const fs::path& target) {
    Figures f;
    f.startKiB = ResidentKiB();
    const auto start = std::chrono::steady_clock::now();
    TJGdata model;
    auto t = std::chrono::steady_clock::now();
    model.OpenTempFile(file.u16string());
    model.S_Init();
    f.read = MsSince(t);
    t = std::chrono::steady_clock::now();
    const GapSearchResult r = RunGapSearch(model, g_options);
    f.search = MsSince(t);
    const FinishedSearch search{r.min, r.max, g_options};
    f.segments = model.EntLineN;
    f.gaps = model.b_markN;
    if (run == Run::Close) {
        t = std::chrono::steady_clock::now();
        const GapClosing plan = PlanGapClosing(model, search);
        f.plan = MsSince(t);
        f.closed = plan.closed;
        f.open = plan.open;
        t = std::chrono::steady_clock::now();
        f.written = HandBackClosingTo(file.u16string(), target.u16string(), model, &search, &plan).status ==
                    HandBackStatus::Written;
        f.write = MsSince(t);
    } else if (run == Run::Mark) {
        t = std::chrono::steady_clock::now();
        f.written =
            HandBackMarksTo(file.u16string(), target.u16string(), model, &search).status == HandBackStatus::Written;
        f.write = MsSince(t);
    }
    f.total = MsSince(start);
    return f;
}

// One run in a child process; its peak resident set from wait4.
bool MeasureApart(Run run, const fs::path& file, const fs::path& target, Figures& out) {
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return false;
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        close(pipe_fds[0]);
        const Figures f = Measure(run, file, target);
        const bool sent = write(pipe_fds[1], &f, sizeof f) == static_cast<ssize_t>(sizeof f);
        _exit(sent ? 0 : 1);
    }
    close(pipe_fds[1]);
    const bool got = read(pipe_fds[0], &out, sizeof out) == static_cast<ssize_t>(sizeof out);
    close(pipe_fds[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || !got) return false;
    out.peakKiB = usage.ru_maxrss;
    return true;
}

// The plan written as the host would hand it over, in a child process too,
// so that the runs do not start from a parent holding a generated model.
bool WritePlan(const fs::path& file, int segments) {
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        TJGdata d;
        gen::GeneratePlan(d, {.segments = segments, .seed = 7});
        std::ofstream out(file, std::ios::binary);
        out << gen::HandOverText(d);
        _exit(out.good() ? 0 : 1);
    }
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    const int segments = argc > 1 ? std::atoi(argv[1]) : 1'000'000;
    const int repeats = std::max(1, argc > 2 ? std::atoi(argv[2]) : 3);
    if (argc > 3) g_options.maxText = std::u16string(argv[3], argv[3] + std::strlen(argv[3]));
    g_options.openEnds = argc > 4 && std::strcmp(argv[4], "open-ends") == 0;
    if (segments <= 0 || (argc > 4 && !g_options.openEnds)) {
        std::fprintf(stderr, "usage: hand_back_bench [SEGMENTS] [REPEATS] [MAX] [open-ends]\n");
        return 2;
    }
    const fs::path dir = fs::temp_directory_path() / ("tolva_hand_back_bench_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "JWC_TEMP.TXT", target = dir / "written.txt";
    if (!WritePlan(file, segments)) {
        std::fprintf(stderr, "hand_back_bench: cannot write the plan into %s\n", file.c_str());
        return 1;
    }

    std::array<Figures, 3> best{};
    std::array<long, 3> writtenBytes{};
    for (std::size_t k = 0; k < kRuns.size(); ++k) {
        for (int rep = 0; rep < repeats; ++rep) {
            Figures f;
            if (!MeasureApart(kRuns[k], file, target, f)) {
                std::fprintf(stderr, "hand_back_bench: the %s run failed\n", kRunNames[k]);
                return 1;
            }
            const long peak = std::max(f.peakKiB, best[k].peakKiB);
            if (rep == 0 || f.total < best[k].total) best[k] = f;
            best[k].peakKiB = peak;
        }
        std::error_code ec;
        writtenBytes[k] = kRuns[k] == Run::Search ? 0 : static_cast<long>(fs::file_size(target, ec));
        fs::remove(target, ec);
    }

    std::error_code ec;
    const double fileMiB = static_cast<double>(fs::file_size(file, ec)) / (1024.0 * 1024.0);
    const Figures& c = best[1];
    std::printf(
        "%d segments, handed-over file %.1f MiB, limits %s to %s mm, %s: %d gaps, closing closes %d, leaves %d "
        "open\n",
        best[0].segments, fileMiB, Utf16ToUtf8(g_options.minText).c_str(), Utf16ToUtf8(g_options.maxText).c_str(),
        g_options.openEnds ? "open ends" : "between ends", best[0].gaps, c.closed, c.open);
    std::printf("fastest of %d runs each, every run a process of its own\n\n", repeats);
    std::printf("%-8s %9s %9s %9s %9s %9s %10s %10s %11s\n", "run", "read ms", "search ms", "plan ms", "write ms",
                "total ms", "peak MiB", "growth MiB", "written MiB");
    for (std::size_t k = 0; k < kRuns.size(); ++k) {
        const Figures& f = best[k];
        const bool writes = kRuns[k] != Run::Search;
        const std::string written = !writes     ? "-"
                                    : f.written ? Cell(static_cast<double>(writtenBytes[k]) / (1024.0 * 1024.0), 1)
                                                : "refused";
        std::printf("%-8s %9.0f %9.0f %9s %9s %9.0f %10.1f %10.1f %11s\n", kRunNames[k], f.read, f.search,
                    kRuns[k] == Run::Close ? Cell(f.plan, 0).c_str() : "-", writes ? Cell(f.write, 0).c_str() : "-",
                    f.total, static_cast<double>(f.peakKiB) / 1024.0,
                    static_cast<double>(f.peakKiB - f.startKiB) / 1024.0, written.c_str());
    }
    std::printf(
        "\nplan: PlanGapClosing, as the result list shows the fates; write: HandBackClosing (with that "
        "plan) or HandBackMarks, read to written file\n");
    fs::remove_all(dir, ec);
    return 0;
}

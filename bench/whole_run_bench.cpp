// The whole `tolva-check --json` run on generated floor plans of 1M, 4M and
// 16M segments, against the limit this machine sets for the same work: the
// same file read and its numbers parsed with fast_float in one pass, and a
// radix sort of one 64-bit key per end point. Each run is a process of its
// own, timed from its start to its end, its peak resident set taken from
// wait4. At every size the limit and the whole run go in turns, each
// repeated, and the fastest of each kept; the peak is the largest seen.
//
//   cmake --preset release && cmake --build build-rel -j6 --target whole_run_bench
//   build-rel/whole_run_bench [SEGMENTS...]   (default 1000000 4000000 16000000)
//
// The files are written into the temporary folder (16M segments are about
// 700 MB) and removed when their size is done. The table ends with what the
// runs must keep to: each size's run at most 4.4 times the one a quarter its
// size, in time and in memory, and the 1M run at most 1.5 times the limit
// and within 113 MiB.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fast_float/fast_float.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "drawing_gen.h"

extern char** environ;

namespace {

using namespace tolva;
namespace fs = std::filesystem;

struct Figures {
    double seconds = 0;
    long peakKiB = 0;
    bool ok = false;
};

// Runs argv as a child with its output thrown away.
Figures RunChild(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    Figures f;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid) {
            f.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            f.peakKiB = usage.ru_maxrss;
            f.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    return f;
}

// A plain radix sort of whole keys, eight bits a pass from the lowest up,
// leaving out the passes where all keys agree.
void RadixSort(std::vector<std::uint64_t>& keys) {
    std::vector<std::uint64_t> other(keys.size());
    std::size_t counts[8][256] = {};
    for (const std::uint64_t k : keys) {
        for (int d = 0; d < 8; ++d) ++counts[d][(k >> (8 * d)) & 0xFF];
    }
    for (int d = 0; d < 8; ++d) {
        std::size_t* count = counts[d];
        if (std::count(count, count + 256, keys.size()) == 1) continue;
        std::size_t sum = 0;
        for (int b = 0; b < 256; ++b) sum += std::exchange(count[b], sum);
        for (const std::uint64_t k : keys) other[count[(k >> (8 * d)) & 0xFF]++] = k;
        keys.swap(other);
    }
}

// The limit, run as a child: every line of numbers parsed, two keys a
// segment kept (the cells of its ends, 0.01 drawing mm wide at 1:100, as
// the search takes them at its default maximum), the keys sorted.
int Limit(const char* path) {
    FILE* in = std::fopen(path, "rb");
    if (!in) return 1;
    std::vector<std::uint64_t> keys;
    keys.reserve(static_cast<std::size_t>(fs::file_size(path) / 16));
    std::string piece(std::size_t{1} << 20, '\0');
    std::string carry;
    double sum = 0;
    const auto line = [&](const char* p, const char* end) {
        if (p == end || !(*p == '-' || (*p >= '0' && *p <= '9'))) return;
        double v[4] = {};
        for (int k = 0; k < 4 && p < end; ++k) {
            const auto r = fast_float::from_chars(p, end, v[k]);
            if (r.ec != std::errc()) return;
            p = r.ptr;
            while (p < end && *p == ' ') ++p;
        }
        const auto cell = [](double x, double y) {
            return static_cast<std::uint64_t>(std::floor(y)) << 32 |
                   (static_cast<std::uint64_t>(std::floor(x)) & 0xFFFFFFFFu);
        };
        keys.push_back(cell(v[0], v[1]));
        keys.push_back(cell(v[2], v[3]));
        sum += v[0];
    };
    for (;;) {
        const std::size_t n = std::fread(piece.data(), 1, piece.size(), in);
        if (n == 0) break;
        const char* p = piece.data();
        const char* const end = p + n;
        while (p < end) {
            const char* q = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
            if (!q) {
                carry.append(p, end);
                break;
            }
            if (!carry.empty()) {
                carry.append(p, q);
                line(carry.data(), carry.data() + carry.size());
                carry.clear();
            } else {
                line(p, q);
            }
            p = q + 1;
        }
    }
    line(carry.data(), carry.data() + carry.size());
    std::fclose(in);
    RadixSort(keys);
    std::printf("%zu %g %llu\n", keys.size(), sum, static_cast<unsigned long long>(keys.empty() ? 0 : keys[0]));
    return 0;
}

struct Row {
    int segments = 0;
    double fileMB = 0;
    Figures limit, whole;
};

// The fastest of the turns, the largest peak, and whether every turn went well.
Figures Best(const std::vector<Figures>& turns) {
    Figures best{.seconds = turns.front().seconds, .peakKiB = 0, .ok = true};
    for (const Figures& f : turns) {
        best.seconds = std::min(best.seconds, f.seconds);
        best.peakKiB = std::max(best.peakKiB, f.peakKiB);
        best.ok = best.ok && f.ok;
    }
    return best;
}

Row Measure(const std::string& self, int segments) {
    const fs::path file = fs::temp_directory_path() / ("tolva_whole_run_" + std::to_string(segments) + ".txt");
    // Written by a child, so that this process stays small: a child's peak
    // counts the memory it shared with its parent until it started its program.
    RunChild({self, "--write", std::to_string(segments), file.string()});
    Row row;
    row.segments = segments;
    row.fileMB = static_cast<double>(fs::file_size(file)) / 1e6;
    // Fewer turns where one takes seconds: the machine is shared.
    const int turns = segments > 4'000'000 ? 2 : segments > 1'000'000 ? 3 : 5;
    std::vector<Figures> limits, wholes;
    for (int t = 0; t < turns; ++t) {
        limits.push_back(RunChild({self, "--limit", file.string()}));
        wholes.push_back(RunChild({TOLVA_CHECKER, "--json", file.string()}));
    }
    row.limit = Best(limits);
    row.whole = Best(wholes);
    fs::remove(file);
    return row;
}

double MiB(long kib) { return static_cast<double>(kib) / 1024; }

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--limit") return Limit(argv[2]);
    if (argc == 4 && std::string_view(argv[1]) == "--write") {
        gen::WritePlanFile(argv[3], std::atoi(argv[2]));
        return 0;
    }
    std::vector<int> sizes;
    for (int k = 1; k < argc; ++k) sizes.push_back(std::atoi(argv[k]));
    if (sizes.empty()) sizes = {1'000'000, 4'000'000, 16'000'000};
    const std::string self = fs::canonical("/proc/self/exe").string();

    std::printf("%10s %8s | %9s %9s | %9s %9s | %7s %7s %7s\n", "segments", "file MB", "limit s", "limit MiB",
                "whole s", "whole MiB", "/limit", "time x", "mem x");
    std::vector<Row> rows;
    bool pass = true;
    for (const int n : sizes) {
        const Row r = Measure(self, n);
        pass = pass && r.limit.ok && r.whole.ok;
        std::string timeGrowth = "-", memGrowth = "-";
        for (const Row& q : rows) {
            if (q.segments * 4 != n) continue;
            const double t = r.whole.seconds / q.whole.seconds;
            const double m = static_cast<double>(r.whole.peakKiB) / static_cast<double>(q.whole.peakKiB);
            timeGrowth = std::to_string(t).substr(0, 4);
            memGrowth = std::to_string(m).substr(0, 4);
            pass = pass && t <= 4.4 && m <= 4.4;
        }
        const double overLimit = r.whole.seconds / r.limit.seconds;
        if (n == 1'000'000) pass = pass && overLimit <= 1.5 && MiB(r.whole.peakKiB) <= 113;
        std::printf("%10d %8.0f | %9.3f %9.0f | %9.3f %9.0f | %7.2f %7s %7s%s\n", n, r.fileMB, r.limit.seconds,
                    MiB(r.limit.peakKiB), r.whole.seconds, MiB(r.whole.peakKiB), overLimit, timeGrowth.c_str(),
                    memGrowth.c_str(), r.limit.ok && r.whole.ok ? "" : "  (a run failed)");
        std::fflush(stdout);
        rows.push_back(r);
    }
    std::printf("%s\n", pass ? "within bounds" : "OUT OF BOUNDS");
    return pass ? 0 : 1;
}

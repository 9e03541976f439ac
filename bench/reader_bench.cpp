// Reading a large handed-over file: a million segments over several layer
// groups, layers and colours, with a text every few hundred lines.
// Reports MB/s and entities/s, and the peak memory of one read against the
// file size and the model it filled.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "drawing/model.h"

namespace {

constexpr int kSegments = 1000000;

std::filesystem::path BenchFile() {
    static const std::filesystem::path path = [] {
        const std::filesystem::path p = std::filesystem::temp_directory_path() / "tolva_reader_bench.txt";
        std::ofstream out(p, std::ios::binary);
        out << "file=C:\\jww\\bench.jww\r\nhs 50 100 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\n";
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> coord(-20000.0, 20000.0);
        char line[160];
        for (int k = 0; k < kSegments; ++k) {
            if (k % 5000 == 0)
                out << "lg" << (k / 5000) % 3 << " 2\r\nly" << std::hex << (k / 1000) % 16 << std::dec << "\r\n";
            if (k % 1000 == 0) out << "lc" << 1 + (k / 1000) % 8 << "\r\nlt" << 1 + (k / 3000) % 3 << "\r\n";
            if (k % 400 == 0)
                out << "ch 1000.5 2000.25 500 0 \"\x95\x94\x89\xae " << k << "\r\n";  // "部屋" in the host's code page
            const double x = coord(rng), y = coord(rng);
            std::snprintf(line, sizeof line, "%.4f %.4f %.4f %.4f\r\n", x, y, x + coord(rng) / 40, y + coord(rng) / 40);
            out << line;
        }
        return p;
    }();
    return path;
}

// The model's memory: with `allocated`, all the arrays' room, else only the
// elements they hold (room never touched is no resident memory).
std::size_t ModelBytes(const tolva::TJGdata& d, bool allocated = true) {
    const auto room = [allocated](const auto& v) { return allocated ? v.capacity() : v.size(); };
    std::size_t bytes = room(d.EntLine) * sizeof(tolva::TJwwEntLine) + room(d.EntText) * sizeof(tolva::TJwwEntText) +
                        room(d.EntNo) * sizeof(tolva::TJwwEntNo);
    for (int k = 0; k < d.EntTextN; ++k) bytes += d.EntText[k].st.capacity() * 2 + d.EntText[k].fo.capacity() * 2;
    return bytes;
}

long MaxRssBytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss * 1024L;
}

// Runs first, while the process is still small, so that the high-water mark
// of the resident set measures this read alone.
void BM_ReadPeakMemory(benchmark::State& state) {
    const std::filesystem::path p = BenchFile();
    const double fileBytes = static_cast<double>(std::filesystem::file_size(p));
    double peak = 0, model = 0, filled = 0;
    for (auto _ : state) {
        const long before = MaxRssBytes();
        tolva::TJGdata d;
        d.OpenTempFile(p.u16string());
        peak = static_cast<double>(MaxRssBytes() - before);
        model = static_cast<double>(ModelBytes(d));
        filled = static_cast<double>(ModelBytes(d, false));
        benchmark::DoNotOptimize(d.EntLineN);
    }
    state.counters["file_MB"] = fileBytes / 1e6;
    state.counters["model_MB"] = model / 1e6;
    state.counters["peak_MB"] = peak / 1e6;
    state.counters["peak_over_model_per_file"] = (peak - model) / fileBytes;
    // The same against the elements the model holds, its room left out.
    state.counters["peak_over_filled_model_per_file"] = (peak - filled) / fileBytes;
}
BENCHMARK(BM_ReadPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ReadFile(benchmark::State& state) {
    const std::filesystem::path p = BenchFile();
    const auto fileBytes = static_cast<std::int64_t>(std::filesystem::file_size(p));
    std::int64_t entities = 0;
    for (auto _ : state) {
        tolva::TJGdata d;
        d.OpenTempFile(p.u16string());
        entities += d.EntN;
        benchmark::DoNotOptimize(d.EntLineN);
    }
    state.SetBytesProcessed(fileBytes * state.iterations());
    state.counters["entities_per_s"] = benchmark::Counter(static_cast<double>(entities), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadFile)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();

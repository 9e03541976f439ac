// The gap search and the open-end search on generated floor plans:
// throughput in segments per second and the memory each search takes beyond
// the model, against the plain quadratic loop where that finishes.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <random>

#include "../tests/search/reference_search.h"
#include "drawing_gen.h"
#include "search/gap_search.h"

// Every allocation of the program is counted, so that the peak of live heap
// bytes during one search can be read off.
namespace {

std::size_t g_live = 0;
std::size_t g_peak = 0;

// Room in front of each block for its size, kept at the strictest alignment.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* Allocate(std::size_t n) {
    auto* p = static_cast<unsigned char*>(std::malloc(n + kHeader));
    if (p == nullptr) throw std::bad_alloc();
    *reinterpret_cast<std::size_t*>(p) = n;
    g_live += n;
    if (g_live > g_peak) g_peak = g_live;
    return p + kHeader;
}

void Release(void* q) noexcept {
    if (q == nullptr) return;
    auto* p = static_cast<unsigned char*>(q) - kHeader;
    g_live -= *reinterpret_cast<std::size_t*>(p);
    std::free(p);
}

}  // namespace

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }

namespace tolva {
namespace {

// One plan per size and order, made once and shared by the benchmarks, with
// the heap bytes it takes.
struct MadePlan {
    std::unique_ptr<TJGdata> model;
    std::size_t bytes = 0;
};

const MadePlan& Plan(int segments, bool shuffled) {
    static std::map<std::pair<int, bool>, MadePlan> plans;
    MadePlan& p = plans[{segments, shuffled}];
    if (!p.model) {
        const std::size_t before = g_live;
        p.model = std::make_unique<TJGdata>();
        gen::GeneratePlan(*p.model, {.segments = segments, .seed = 42, .shuffled = shuffled});
        p.bytes = g_live - before;
    }
    return p;
}

const char16_t* MaxText(int which) {
    switch (which) {
        case 1: return u"1";
        case 2: return u"10";
        default: return u"0.01";
    }
}

// Arguments: segments, limits (0 default 0.01, 1 max 1 mm, 2 max 10 mm), shuffled.
// Besides the bytes the search takes beyond the model, "peak MB" is the
// model's bytes and the search's together: what a run holds at its most.
void BM_Search(benchmark::State& state, bool openEnds) {
    const int n = static_cast<int>(state.range(0));
    const MadePlan& plan = Plan(n, state.range(2) != 0);
    TJGdata& model = *plan.model;
    const GapSearchOptions options{.maxText = MaxText(static_cast<int>(state.range(1))), .openEnds = openEnds};
    RunGapSearch(model, options);
    std::size_t searchBytes = 0;
    for (auto _ : state) {
        const std::size_t before = g_live;
        g_peak = g_live;
        RunGapSearch(model, options);
        searchBytes = std::max(searchBytes, g_peak - before);
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["marks"] = model.b_markN;
    state.counters["bytes/seg"] = static_cast<double>(searchBytes) / n;
    state.counters["peak MB"] = static_cast<double>(plan.bytes + searchBytes) / 1e6;
}

void BM_GapSearch(benchmark::State& state) { BM_Search(state, false); }
// The open-end search on the same plans.
void BM_OpenEndSearch(benchmark::State& state) { BM_Search(state, true); }

void BM_ReferenceSearch(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const TJGdata& model = *Plan(n, state.range(2) != 0).model;
    const double max = state.range(1) == 1 ? 1 : state.range(1) == 2 ? 10 : 0.01;
    std::size_t marks = 0;
    for (auto _ : state) {
        const auto m = reference::ReferenceGapSearch(model, 1e-8, max, {});
        marks = m.size();
        benchmark::DoNotOptimize(m.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["marks"] = static_cast<double>(marks);
}

// Short pieces crowded in a 20 mm square among 200 long lines, which make
// the cells of the open-end search wide (drawn at 1:1): arguments the
// pieces, and 1 for the open-end search.
void BM_CrowdedSearch(benchmark::State& state) {
    static std::map<int, std::unique_ptr<TJGdata>> made;
    const int n = static_cast<int>(state.range(0));
    std::unique_ptr<TJGdata>& model = made[n];
    if (!model) {
        model = std::make_unique<TJGdata>();
        model->Zusun = true;
        std::mt19937 rng(1);
        std::uniform_real_distribution<double> place(0, 20), angle(0, 6.283);
        for (int i = 0; i < 200; ++i) gen::AddSegment(*model, -5000.0 + 50 * i, -5000, -5000.0 + 50 * i + 3, 5000);
        for (int i = 0; i < n; ++i) {
            const double x = place(rng), y = place(rng), a = angle(rng);
            gen::AddSegment(*model, x, y, x + 0.05 * std::cos(a), y + 0.05 * std::sin(a));
        }
    }
    const GapSearchOptions options{.minText = u"0.0001", .maxText = u"0.01", .openEnds = state.range(1) != 0};
    for (auto _ : state) RunGapSearch(*model, options);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["marks"] = model->b_markN;
}

BENCHMARK(BM_GapSearch)
    ->ArgsProduct({{10'000, 20'000, 100'000, 1'000'000}, {0, 1, 2}, {0}})
    ->Args({1'000'000, 0, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenEndSearch)
    ->ArgsProduct({{10'000, 20'000, 100'000, 1'000'000}, {0, 1, 2}, {0}})
    ->Args({1'000'000, 0, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrowdedSearch)->ArgsProduct({{50'000, 200'000}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceSearch)->ArgsProduct({{10'000, 20'000}, {0, 2}, {0}})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tolva

BENCHMARK_MAIN();

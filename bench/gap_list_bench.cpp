// The result list after a search of many gaps: what listing them adds to the
// search, in the toolkit-free list and in the Qt window's result list,
// against writing every line up front as a list of items would.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>
#include <string>
#include <vector>

#include "ui/gap_list.h"
#include "ui/qt/gap_list_model.h"
#include "ui/qt/result_list.h"

namespace tolva {
namespace {

const std::vector<std::u16string> kReport = {u"Report:", u"\u3000該当数：1000000"};

// n marks spread over a plan 10 m across, made once per size.
const TJGdata& Marks(int n) {
    static std::unique_ptr<TJGdata> d;
    if (!d || d->b_markN != n) {
        d = std::make_unique<TJGdata>();
        d->b_mark.resize(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            d->b_mark[static_cast<std::size_t>(i)] = {(i % 1000) * 10.0 + 0.25, (i / 1000) * 10.0 / 3,
                                                      0.003 * (1 + i % 7)};
        }
        d->b_markN = n;
    }
    return *d;
}

// The list set up and the lines of one screenful written, as the view asks.
void BM_GapListSetUp(benchmark::State& state) {
    const TJGdata& d = Marks(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const GapList list(kReport, d);
        for (int row = 0; row < 30; ++row) benchmark::DoNotOptimize(list.Text(row));
    }
}

// Every line written up front, as a list widget of one item per gap needs.
void BM_AllLinesWritten(benchmark::State& state) {
    const TJGdata& d = Marks(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const GapList list(kReport, d);
        std::vector<std::u16string> lines;
        lines.reserve(static_cast<std::size_t>(list.RowCount()));
        for (int row = 0; row < list.RowCount(); ++row) lines.push_back(list.Text(row));
        benchmark::DoNotOptimize(lines.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The window's result list shown the new list and painted, at its size in
// the window.
void BM_ResultListShow(benchmark::State& state) {
    const TJGdata& d = Marks(static_cast<int>(state.range(0)));
    ResultList view;
    GapListModel model;
    view.setModel(&model);
    view.resize(218, 80);
    for (auto _ : state) {
        const GapList list(kReport, d);
        model.Show(&list);
        view.scrollToTop();
        benchmark::DoNotOptimize(view.grab());
        state.PauseTiming();
        model.Show(nullptr);
        state.ResumeTiming();
    }
}

BENCHMARK(BM_GapListSetUp)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AllLinesWritten)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultListShow)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tolva

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

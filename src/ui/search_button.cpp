/*
 * Carries one gap search from the button press to the filled result list, returning only when it
 * is done. RunSearchButton takes the options from the controls, gives RunGapSearch its progress
 * and abort callbacks, then writes the limits back, redraws the preview and stores the list. In
 * the closing run it also plans the closing and asks whether that plan would be refused.
 */
#include "ui/search_button.h"

#include "ui/preview.h"
#include "ui/refusal_words.h"
#include "util/memory_probe.h"
#include "util/number.h"
#include "util/platform.h"

namespace tolva {

std::u16string SearchStartText() { return u"検索中です。しばらくお待ち下さい（[ESC]:中断）"; }

std::u16string SearchProgressText(int i, int n) {
    return u"検索中です。しばらくお待ち下さい：" + IntToText(i) + u"／" + IntToText(n) + u"（[ESC]:中断）";
}

std::u16string SearchRedrawText() { return u"画面再描画中です。しばらくお待ち下さい（[ESC]:中断）"; }

std::optional<SearchRun> RunSearchButton(Preview& preview, SearchControls& controls, IntervalGate& statusGate,
                                         HandBackMode mode, const std::u16string& tempFile) {
    if (!preview.JG) {
        return std::nullopt;
    }
    controls.ShowStatus(SearchStartText());
    statusGate.Passed();
    preview.ChosenMark = -1;
    GapSearchCallbacks callbacks;
    callbacks.progress = [&](int i, int n) {
        if (statusGate.Due()) {
            controls.ShowStatus(SearchProgressText(i, n));
        }
    };
    callbacks.abort = [] { return EscDown(); };
    const GapSearchOptions options = controls.SearchOptions();
    OutOfMemoryProbe("search");
    GapSearchResult result = RunGapSearch(*preview.JG, options, callbacks);
    controls.SetLimitTexts(result.minText, result.maxText);
    controls.ShowStatus(SearchRedrawText());
    preview.RedrawView();
    std::optional<SearchRun> finished;
    // After an abort finished stays empty, which also keeps a stopped search out of the closing
    // branch below.
    if (!result.stopped) {
        finished = SearchRun{FinishedSearch{result.min, result.max, options}, std::nullopt, {}};
    }
    if (finished && mode == HandBackMode::CloseGaps) {
        OutOfMemoryProbe("plan");
        // The plan is built inside finished and used by reference, so the refusal check and the
        // list work on the very plan the caller receives.
        const GapClosing& plan = finished->closing.emplace(PlanGapClosing(*preview.JG, finished->search));
        result.report.push_back(ClosingCountLine(plan));
        // Only a search that found gaps has anything for OK to refuse.
        if (preview.JG->b_markN > 0 && !tempFile.empty()) {
            finished->refusal = ClosingRefusal(tempFile, *preview.JG, finished->search, plan);
        }
        // An empty refusal gives no lines, so no test is needed here.
        for (std::u16string& line : RefusalReportLines(finished->refusal)) {
            result.report.push_back(std::move(line));
        }
        // The count and refusal lines have to be in the report by now, since it is moved into the
        // list.
        preview.Results = GapList(std::move(result.report), *preview.JG, plan.fates);
    } else {
        preview.Results = GapList(std::move(result.report), *preview.JG);
    }
    controls.ShowReport(preview.Results);
    controls.ShowStatus(u"");
    return finished;
}

}  // namespace tolva

#include "ui/search_button.h"

#include "ui/preview.h"
#include "util/number.h"
#include "util/platform.h"

namespace tolva {

std::u16string SearchStartText() {
    return u"検索中です。しばらくお待ち下さい（[ESC]:中断）";
}

std::u16string SearchProgressText(int i, int n) {
    return u"検索中です。しばらくお待ち下さい：" + IntToText(i) + u"／" + IntToText(n) + u"（[ESC]:中断）";
}

std::u16string SearchRedrawText() {
    return u"画面再描画中です。しばらくお待ち下さい（[ESC]:中断）";
}

void RunSearchButton(Preview& preview, SearchControls& controls, IntervalGate& statusGate) {
    if (!preview.JG) {
        return;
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
    const GapSearchResult result = RunGapSearch(*preview.JG, controls.SearchOptions(), callbacks);
    controls.SetLimitTexts(result.minText, result.maxText);
    controls.ShowStatus(SearchRedrawText());
    preview.RedrawView();
    preview.Results = GapList(result.report, *preview.JG);
    controls.ShowReport(preview.Results);
    controls.ShowStatus(u"");
}

}  // namespace tolva

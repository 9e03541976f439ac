// Random bytes as the handed-over file, the whole way the window takes it:
// read, extents and fit with the first drawing, the gap search with its
// redraw, then a round of navigation, everything drawn on the recording
// canvas. Nothing may crash, trip a sanitizer, or leave a model that breaks
// its invariants. The search runs twice, for pairs and then for open ends,
// as a user who ticks 開いた端点だけ between two searches would. The first
// byte picks the search filters and limits and the size of the preview.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "attr/gra_attribute.h"
#include "fuzz_file.h"
#include "gfx/text_code_env.h"
#include "gfx/view_state.h"
#include "search/carrier.h"
#include "ui/fake_preview_host.h"
#include "ui/interval_gate.h"
#include "ui/mouse_gesture.h"
#include "ui/preview.h"
#include "ui/search_button.h"

namespace {

using namespace tolva;

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

// Shows every row of the result list, as a list scrolled to its end would.
struct Controls : SearchControls {
    GapSearchOptions options;
    GapSearchOptions SearchOptions() const override { return options; }
    void SetLimitTexts(const std::u16string&, const std::u16string&) override {}
    void ShowStatus(const std::u16string&) override {}
    void ShowReport(const GapList& list) override {
        for (int row = 0; row < list.RowCount(); ++row) {
            Check(!list.Text(row).empty(), "a row with its text");
            const int mark = list.MarkOfRow(row);
            Check(mark < 0 || list.RowOfMark(mark) == row, "a gap row and its mark agree");
        }
    }
};

// What every reader of the model relies on.
void CheckModel(const TJGdata& d) {
    const int counts[] = {d.EntLineN, d.EntCircN, d.EntArcN,  d.EntTextN, d.EntPntN,  d.EntMarkN, d.EntDimN, d.EntBlkN,
                          d.EntSld2N, d.EntSld3N, d.EntSld4N, d.EntSldCN, d.EntSldEN, d.EntSldON, d.EntSldGN};
    const std::size_t sizes[] = {d.EntLine.size(), d.EntCirc.size(), d.EntArc.size(),  d.EntText.size(),
                                 d.EntPnt.size(),  d.EntMark.size(), d.EntDim.size(),  d.EntBlk.size(),
                                 d.EntSld2.size(), d.EntSld3.size(), d.EntSld4.size(), d.EntSldC.size(),
                                 d.EntSldE.size(), d.EntSldO.size(), d.EntSldG.size()};
    int sum = 0;
    for (int k = 0; k < 15; ++k) {
        Check(counts[k] >= 0 && static_cast<std::size_t>(counts[k]) <= sizes[k], "a count within its array");
        sum += counts[k];
    }
    Check(sum == d.EntN && static_cast<std::size_t>(d.EntN) <= d.EntNo.size(), "EntN the sum of the counts");
    for (int k = 0; k < d.EntN; ++k) {
        const TJwwEntNo& e = d.EntNo[static_cast<std::size_t>(k)];
        Check(e.yn >= 1 && e.yn <= 15 && e.no >= 0 && e.no < counts[e.yn - 1], "arrival order within the counts");
    }
    Check(d.b_markN >= 0 && static_cast<std::size_t>(d.b_markN) <= d.b_mark.size(), "marks within their array");
    Check(d.LGrpStat.size() == 16 && d.LayName.size() == 256 && d.IPoints.size() == 100, "layer tables");
}

// The open-end search gives every mark its kind, its open end and its
// partner (another end for End, a carrier for Body and Over) and where it
// closes; the search of pairs leaves kinds that read as End.
void CheckMarkKinds(const TJGdata& d, bool openEnds) {
    const auto n = static_cast<std::size_t>(d.b_markN);
    Check(d.b_markEnds.size() == d.b_mark.size() && d.b_markKind.size() == d.b_mark.size() &&
              d.b_markAt.size() == d.b_mark.size(),
          "ends, a kind and a place as long as the marks");
    const std::uint32_t carriers = CarrierCount(d);
    const auto ends = 2 * static_cast<std::uint32_t>(d.EntLineN + d.EntArcN);
    for (std::size_t k = 0; k < n; ++k) {
        const MarkKind kind = d.b_markKind[k];
        const Tb_MarkEnds& e = d.b_markEnds[k];
        Check(openEnds || kind == MarkKind::End, "the search of pairs marks ends only");
        Check(e.a < ends, "a mark's end that exists");
        Check(kind == MarkKind::End ? e.b < ends : e.b < carriers, "a mark's partner that exists");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::uint8_t knobs = size > 0 ? data[0] : 0;
    const std::filesystem::path file = fuzz::WriteFuzzFile("JWC_TEMP.TXT", data, size);

    ResetViewState();
    ResetTextCodeEnv();
    ConfigureGraAtt();
    FakePreviewHost host;
    host.width = 64 + (knobs & 3) * 150;
    host.height = 48 + ((knobs >> 2) & 3) * 120;
    host.marks = true;
    Preview preview(host);
    preview.StartRun(file.u16string());
    CheckModel(*preview.JG);

    Controls controls;
    static const char16_t* const kLimits[] = {u"0", u"0.00000001", u"0.01", u"1", u"1000", u"1e300", u"-5", u"x"};
    controls.options.minText = kLimits[(knobs >> 4) & 3];
    controls.options.maxText = kLimits[4 + ((knobs >> 6) & 3)];
    controls.options.sameGroup = knobs & 1;
    controls.options.sameLayer = knobs & 2;
    controls.options.sameColor = knobs & 4;
    controls.options.sameLinetype = knobs & 8;
    IntervalGate gate(std::chrono::milliseconds(0));
    for (const bool openEnds : {false, true}) {
        controls.options.openEnds = openEnds;
        RunSearchButton(preview, controls, gate);
        CheckModel(*preview.JG);
        CheckMarkKinds(*preview.JG, openEnds);
    }

    // A row from the middle of the result list and the last gap, chosen and
    // let go.
    const int rows = preview.Results.RowCount();
    preview.ChooseResultRow(rows / 2);
    preview.ChooseGap(preview.JG->b_markN - 1);
    preview.ClearGapChoice();

    // A round of navigation over the drawing and its marks.
    for (NavKey key : {NavKey::PageUp, NavKey::Left, NavKey::Down, NavKey::PageDown, NavKey::Home, NavKey::End})
        preview.FormKeyDown(key, false, false, true);
    preview.FormMouseWheel(-2, true, host.width / 3, host.height / 2);
    preview.PaintBox1MouseDown(kBtnLeft | kBtnRight, 5, 5);
    preview.PaintBox1MouseMove(host.width / 2, host.height / 2);
    preview.PaintBox1MouseUp(host.width / 2, host.height / 2);
    preview.Pick({static_cast<double>(host.width / 2), static_cast<double>(host.height / 2)});
    preview.ZoomAll();
    preview.EndRun();
    return 0;
}

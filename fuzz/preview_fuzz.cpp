// Random bytes as the handed-over file, read as the window reads it and
// drawn on the Qt canvas over an image, offscreen: the whole preview after
// the window's first fit, then the close-up of the first gap the search
// finds, as choosing it in the result list shows it, once for the search of
// pairs and once for the open-end search with its marks of every kind.
// Nothing may crash, trip a sanitizer or take long: a picture of a few
// hundred pixels or a search that takes seconds is a finding. The last byte
// also picks the searches' limits and filters.

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>

#include "../bench/offscreen_host.h"
#include "attr/gra_attribute.h"
#include "fuzz_file.h"
#include "gfx/text_code_env.h"
#include "gfx/view_state.h"
#include "search/gap_search.h"
#include "search_knobs.h"
#include "ui/preview.h"

namespace {

using namespace tolva;

// The checker's picture size.
constexpr int kWidth = 800, kHeight = 600;

}  // namespace

// Fontconfig keeps what it parses for good, where LeakSanitizer cannot see
// it kept.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

// Fonts need a GUI application, and the fuzzer has no display.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int qtArgc = 1;
    static QGuiApplication app(qtArgc, *argv);
    (void)argc;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::filesystem::path file = fuzz::WriteFuzzFile("JWC_TEMP.TXT", data, size);
    ResetViewState();
    ResetTextCodeEnv();
    ConfigureGraAtt();
    static OffscreenHost host(kWidth, kHeight);
    host.image.fill(Qt::white);
    Preview preview(host);
    preview.StartRun(file.u16string());
    preview.PaintBox1Paint();
    GapSearchOptions options = fuzz::SearchKnobs(data[size - 1]);
    for (const bool openEnds : {false, true}) {
        options.openEnds = openEnds;
        RunGapSearch(*preview.JG, options);
        preview.ChooseGap(0);
    }
    preview.EndRun();
    return 0;
}

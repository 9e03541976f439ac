// Random bytes as the settings file: read, written back, read again. The
// values must come out within their bounds, and what was written must read
// back as it was (the grid spacing to the 15 digits it is written with, the
// texts as far as UTF-8 can carry them).

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz_file.h"
#include "util/encoding.h"
#include "util/settings_file.h"

namespace {

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tolva;
    const TolvaSettings s = ReadSettingsFile(fuzz::WriteFuzzFile("tolva.dat", data, size));
    Check(s.Fmw >= 320 && s.Fmh >= 320, "window at least 320 pixels");
    Check(std::isfinite(s.grdn), "a finite grid spacing");

    const std::filesystem::path again = fuzz::WriteFuzzFile("again.dat", nullptr, 0);
    Check(WriteSettingsFile(again, s), "settings written");
    TolvaSettings back = ReadSettingsFile(again);
    Check(back.grdn == s.grdn || std::fabs(back.grdn - s.grdn) <= 1e-14 * std::fabs(s.grdn), "grid spacing read back");
    TolvaSettings expected = s;
    expected.grdn = back.grdn;
    expected.edit1 = Utf8ToUtf16(Utf16ToUtf8(s.edit1));
    expected.edit2 = Utf8ToUtf16(Utf16ToUtf8(s.edit2));
    Check(back == expected, "settings read back as written");
    return 0;
}

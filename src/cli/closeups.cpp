#include "cli/closeups.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "cli/path_problem.h"
#include "cli/png_output.h"
#include "drawing/preview.h"
#include "gfx/view_fit.h"
#include "search/gap_width.h"
#include "ui/gap_list.h"
#include "ui/view_nav.h"
#include "util/encoding.h"
#include "util/file_io.h"

namespace tolva {

namespace fs = std::filesystem;

namespace {

// "gap-0001.png": four digits keep the first ten thousand in order by name.
std::string CloseupName(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "gap-%04d.png", number);
    return name;
}

std::string CsvOf(const TJGdata& d) {
    std::string csv = "number,x,y,width\n";
    for (int k = 0; k < d.b_markN; ++k) {
        const Tb_MarkCircle& m = d.b_mark[static_cast<std::size_t>(k)];
        csv += std::to_string(k + 1) + "," + Utf16ToUtf8(GapNumberText(m.cx)) + "," +
               Utf16ToUtf8(GapNumberText(m.cy)) + "," + Utf16ToUtf8(GapNumberText(GapWidth(m))) + "\n";
    }
    return csv;
}

// Paths are handed on as UTF-8, as the command line gave them.
std::string Utf8Of(const fs::path& p) {
    const std::u8string s = p.u8string();
    return std::string(s.begin(), s.end());
}

void RemoveAll(const std::vector<fs::path>& files) {
    for (const fs::path& f : files) {
        std::error_code ignored;
        fs::remove(f, ignored);
    }
}

}  // namespace

bool WriteGapPng(const TJGdata& d, int mark, const std::string& path, int width, int height, std::string& error) {
    // The window fits the drawing at its first paint; choosing a gap then
    // zooms from there.
    d.GetMinMaxZahyo();
    FitViewToExtents(width, height);
    const Tb_MarkCircle& m = d.b_mark[static_cast<std::size_t>(mark)];
    ZoomToGap(m.cx, m.cy, m.cr, width, height);
    PreviewOptions o;
    o.width = width;
    o.height = height;
    o.marks = true;
    o.chosenMark = mark;
    return WritePreviewPicture(d, o, path, error);
}

bool WriteCloseups(const TJGdata& d, const std::string& dir, int width, int height, std::string& error) {
    const fs::path folder = PathOf(Utf8ToUtf16(dir));
    std::error_code ec;
    const bool made = !fs::exists(folder, ec);
    error = FolderProblem(folder);
    if (!error.empty()) {
        return false;
    }
    std::vector<fs::path> written;
    const auto undo = [&] {
        RemoveAll(written);
        if (made) {
            std::error_code ignored;
            fs::remove(folder, ignored);  // only when nothing else has come into it
        }
    };
    for (int k = 0; k < d.b_markN; ++k) {
        const fs::path file = folder / CloseupName(k + 1);
        if (!WriteGapPng(d, k, Utf8Of(file), width, height, error)) {
            error = Utf8Of(file.filename()) + ": " + error;
            undo();
            return false;
        }
        written.push_back(file);
    }
    const std::string csv = CsvOf(d);
    std::error_code why;
    if (!WriteFileAtomically(folder / "gaps.csv", csv, &why)) {
        error = "gaps.csv: " + ErrorWords(why);
        undo();
        return false;
    }
    return true;
}

}  // namespace tolva

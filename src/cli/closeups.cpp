#include "cli/closeups.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <string_view>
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

constexpr std::string_view kCsvHeader = "number,x,y,width\n";

std::string CsvOf(const TJGdata& d) {
    std::string csv(kCsvHeader);
    for (int k = 0; k < d.b_markN; ++k) {
        const Tb_MarkCircle& m = d.b_mark[static_cast<std::size_t>(k)];
        csv += std::to_string(k + 1) + "," + Utf16ToUtf8(GapNumberText(m.cx)) + "," + Utf16ToUtf8(GapNumberText(m.cy)) +
               "," + Utf16ToUtf8(MarkLengthText(m, GapWidth(m))) + "\n";
    }
    return csv;
}

// Paths are handed on as UTF-8, as the command line gave them.
std::string Utf8Of(const fs::path& p) {
    const std::u8string s = p.u8string();
    return std::string(s.begin(), s.end());
}

// The numbers of the pictures an earlier run's gaps.csv lists: the first
// field of each line below the header.
std::vector<int> ListedNumbers(const std::string& csv) {
    std::vector<int> numbers;
    std::size_t at = csv.find('\n');
    while (at != std::string::npos && at + 1 < csv.size()) {
        const std::size_t start = at + 1;
        at = csv.find('\n', start);
        const std::string line = csv.substr(start, at == std::string::npos ? std::string::npos : at - start);
        const std::size_t comma = line.find(',');
        if (comma == 0 || comma == std::string::npos || comma > 9 || line.find_first_not_of("0123456789") < comma) {
            continue;
        }
        numbers.push_back(std::stoi(line.substr(0, comma)));
    }
    return numbers;
}

// The pictures an earlier run left in folder, or nothing when the folder
// holds anything else. A folder is written into only when it is new, empty
// or holds exactly what an earlier run wrote: its gaps.csv and pictures that
// gaps.csv lists. So the pictures of an earlier run with more gaps can be
// removed without ever removing a file of the user's.
std::optional<std::vector<fs::path>> EarlierPictures(const fs::path& folder) {
    std::vector<fs::path> pictures;
    std::error_code ec;
    if (!fs::exists(folder, ec)) {
        return pictures;
    }
    std::set<std::string> listed;
    bool table = false;
    std::string csv;
    if (ReadFileBytes(folder / "gaps.csv", csv) && csv.starts_with(kCsvHeader)) {
        table = true;
        for (const int number : ListedNumbers(csv)) {
            listed.insert(CloseupName(number));
        }
    }
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = Utf8Of(it->path().filename());
        if (table && name == "gaps.csv") {
            continue;
        }
        if (!listed.contains(name) || !it->is_regular_file(ec)) {
            return std::nullopt;
        }
        pictures.push_back(it->path());
    }
    if (ec) {
        return std::nullopt;
    }
    return pictures;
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
    const std::optional<std::vector<fs::path>> earlier = EarlierPictures(folder);
    if (!earlier) {
        error = "holds other files than the close-ups of an earlier run; give a new or empty folder";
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
    // The earlier run's pictures beyond this run's gaps go, now that the
    // new gaps.csv no longer lists them.
    std::vector<fs::path> stale;
    for (const fs::path& picture : *earlier) {
        if (std::find(written.begin(), written.end(), picture) == written.end()) {
            stale.push_back(picture);
        }
    }
    RemoveAll(stale);
    return true;
}

}  // namespace tolva

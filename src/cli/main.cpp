// tolva-check: the reader, the gap search and the preview drawing without a
// window, for batch checks and scripts. Exit codes: 0 done, 1 unreadable
// input, 2 bad arguments.

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/dump_json.h"
#include "cli/search_output.h"
#include "drawing/model.h"
#include "search/gap_search.h"
#include "util/encoding.h"
#include "util/number.h"
#include "util/path.h"

namespace tolva {
namespace {

constexpr int kExitUnreadable = 1;
constexpr int kExitUsage = 2;

const char* const kUsage =
    "usage: tolva-check --dump FILE\n"
    "       tolva-check [--min X] [--max Y] [--same-group] [--same-layer] [--same-color]\n"
    "                   [--same-linetype] [--json] FILE\n"
    "\n"
    "FILE is a handed-over drawing file (JWC_TEMP.TXT).\n"
    "  --dump           print the whole drawing model as JSON\n"
    "  --min X, --max Y gap limits in drawing millimetres (default 0.00000001 and 0.01)\n"
    "  --same-group     only pairs of segments in the same layer group\n"
    "  --same-layer     only pairs with the same layer number\n"
    "  --same-color     only pairs with the same line colour\n"
    "  --same-linetype  only pairs with the same line type\n"
    "  --json           print the search result as JSON\n";

struct Args {
    bool dump = false;
    bool json = false;
    GapSearchOptions search;
    std::string file;
};

int Usage(const std::string& message) {
    std::cerr << "tolva-check: " << message << "\n\n" << kUsage;
    return kExitUsage;
}

// The limits are what a user would type into the edit boxes; unlike the
// window, which reads a malformed text as 0, the checker refuses it.
std::optional<std::u16string> LimitText(const std::string& arg) {
    const std::u16string text = Utf8ToUtf16(arg);
    double value = 0;
    if (!TryTextToFloat(text, value)) return std::nullopt;
    return text;
}

// Returns an exit code when the arguments end the run, else nothing.
std::optional<int> Parse(const std::vector<std::string>& argv, Args& a) {
    for (std::size_t k = 0; k < argv.size(); ++k) {
        const std::string& s = argv[k];
        if (s == "--help" || s == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (s == "--dump") {
            a.dump = true;
        } else if (s == "--json") {
            a.json = true;
        } else if (s == "--same-group") {
            a.search.sameGroup = true;
        } else if (s == "--same-layer") {
            a.search.sameLayer = true;
        } else if (s == "--same-color") {
            a.search.sameColor = true;
        } else if (s == "--same-linetype") {
            a.search.sameLinetype = true;
        } else if (s == "--min" || s == "--max") {
            if (k + 1 >= argv.size()) return Usage(s + " needs a value");
            const std::optional<std::u16string> text = LimitText(argv[++k]);
            if (!text) return Usage(s + " is not a number: '" + argv[k] + "'");
            (s == "--min" ? a.search.minText : a.search.maxText) = *text;
        } else if (s.size() > 1 && s[0] == '-') {
            return Usage("unknown option '" + s + "'");
        } else if (a.file.empty()) {
            a.file = s;
        } else {
            return Usage("more than one input file");
        }
    }
    if (a.file.empty()) return Usage("no input file");
    return std::nullopt;
}

int Run(const std::vector<std::string>& argv) {
    Args a;
    if (const std::optional<int> done = Parse(argv, a)) return *done;

    const std::u16string file = Utf8ToUtf16(a.file);
    if (!FileThere(file)) {
        std::cerr << "tolva-check: " << a.file << ": no such file\n";
        return kExitUnreadable;
    }
    TJGdata model;
    if (!model.OpenTempFile(file)) {
        std::cerr << "tolva-check: " << a.file << ": cannot be read\n";
        return kExitUnreadable;
    }
    model.S_Init();

    if (a.dump) {
        PrintModelJson(std::cout, model);
        return 0;
    }
    const GapSearchResult result = RunGapSearch(model, a.search);
    if (a.json) PrintSearchJson(std::cout, model, result);
    else PrintSearchText(std::cout, model, result);
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "tolva-check: cannot write the output\n";
        return kExitUnreadable;
    }
    return 0;
}

}  // namespace
}  // namespace tolva

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return tolva::Run(args);
}

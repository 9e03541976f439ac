// tolva-check: the reader, the gap search and the preview drawing without a
// window, for batch checks and scripts. Exit codes: 0 done, 1 unreadable
// input or unwritable output (or out of memory), 2 bad arguments, 3 closing
// refused.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/closeups.h"
#include "cli/dump_json.h"
#include "cli/path_problem.h"
#include "cli/png_output.h"
#include "cli/search_output.h"
#include "drawing/model.h"
#include "hand_back/hand_back.h"
#include "search/gap_closing.h"
#include "search/gap_search.h"
#include "ui/gap_list.h"
#include "util/encoding.h"
#include "util/file_io.h"
#include "util/memory_probe.h"
#include "util/number.h"

#ifdef _WIN32
#include "cli/win32/console_text.h"
#endif

namespace tolva {
namespace {

// Turns a command line into one run over one drawing file. Parse fills an Args, or ends the run
// with an exit code; Run then checks the paths, loads the model, searches it, writes the files
// asked for and prints the report last. These stages share the one model: the search leaves its
// marks there, and the pictures, the closing plan and the report read them, so the search has to
// come first. Both entry points only bring the arguments into UTF-8 strings and call RunSafely,
// which turns running out of memory into an ordinary exit code.
constexpr int kExitUnreadable = 1;
constexpr int kExitUsage = 2;
constexpr int kExitRefused = 3;

// Goes to standard output for --help and to standard error below the message for bad arguments.
// The default size and the largest side are written out here as plain text, so a change to Args or
// kMaxPngSide has to be repeated in it.
const char* const kUsage =
    "usage: tolva-check --dump FILE\n"
    "       tolva-check [--min X] [--max Y] [--same-group] [--same-layer] [--same-color]\n"
    "                   [--same-linetype] [--open-ends] [--json] FILE\n"
    "       tolva-check --png OUT [--size WxH] [--gap K] [search options] FILE\n"
    "       tolva-check --closeups DIR [--size WxH] [search options] FILE\n"
    "       tolva-check (--mark-gaps OUT | --close-gaps OUT) [search options] FILE\n"
    "\n"
    "FILE is a handed-over drawing file (JWC_TEMP.TXT).\n"
    "  --dump           print the whole drawing model as JSON\n"
    "  --min X, --max Y gap limits in drawing millimetres (default 0.00000001 and 0.01)\n"
    "  --same-group     only pairs of segments in the same layer group\n"
    "  --same-layer     only pairs with the same layer number\n"
    "  --same-color     only pairs with the same line colour\n"
    "  --same-linetype  only pairs with the same line type\n"
    "  --open-ends      mark the open ends of outlines instead: an end that touches nothing,\n"
    "                   closed the shortest way to another end (隙間), onward to a line it\n"
    "                   stops short of (届かない) or back to a line it runs past (はみ出し);\n"
    "                   each mark's line says which, and --json adds \"kinds\"\n"
    "  --json           print the search result as JSON\n"
    "  --png OUT        draw the preview as the window shows it after a fit into the PNG\n"
    "                   file OUT; with search options, run the search and draw its marks\n"
    "  --gap K          with --png: search, then draw the close-up of the K-th gap (from 1)\n"
    "                   as the window shows it when that gap is chosen in its list\n"
    "  --closeups DIR   search, then write one close-up per gap into the folder DIR\n"
    "                   (gap-0001.png, ...) and gaps.csv with the number, centre and width\n"
    "                   of each gap; DIR is made when missing\n"
    "  --size WxH       size of the pictures in pixels (default 800x600, at most 10000x10000)\n"
    "  --mark-gaps OUT  search, then write into OUT what the window started with --mark-gaps\n"
    "                   writes into FILE on OK: a red circle on each gap for the host to add\n"
    "  --close-gaps OUT search, then write into OUT what the window started with --close-gaps\n"
    "                   writes into FILE on OK: the selection with its gaps closed; when the\n"
    "                   selection cannot go back whole the reason is printed and the exit\n"
    "                   code is 3. With no gap found or a refusal, OUT holds FILE unchanged,\n"
    "                   as the window leaves FILE. OUT may be FILE; a link is written through.\n"
    "                   The report counts the gaps that close and those that stay open, and\n"
    "                   each gap's line ends in what becomes of it\n";

// Largest picture side: a 10000 × 10000 picture already takes 400 MB.
constexpr int kMaxPngSide = 10000;

// An empty string or a gap of 0 means the option was not given. Parse keeps this unambiguous by
// refusing empty output names and a gap number below 1.
struct Args {
    bool dump = false;
    bool json = false;
    GapSearchOptions search;
    bool searchAsked = false;  // a search option was given
    std::string png;
    int gap = 0;  // the K of --gap, from 1; 0 when not given
    std::string closeups;
    std::string handBack;  // OUT of --mark-gaps or --close-gaps
    bool closeGaps = false;
    bool sizeGiven = false;
    int width = 800;
    int height = 600;
    std::string file;
};

// Hands back the exit code so that a check in Parse can report and leave in one return statement;
// the int becomes a filled optional, which ends Run.
int Usage(const std::string& message) {
    std::cerr << "tolva-check: " << message << "\n\n" << kUsage;
    return kExitUsage;
}

// The limits are what a user would type into the edit boxes; unlike the
// window, which reads a malformed text as 0, the checker refuses it.
std::optional<std::u16string> LimitText(const std::string& arg) {
    const std::u16string text = Utf8ToUtf16(arg);
    double value = 0;
    // The parsed value only proves that the text is a number. The text itself is passed on,
    // because the search options hold their limits as text.
    if (!TryTextToFloat(text, value)) return std::nullopt;
    return text;
}

// "WxH" with both sides from 1 to kMaxPngSide.
bool ParseSize(const std::string& text, int& w, int& h) {
    // Splits at the first x: "800x600" gives 800 and 600, while "800x600x2" leaves "600x2" for the
    // height, which fails the digit test.
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    const auto side = [](const std::string& digits, int& v) {
        // Has to run before std::stoi, which throws on an empty text and on a number too large for
        // int. Five digits are enough for 10000, and a larger one such as 99999 is turned down by
        // the range test below.
        if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
            return false;
        v = std::stoi(digits);
        return v >= 1 && v <= kMaxPngSide;
    };
    return side(text.substr(0, x), w) && side(text.substr(x + 1), h);
}

// Returns an exit code when the arguments end the run, else nothing.
std::optional<int> Parse(const std::vector<std::string>& argv, Args& a) {
    // An option that takes a value steps k past it, so the value is never looked at as an option
    // itself.
    for (std::size_t k = 0; k < argv.size(); ++k) {
        const std::string& s = argv[k];
        if (s == "--help" || s == "-h") {
            std::cout << kUsage;
            // Zero still ends the run, since only an empty optional lets Run go on. Arguments are
            // read in order, so a bad one before --help is reported instead.
            return 0;
        }
        if (s == "--dump") {
            a.dump = true;
        } else if (s == "--json") {
            a.json = true;
            // Asking for JSON counts as asking for a search, so --png with --json also searches,
            // draws the marks and prints the result.
            a.searchAsked = true;
        } else if (s == "--same-group") {
            a.search.sameGroup = true;
            a.searchAsked = true;
        } else if (s == "--same-layer") {
            a.search.sameLayer = true;
            a.searchAsked = true;
        } else if (s == "--same-color") {
            a.search.sameColor = true;
            a.searchAsked = true;
        } else if (s == "--same-linetype") {
            a.search.sameLinetype = true;
            a.searchAsked = true;
        } else if (s == "--open-ends") {
            a.search.openEnds = true;
            a.searchAsked = true;
        } else if (s == "--min" || s == "--max") {
            if (k + 1 >= argv.size()) return Usage(s + " needs a value");
            // The value is taken whatever it starts with, so "--min -5" reads -5 as the limit and
            // not as an unknown option. From here on argv[k] is the value, while s still refers to
            // the option's name for the messages.
            const std::optional<std::u16string> text = LimitText(argv[++k]);
            if (!text) return Usage(s + " is not a number: '" + argv[k] + "'");
            (s == "--min" ? a.search.minText : a.search.maxText) = *text;
            a.searchAsked = true;
        } else if (s == "--png") {
            if (k + 1 >= argv.size()) return Usage(s + " needs a file name");
            a.png = argv[++k];
            if (a.png.empty()) return Usage(s + " needs a file name");
        } else if (s == "--gap") {
            if (k + 1 >= argv.size()) return Usage(s + " needs a value");
            const std::string& g = argv[++k];
            // At most nine digits, so the largest value, 999999999, fits an int and std::stoi
            // cannot overflow. The tests stop at the first that holds, so std::stoi sees nothing
            // but digits.
            if (g.empty() || g.size() > 9 || g.find_first_not_of("0123456789") != std::string::npos || std::stoi(g) < 1)
                return Usage(s + " must be a gap number from 1: '" + g + "'");
            a.gap = std::stoi(g);
            a.searchAsked = true;
        } else if (s == "--closeups") {
            if (k + 1 >= argv.size()) return Usage(s + " needs a folder name");
            a.closeups = argv[++k];
            if (a.closeups.empty()) return Usage(s + " needs a folder name");
            a.searchAsked = true;
        } else if (s == "--mark-gaps" || s == "--close-gaps") {
            // Both options share the one handBack name, and closeGaps tells which was meant; a
            // second one would silently replace the first.
            if (!a.handBack.empty()) return Usage("--mark-gaps and --close-gaps cannot be combined or repeated");
            if (k + 1 >= argv.size() || argv[k + 1].empty()) return Usage(s + " needs a file name");
            a.handBack = argv[++k];
            a.closeGaps = s == "--close-gaps";
            a.searchAsked = true;
        } else if (s == "--size") {
            if (k + 1 >= argv.size()) return Usage(s + " needs a value");
            if (!ParseSize(argv[++k], a.width, a.height))
                return Usage(s + " must be WxH with sides from 1 to " + std::to_string(kMaxPngSide) + ": '" + argv[k] +
                             "'");
            // The size alone cannot show whether the option was given, as "--size 800x600" equals
            // the defaults. The check after the loop needs to know.
            a.sizeGiven = true;
        } else if (s.size() > 1 && s[0] == '-') {
            return Usage("unknown option '" + s + "'");
        } else if (a.file.empty()) {
            // A lone "-" is too short to count as an option and is taken as a file name. An empty
            // argument leaves a.file empty, so it ends in "no input file" unless a real name
            // follows.
            a.file = s;
        } else {
            return Usage("more than one input file");
        }
    }
    // The combinations are checked after the loop, so the order in which the options were given
    // does not matter.
    if (a.file.empty()) return Usage("no input file");
    if (a.dump && (!a.png.empty() || !a.closeups.empty() || !a.handBack.empty()))
        return Usage("--dump cannot be combined with --png, --closeups, --mark-gaps or --close-gaps");
    if (!a.png.empty() && !a.closeups.empty()) return Usage("--png and --closeups cannot be combined");
    if (a.gap > 0 && a.png.empty()) return Usage("--gap needs --png");
    if (a.sizeGiven && a.png.empty() && a.closeups.empty()) return Usage("--size needs --png or --closeups");
    return std::nullopt;
}

int Run(const std::vector<std::string>& argv) {
    Args a;
    if (const std::optional<int> done = Parse(argv, a)) return *done;

    const std::u16string file = Utf8ToUtf16(a.file);
    if (const std::string problem = ReadProblem(PathOf(file)); !problem.empty()) {
        std::cerr << "tolva-check: " << a.file << ": " << problem << "\n";
        return kExitUnreadable;
    }
    // Said before the search, which may take long.
    for (const std::string& out : {a.png, a.handBack}) {
        // The --closeups folder is not in this list because WriteCloseups checks its folder itself
        // before it writes.
        if (out.empty()) continue;
        if (const std::string problem = WriteProblem(PathOf(Utf8ToUtf16(out))); !problem.empty()) {
            std::cerr << "tolva-check: " << out << ": " << problem << "\n";
            return kExitUnreadable;
        }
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
    // Only a plain --png, without a search option, skips the search; a run with just FILE
    // searches, since its report is then the whole output.
    const bool search = a.png.empty() || a.searchAsked;
    GapSearchResult result;
    if (search) {
        OutOfMemoryProbe("search");
        result = RunGapSearch(model, a.search);
        // The number of gaps is known only now. With 3 marks, --gap 4 ends here as a bad argument,
        // before any file has been written.
        if (a.gap > model.b_markN) {
            std::cerr << "tolva-check: --gap " << a.gap << ": the search found " << model.b_markN
                      << (model.b_markN == 1 ? " gap\n" : " gaps\n");
            return kExitUsage;
        }
    }
    // The files first: a run that fails prints no result as if it had not.
    std::string error;
    // Stays true when no picture was asked for. In the close-up case below, gap K counts from 1
    // and the mark index from 0, so --gap 3 draws mark 2; Parse has made sure that --gap comes
    // with a file name.
    bool drawn = true;
    if (a.gap > 0)
        drawn = WriteGapPng(model, a.gap - 1, a.png, a.width, a.height, error);
    else if (!a.png.empty())
        drawn = WritePreviewPng(model, a.png, a.width, a.height, search, error);
    if (!drawn) {
        std::cerr << "tolva-check: " << a.png << ": " << error << "\n";
        return kExitUnreadable;
    }
    if (!a.closeups.empty() && !WriteCloseups(model, a.closeups, a.width, a.height, error)) {
        std::cerr << "tolva-check: " << a.closeups << ": " << error << "\n";
        return kExitUnreadable;
    }
    // Declared outside the block below because a refusal is reported only after the search result
    // has been printed.
    HandBackResult handedBack;
    // The closing run's report says, as the window's list does, how many
    // gaps are closed and what becomes of each.
    std::optional<GapClosing> plan;
    if (!a.handBack.empty()) {
        // Takes the limits as numbers from the search result, together with the options, so the
        // plan and the hand-back work from what the search gave back.
        const FinishedSearch finished{result.min, result.max, a.search};
        // A search that was stopped gets no plan: HandBackInto then receives a null plan, and the
        // report carries neither the closing count nor the fates.
        if (a.closeGaps && !result.stopped) {
            OutOfMemoryProbe("plan");
            plan = PlanGapClosing(model, finished);
            result.report.push_back(ClosingCountLine(*plan));
        }
        const std::u16string out = Utf8ToUtf16(a.handBack);
        // Without a gap, or refused, OUT holds the input as it is.
        handedBack = HandBackInto(a.closeGaps ? HandBackRun::Closing : HandBackRun::Marks, file, out, model, &finished,
                                  plan ? &*plan : nullptr);
        if (handedBack.status == HandBackStatus::Failed) {
            // Which file: the input when it could not be read again, else OUT.
            const std::string& name = handedBack.file == file ? a.file : a.handBack;
            std::cerr << "tolva-check: " << name << ": "
                      << (handedBack.file == file ? "cannot be read again" : "cannot be written") << ": "
                      << ErrorWords(handedBack.error) << "\n";
            return kExitUnreadable;
        }
    }
    if (search) {
        // Points into plan, which lives until Run returns. Null when there is no closing plan.
        const std::vector<GapFate>* fates = plan ? &plan->fates : nullptr;
        if (a.json)
            PrintSearchJson(std::cout, model, result, fates);
        else
            PrintSearchText(std::cout, model, result, fates);
        // Output may still sit in the buffer, and a full disk or a closed pipe shows only when it
        // is written out. Without the flush the test below could pass and the run end with 0.
        std::cout.flush();
        if (!std::cout) {
            std::cerr << "tolva-check: cannot write the output\n";
            return kExitUnreadable;
        }
    }
    // Comes last, so a refused closing still prints its gaps before the reason. An output failure
    // above takes precedence, and the exit code is then 1 instead of 3.
    if (handedBack.status == HandBackStatus::Refused) {
        std::cerr << "tolva-check: " << Utf16ToUtf8(handedBack.message) << "\n";
        return kExitRefused;
    }
    return 0;
}

// Out of memory anywhere (a huge selection's search or plan) ends the run
// with a message; every file is written whole or not at all, so none is
// left half-written.
int RunSafely(const std::vector<std::string>& argv) {
    try {
        return Run(argv);
    } catch (const std::bad_alloc&) {
        // By now the stack has been unwound and the model and search result inside Run are freed,
        // which leaves memory for the message.
        std::cerr << "tolva-check: out of memory\n";
        return kExitUnreadable;
    }
}

}  // namespace
}  // namespace tolva

#ifdef _WIN32
// Windows hands the arguments over as UTF-16; the checker reads them as UTF-8.
int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> args;
    // Starts at 1 to leave out the program's name.
    for (int i = 1; i < argc; ++i) {
        // A wchar_t is one UTF-16 unit on Windows, so copying unit by unit into a u16string keeps
        // surrogate pairs whole.
        const std::wstring_view arg(argv[i]);
        args.push_back(tolva::Utf16ToUtf8(std::u16string(arg.begin(), arg.end())));
    }
    // The report and the messages in what the console reads; JSON in UTF-8.
    const bool json =
        std::any_of(args.begin(), args.end(), [](const std::string& a) { return a == "--json" || a == "--dump"; });
    // Set up before Parse runs, so that usage errors pass through it too; that is why the
    // arguments are scanned for --json and --dump separately above. It is a named object so that
    // it lasts until RunSafely has returned.
    const tolva::ConsoleStreams streams(json);
    return tolva::RunSafely(args);
}
#else
int main(int argc, char** argv) {
    // Leaves out the program's name and takes the bytes as they come; the rest of the checker
    // reads them as UTF-8.
    std::vector<std::string> args(argv + 1, argv + argc);
    return tolva::RunSafely(args);
}
#endif

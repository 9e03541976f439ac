#include "cli/search_output.h"

#include <cstddef>

#include "search/mark_kind_text.h"
#include "util/encoding.h"
#include "util/json.h"
#include "util/number.h"

namespace tolva {

namespace {

const Tb_MarkCircle& MarkAt(const TJGdata& model, int k) { return model.b_mark[static_cast<std::size_t>(k)]; }

// What closing does with mark k; empty without fates.
std::u16string FateOf(const std::vector<GapFate>* fates, int k) {
    const auto i = static_cast<std::size_t>(k);
    return fates && i < fates->size() ? GapFateText((*fates)[i]) : std::u16string();
}

}  // namespace

void PrintSearchText(std::ostream& out, const TJGdata& model, const GapSearchResult& r,
                     const std::vector<GapFate>* fates) {
    out << "min " << Utf16ToUtf8(r.minText) << '\n' << "max " << Utf16ToUtf8(r.maxText) << '\n';
    for (const std::u16string& line : r.report) out << Utf16ToUtf8(line) << '\n';
    for (int k = 0; k < model.b_markN; ++k) {
        const Tb_MarkCircle& m = MarkAt(model, k);
        out << ShortestDouble(m.cx) << ' ' << ShortestDouble(m.cy) << ' ' << ShortestDouble(m.cr);
        if (r.openEnds) out << ' ' << Utf16ToUtf8(MarkKindWord(MarkKindOf(model, k)));
        if (const std::u16string fate = FateOf(fates, k); !fate.empty()) out << ' ' << Utf16ToUtf8(fate);
        out << '\n';
    }
}

void PrintSearchJson(std::ostream& out, const TJGdata& model, const GapSearchResult& r,
                     const std::vector<GapFate>* fates) {
    out << "{\"min\":" << ShortestDouble(r.min) << ",\"max\":" << ShortestDouble(r.max)
        << ",\"min_text\":" << JsonString(r.minText) << ",\"max_text\":" << JsonString(r.maxText)
        << ",\"count\":" << model.b_markN << ",\"stopped\":" << (r.stopped ? "true" : "false") << ",\"report\":[";
    for (std::size_t k = 0; k < r.report.size(); ++k) out << (k ? "," : "") << JsonString(r.report[k]);
    out << "],\"marks\":[";
    for (int k = 0; k < model.b_markN; ++k) {
        const Tb_MarkCircle& m = MarkAt(model, k);
        out << (k ? "," : "") << '[' << ShortestDouble(m.cx) << ',' << ShortestDouble(m.cy) << ','
            << ShortestDouble(m.cr) << ']';
    }
    out << ']';
    if (r.openEnds) {
        out << ",\"kinds\":[";
        for (int k = 0; k < model.b_markN; ++k)
            out << (k ? "," : "") << '"' << MarkKindName(MarkKindOf(model, k)) << '"';
        out << ']';
    }
    if (fates) {
        out << ",\"fates\":[";
        for (int k = 0; k < model.b_markN; ++k) out << (k ? "," : "") << JsonString(FateOf(fates, k));
        out << ']';
    }
    out << "}\n";
}

}  // namespace tolva

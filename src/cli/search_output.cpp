/*
 * Writes a finished gap search to a stream, either as lines for people or as one JSON object.
 * Limits and report come from the search result, marks from the model, and fates from an optional
 * list matched to the marks by index. Both forms run over the model's b_markN marks in the same
 * order, so entry k of each JSON array speaks of the same mark. Neither changes the model or the
 * result.
 */
#include "cli/search_output.h"

#include <cstddef>
#include <string>

#include "search/mark_kind_text.h"
#include "ui/gap_list.h"
#include "util/encoding.h"
#include "util/json.h"
#include "util/number.h"

namespace tolva {

namespace {

// No range check: k must be at least 0 and below the size of b_mark, which the loops rely on
// b_markN to ensure.
const Tb_MarkCircle& MarkAt(const TJGdata& model, int k) { return model.b_mark[static_cast<std::size_t>(k)]; }

// What closing does with mark k; empty without fates.
std::u16string FateOf(const std::vector<GapFate>* fates, int k) {
    // A list shorter than the marks is allowed: with two fates, mark 2 gets an empty text instead
    // of a read past the end.
    const auto i = static_cast<std::size_t>(k);
    return fates && i < fates->size() ? GapFateText((*fates)[i]) : std::u16string();
}

}  // namespace

void PrintSearchText(std::ostream& out, const TJGdata& model, const GapSearchResult& r,
                     const std::vector<GapFate>* fates) {
    out << "min " << Utf16ToUtf8(r.minText) << '\n' << "max " << Utf16ToUtf8(r.maxText) << '\n';
    for (const std::u16string& line : r.report) out << Utf16ToUtf8(line) << '\n';
    // The mark lines are put together in one buffer and go out in one write.
    std::string lines;
    for (int k = 0; k < model.b_markN; ++k) {
        const Tb_MarkCircle& m = MarkAt(model, k);
        lines += Utf16ToUtf8(GapNumberText(m.cx));
        lines += ' ';
        lines += Utf16ToUtf8(GapNumberText(m.cy));
        lines += ' ';
        lines += Utf16ToUtf8(MarkLengthText(m, m.cr));
        if (r.openEnds) lines += ' ' + Utf16ToUtf8(MarkKindWord(MarkKindOf(model, k)));
        // The blank is added only together with a fate, so a line without one has no trailing
        // blank.
        if (const std::u16string fate = FateOf(fates, k); !fate.empty()) lines += ' ' + Utf16ToUtf8(fate);
        lines += '\n';
    }
    out.write(lines.data(), static_cast<std::streamsize>(lines.size()));
}

void PrintSearchJson(std::ostream& out, const TJGdata& model, const GapSearchResult& r,
                     const std::vector<GapFate>* fates) {
    // The whole object is put together in one buffer, its numbers written
    // straight into it, and goes out in one write.
    std::string json = "{\"min\":";
    AppendJsonNumber(json, r.min);
    json += ",\"max\":";
    AppendJsonNumber(json, r.max);
    json += ",\"min_text\":";
    AppendJsonString(json, r.minText);
    json += ",\"max_text\":";
    AppendJsonString(json, r.maxText);
    json += ",\"count\":";
    json += std::to_string(model.b_markN);
    json += ",\"stopped\":";
    json += r.stopped ? "true" : "false";
    json += ",\"report\":[";
    for (std::size_t k = 0; k < r.report.size(); ++k) {
        if (k) json += ',';
        AppendJsonString(json, r.report[k]);
    }
    json += "],\"marks\":[";
    // A mark is three numbers of at most kShortestChars and four signs.
    json.reserve(json.size() + static_cast<std::size_t>(model.b_markN) * (3 * kShortestChars + 4) + 64);
    for (int k = 0; k < model.b_markN; ++k) {
        const Tb_MarkCircle& m = MarkAt(model, k);
        json += k ? ",[" : "[";
        AppendJsonNumber(json, m.cx);
        json += ',';
        AppendJsonNumber(json, m.cy);
        json += ',';
        AppendJsonNumber(json, m.cr);
        json += ']';
    }
    json += ']';
    // The key is left out altogether after other searches, so a reader must not expect it.
    if (r.openEnds) {
        json += ",\"kinds\":[";
        for (int k = 0; k < model.b_markN; ++k) {
            json += k ? ",\"" : "\"";
            // The name goes between the quotes unescaped, unlike the strings passed to
            // AppendJsonString, so it must hold no quote, backslash or control character.
            json += MarkKindName(MarkKindOf(model, k));
            json += '"';
        }
        json += ']';
    }
    if (fates) {
        json += ",\"fates\":[";
        for (int k = 0; k < model.b_markN; ++k) {
            if (k) json += ',';
            // A mark without a fate still takes its place in the array, which keeps later entries
            // in step with "marks".
            AppendJsonString(json, FateOf(fates, k));
        }
        json += ']';
    }
    json += "}\n";
    out.write(json.data(), static_cast<std::streamsize>(json.size()));
}

}  // namespace tolva

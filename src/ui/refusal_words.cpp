/*
 * Puts a refused hand-back into words for the user. ClosingRefusal runs the hand-back's check and
 * passes its message on only for a refusal. RefusalReportLines makes indented report lines of such
 * a message, and MessageLines joins a text's pieces with line breaks; both cut the text with
 * Sentences.
 */
#include "ui/refusal_words.h"

#include "hand_back/hand_back.h"

namespace tolva {

namespace {

// The sentences of text, each with its full stop; line breaks end one too.
std::vector<std::u16string_view> Sentences(std::u16string_view text) {
    // The pieces are views into text and last no longer than its characters.
    std::vector<std::u16string_view> out;
    std::size_t start = 0;
    // One step past the end, so that a text without a final full stop still yields its last piece.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size() || text[i] == u'\n' || text[i] == u'\r';
        const bool stop = i < text.size() && text[i] == u'。';
        if (!end && !stop) {
            continue;
        }
        // A full stop stays in its piece, a break is dropped. Empty pieces are skipped, so a break
        // right after a full stop adds no blank line.
        const std::size_t past = stop ? i + 1 : i;
        if (past > start) {
            out.push_back(text.substr(start, past - start));
        }
        start = i + 1;
    }
    return out;
}

}  // namespace

std::u16string ClosingRefusal(const std::u16string& tempFile, const TJGdata& model, const FinishedSearch& search,
                              const GapClosing& plan) {
    // A file that cannot be read now is OK's to report, when it tries.
    const HandBackResult check = ClosingRefusalCheck(tempFile, model, &search, &plan);
    return check.status == HandBackStatus::Refused ? check.message : std::u16string();
}

std::vector<std::u16string> RefusalReportLines(std::u16string_view reason) {
    if (reason.empty()) {
        return {};
    }
    std::vector<std::u16string> lines{u"\u3000ＯＫでは隙間を閉じません（設定の保存だけです）："};
    for (const std::u16string_view sentence : Sentences(reason)) {
        lines.push_back(u"\u3000" + std::u16string(sentence));
    }
    return lines;
}

std::u16string MessageLines(std::u16string_view text) {
    std::u16string out;
    for (const std::u16string_view sentence : Sentences(text)) {
        out += out.empty() ? u"" : u"\n";
        out += sentence;
    }
    return out;
}

}  // namespace tolva

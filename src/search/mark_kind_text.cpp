/*
 * Turns a mark's kind into its display word and its JSON name through two parallel switches.
 */
#include "search/mark_kind_text.h"

namespace tolva {

std::u16string MarkKindWord(MarkKind kind) {
    switch (kind) {
        case MarkKind::Body: return u"届かない";
        case MarkKind::Over: return u"はみ出し";
        // End has no case of its own: whatever is neither Body nor Over lands here.
        default: return u"隙間";
    }
}

std::string_view MarkKindName(MarkKind kind) {
    switch (kind) {
        case MarkKind::Body: return "body";
        case MarkKind::Over: return "over";
        default: return "end";
    }
}

}  // namespace tolva

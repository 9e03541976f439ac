#pragma once

#include <string>
#include <string_view>

#include "drawing/model.h"

namespace tolva {

// The word the result list and the checker's report give a mark of the
// open-end search: 隙間 (an end short of another end), 届かない (an end
// short of another line's body), はみ出し (an end run past a line).
std::u16string MarkKindWord(MarkKind kind);

// The same in the checker's JSON: "end", "body", "over".
std::string_view MarkKindName(MarkKind kind);

}  // namespace tolva

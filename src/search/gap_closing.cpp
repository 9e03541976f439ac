#include "search/gap_closing.h"

#include <algorithm>

namespace tolva {

std::u16string GapFateText(GapFate fate) {
    switch (fate) {
        case GapFate::Closed: return u"閉じる";
        case GapFate::TooFar: return u"開いたまま：最大距離を超える";
        case GapFate::ZeroLength: return u"開いたまま：長さ0の線ができる";
        case GapFate::NewGap: return u"開いたまま：別の隙間ができる";
    }
    return {};
}

GapClosing PlanGapClosing(const TJGdata& model, const FinishedSearch&) {
    GapClosing c;
    c.fates.assign(static_cast<std::size_t>(std::max(model.b_markN, 0)), GapFate::TooFar);
    c.open = static_cast<int>(c.fates.size());
    return c;
}

}  // namespace tolva

/*
 * Maps each fate to a fixed text; all but Closed share one prefix, followed by the reason.
 */
#include "search/gap_fate.h"

namespace tolva {

std::u16string GapFateText(GapFate fate) {
    switch (fate) {
        case GapFate::Closed: return u"閉じる";
        case GapFate::TooFar: return u"開いたまま：最大距離を超える";
        case GapFate::ZeroLength: return u"開いたまま：線が縮んで消える";
        case GapFate::NewGap: return u"開いたまま：別の隙間ができる";
        case GapFate::Jog: return u"開いたまま：平行にずれている";
        case GapFate::NoCrossing: return u"開いたまま：交わらない";
        case GapFate::NotOnePoint: return u"開いたまま：線が一点で交わらない";
        case GapFate::NoCarrier: return u"開いたまま：線に沿って動かせない";
    }
    // Only a value that is no enumerator gets here; its text is empty.
    return {};
}

}  // namespace tolva

#include "util/date.h"

#include "util/number.h"

namespace tolva {

namespace {

struct Era {
    int firstDay;    // yyyymmdd
    int yearBefore;  // the Western year before the era's first year
    std::u16string_view name;
};

// Newest first; 令和 is not among them because the older era's count goes on.
constexpr Era kErasBeforeReiwa[] = {
    {19890108, 1988, u"平成"},
    {19261225, 1925, u"昭和"},
    {19120730, 1911, u"大正"},
    {18681023, 1867, u"明治"},
};

constexpr Era kReiwa{20190501, 2018, u"令和"};

}  // namespace

EraText EraOf(int year, int month, int day) {
    const long long date = static_cast<long long>(year) * 10000 + static_cast<long long>(month) * 100 + day;
    EraText era;
    era.yearText = IntToText(year);
    for (const Era& e : kErasBeforeReiwa) {
        if (date >= e.firstDay) {
            era.eraName0 = e.name;
            era.eraYear0 = IntToText(static_cast<long long>(year) - e.yearBefore);
            break;
        }
    }
    era.eraName = era.eraName0;
    era.eraYear = era.eraYear0;
    if (date >= kReiwa.firstDay) {
        era.eraName = kReiwa.name;
        era.eraYear = IntToText(static_cast<long long>(year) - kReiwa.yearBefore);
    }
    return era;
}

}  // namespace tolva

#pragma once

#include <string>

namespace tolva {

struct DateTime {
    int year, month, day, hour, minute, second, msec;
    int dayOfWeek;  // 0 = Sunday
};

// A year in the Western count and in the Japanese eras. eraName0/eraYear0
// keep counting 平成 after 2019-04-30 (the host's codes for the older era
// ask for it); eraName/eraYear switch to 令和 on 2019-05-01. Both pairs are
// empty before 明治 (1868-10-23).
struct EraText {
    std::u16string yearText, eraName0, eraYear0, eraName, eraYear;
};

EraText EraOf(int year, int month, int day);

}  // namespace tolva

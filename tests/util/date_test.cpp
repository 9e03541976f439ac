/*
 * Checks the era name and year from EraOf on the days either side of each era change. One table
 * feeds one loop, and each check prints its date so that a failing row can be told apart.
 */
#include "util/date.h"

#include <gtest/gtest.h>

#include <string>

namespace tolva {
namespace {

TEST(EraOf, SwitchesOnTheFirstDayOfEachEra) {
    struct Case {
        int year, month, day;
        // The two pairs differ only in the rows from 2019-05-01 on, where the 0 pair goes on
        // counting 平成: 2024 - 1988 = 36, against 2024 - 2018 = 6 in 令和.
        std::u16string_view eraName0, eraYear0, eraName, eraYear;
    };
    const Case cases[] = {
        {2019, 4, 30, u"平成", u"31", u"平成", u"31"},
        {2019, 5, 1, u"平成", u"31", u"令和", u"1"},
        {2024, 1, 1, u"平成", u"36", u"令和", u"6"},
        {1989, 1, 7, u"昭和", u"64", u"昭和", u"64"},
        {1989, 1, 8, u"平成", u"1", u"平成", u"1"},
        {1926, 12, 24, u"大正", u"15", u"大正", u"15"},
        {1926, 12, 25, u"昭和", u"1", u"昭和", u"1"},
        {1912, 7, 29, u"明治", u"45", u"明治", u"45"},
        {1912, 7, 30, u"大正", u"1", u"大正", u"1"},
        {1868, 10, 23, u"明治", u"1", u"明治", u"1"},
        {1868, 10, 22, u"", u"", u"", u""},
    };
    for (const Case& c : cases) {
        const EraText era = EraOf(c.year, c.month, c.day);
        const std::string year = std::to_string(c.year);
        const std::string date = year + "-" + std::to_string(c.month) + "-" + std::to_string(c.day);
        EXPECT_EQ(era.yearText, std::u16string(year.begin(), year.end())) << date;
        EXPECT_EQ(era.eraName0, c.eraName0) << date;
        EXPECT_EQ(era.eraYear0, c.eraYear0) << date;
        EXPECT_EQ(era.eraName, c.eraName) << date;
        EXPECT_EQ(era.eraYear, c.eraYear) << date;
    }
}

}  // namespace
}  // namespace tolva

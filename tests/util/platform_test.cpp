#include "util/platform.h"

#include "util/path.h"
#include "util/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

namespace tolva {
namespace {

TEST(EscDown, AsksTheInstalledProbe)
{
    EXPECT_FALSE(EscDown());
    bool held = true;
    SetEscProbe([&] { return held; });
    EXPECT_TRUE(EscDown());
    held = false;
    EXPECT_FALSE(EscDown());
    SetEscProbe({});
    EXPECT_FALSE(EscDown());
}

void LocalTm(std::time_t t, std::tm& local)
{
#ifdef _WIN32
    localtime_s(&local, &t);
#else
    localtime_r(&t, &local);
#endif
}

TEST(Now, UsesTheTestClockUntilReset)
{
    SetClock([] { return DateTime{2019, 5, 1, 9, 30, 0, 0, 3}; });
    EXPECT_EQ(Now().year, 2019);
    EXPECT_EQ(Now().dayOfWeek, 3);
    SetClock({});
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    LocalTm(t, local);
    const DateTime now = Now();
    EXPECT_EQ(now.year, local.tm_year + 1900);
    EXPECT_GE(now.msec, 0);
    EXPECT_LT(now.msec, 1000);
}

TEST(FileModifiedTime, GivesLocalTimeOfTheLastWrite)
{
    TempDir dir;
    const std::filesystem::path file = dir.Write("f.txt", "x");
    std::tm local{};
    local.tm_year = 2021 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 4;
    local.tm_hour = 5;
    local.tm_min = 6;
    local.tm_sec = 7;
    local.tm_isdst = -1;
    const auto written = std::chrono::system_clock::from_time_t(std::mktime(&local)) + std::chrono::milliseconds(250);
    std::filesystem::last_write_time(file, std::chrono::file_clock::from_sys(written));

    const auto modified = FileModifiedTime(file.u16string());
    ASSERT_TRUE(modified.has_value());
    EXPECT_EQ(modified->year, 2021);
    EXPECT_EQ(modified->month, 3);
    EXPECT_EQ(modified->day, 4);
    EXPECT_EQ(modified->hour, 5);
    EXPECT_EQ(modified->minute, 6);
    EXPECT_EQ(modified->second, 7);
    EXPECT_EQ(modified->msec, 250);
    EXPECT_EQ(modified->dayOfWeek, 4);  // a Thursday

    EXPECT_FALSE(FileModifiedTime((dir.path() / "missing").u16string()).has_value());
}

TEST(ExecutableDir, IsTheFolderOfThisTestProgram)
{
    const std::u16string dir = ExecutableDir();
    const std::u16string exe = ExecutablePath();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), static_cast<char16_t>(std::filesystem::path::preferred_separator));
    EXPECT_TRUE(FileThere(exe));
    EXPECT_EQ(exe.substr(0, dir.size()), dir);
    EXPECT_EQ(ChangeExtOf(exe.substr(dir.size()), u""), u"util_tests");
}

}  // namespace
}  // namespace tolva

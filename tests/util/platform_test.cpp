/*
 * Checks the calls that depend on the machine: the Esc key, the clock, file times and the location
 * of the program. Esc and the clock can be replaced through SetEscProbe and SetClock, which act
 * beyond the call itself, so each test puts the default back with an empty function before it
 * ends. File times are checked by stamping a file in a TempDir and reading the stamp back as local
 * time.
 */
#include "util/platform.h"

#include "util/path.h"
#include "util/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ctime>

#include "util/windows_api.h"

namespace tolva {
namespace {

TEST(EscDown, AsksTheInstalledProbe) {
    EXPECT_FALSE(EscDown());
    bool held = true;
    // The probe holds a reference to the local variable held, so it must be removed before this
    // test returns.
    SetEscProbe([&] { return held; });
    EXPECT_TRUE(EscDown());
    held = false;
    EXPECT_FALSE(EscDown());
    SetEscProbe({});
    EXPECT_FALSE(EscDown());
}

// The two C libraries take the arguments in opposite order. Both forms fill the caller's tm,
// unlike std::localtime with its shared buffer.
void LocalTm(std::time_t t, std::tm& local) {
#ifdef _WIN32
    localtime_s(&local, &t);
#else
    localtime_r(&t, &local);
#endif
}

// Sets the modification time to the millisecond; the C runtime's utime
// behind std::filesystem on Windows keeps whole seconds only.
void SetWriteTime(const std::filesystem::path& file, std::chrono::system_clock::time_point t) {
#ifdef _WIN32
    const auto since1970 =
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>>(t.time_since_epoch());
    // FILETIME counts steps of 100 nanoseconds from 1601, so the count from 1970 is moved up by
    // the 11,644,473,600 seconds between the two starts.
    const std::uint64_t ticks = static_cast<std::uint64_t>(since1970.count() + 116444736000000000);
    FILETIME ft{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    // Changing the time needs only the right to write attributes, and the content stays untouched.
    // The share mode of 0 means that no other handle to the file may be open, so the stream that
    // wrote it has to be closed first.
    HANDLE h = CreateFileW(file.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(SetFileTime(h, nullptr, nullptr, &ft));
    CloseHandle(h);
#else
    // The file clock may count from another start than the system clock, so the time point is
    // converted and not just reinterpreted.
    std::filesystem::last_write_time(file, std::chrono::file_clock::from_sys(t));
#endif
}

TEST(Now, UsesTheTestClockUntilReset) {
    SetClock([] { return DateTime{2019, 5, 1, 9, 30, 0, 0, 3}; });
    EXPECT_EQ(Now().year, 2019);
    EXPECT_EQ(Now().dayOfWeek, 3);
    // An empty function brings back the system clock, which the rest of the test compares with the
    // C library's local time.
    SetClock({});
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    LocalTm(t, local);
    const DateTime now = Now();
    EXPECT_EQ(now.year, local.tm_year + 1900);
    EXPECT_GE(now.msec, 0);
    EXPECT_LT(now.msec, 1000);
}

TEST(FileModifiedTime, GivesLocalTimeOfTheLastWrite) {
    TempDir dir;
    const std::filesystem::path file = dir.Write("f.txt", "x");
    std::tm local{};
    local.tm_year = 2021 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 4;
    local.tm_hour = 5;
    local.tm_min = 6;
    local.tm_sec = 7;
    // -1 lets mktime find out whether summer time applies on that day; a fixed 0 could shift the
    // hour in some zones. tm_mon counts from 0, so the 2 above is March and is expected back as
    // month 3.
    local.tm_isdst = -1;
    // time_t is used in whole seconds, so the 250 ms are added afterwards to see that the fraction
    // survives.
    const auto written = std::chrono::system_clock::from_time_t(std::mktime(&local)) + std::chrono::milliseconds(250);
    SetWriteTime(file, written);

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

TEST(ExecutableDir, IsTheFolderOfThisTestProgram) {
    const std::u16string dir = ExecutableDir();
    const std::u16string exe = ExecutablePath();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), static_cast<char16_t>(std::filesystem::path::preferred_separator));
    EXPECT_TRUE(FileThere(exe));
    EXPECT_EQ(exe.substr(0, dir.size()), dir);
    // The directory ends in a separator, so cutting its length off the full path leaves the bare
    // file name. Dropping the extension makes the check fit programs with and without .exe. The
    // test target must keep the name util_tests.
    EXPECT_EQ(ChangeExtOf(exe.substr(dir.size()), u""), u"util_tests");
}

}  // namespace
}  // namespace tolva

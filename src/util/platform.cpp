/*
 * Answers what the program asks of its surroundings: the Escape key, the time, file times and its
 * own location. The probe and the test clock live in function-local statics that the setters
 * replace and EscDown and Now call; no lock guards them, so they must not be replaced while
 * another thread polls. System and file times both pass through LocalTime and so break down alike.
 * Both executable functions build on ExecutableFile and PathText, and a failure there ends as
 * empty text.
 */
#include "util/platform.h"

#include "util/encoding.h"
#include "util/file_io.h"

#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "util/windows_api.h"

namespace tolva {

namespace {

// Created on first use, so it is ready even for a call made during static initialization. The
// returned reference serves both reading and replacing.
std::function<bool()>& EscProbe() {
    static std::function<bool()> probe;
    return probe;
}

std::function<DateTime()>& TestClock() {
    static std::function<DateTime()> clock;
    return clock;
}

std::optional<DateTime> LocalTime(std::chrono::system_clock::time_point t) {
    // Whole seconds towards the past, so that the milliseconds stay positive
    // for times before 1970 as well.
    const auto whole = std::chrono::floor<std::chrono::seconds>(t);
    const std::time_t seconds = std::chrono::system_clock::to_time_t(whole);
    std::tm local{};
#ifdef _WIN32
    // The two functions take their arguments in opposite order and report failure differently: a
    // nonzero code here, a null pointer below.
    if (localtime_s(&local, &seconds) != 0) return std::nullopt;
#else
    if (localtime_r(&seconds, &local) == nullptr) return std::nullopt;
#endif
    // Never negative because whole was rounded down: 300 ms before 1970 gives whole = -1 s and 700
    // ms here.
    const auto msec = std::chrono::duration_cast<std::chrono::milliseconds>(t - whole).count();
    // std::tm counts years from 1900, months from 0 and weekdays from Sunday as 0.
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,          local.tm_hour,
                    local.tm_min,         local.tm_sec,     static_cast<int>(msec), local.tm_wday};
}

}  // namespace

bool EscDown() {
    const auto& probe = EscProbe();
    // Calling an empty std::function throws, hence the test first.
    return probe ? probe() : false;
}

void SetEscProbe(std::function<bool()> probe) { EscProbe() = std::move(probe); }

DateTime Now() {
    if (const auto& clock = TestClock()) return clock();
    const auto now = LocalTime(std::chrono::system_clock::now());
    // Stands in when the local time cannot be computed; 1 January 1970 was a Thursday, weekday 4.
    return now ? *now : DateTime{1970, 1, 1, 0, 0, 0, 0, 4};
}

void SetClock(std::function<DateTime()> clock) { TestClock() = std::move(clock); }

std::optional<DateTime> FileModifiedTime(std::u16string_view path) {
#ifdef _WIN32
    // The C runtime's stat behind std::filesystem keeps whole seconds only.
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(PathOf(path).c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
    // FILETIME counts 100 ns ticks from 1601-01-01 UTC.
    constexpr std::int64_t kTicksFrom1601To1970 = 116444736000000000;
    // The high half is widened before the shift, which would otherwise overflow 32 bits; the low
    // half is unsigned, so no sign bits spill into the upper half.
    const std::int64_t ticks =
        (static_cast<std::int64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
    const auto since1970 = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>(ticks - kTicksFrom1601To1970);
    return LocalTime(std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(since1970)));
#else
    std::error_code ec;
    const auto written = std::filesystem::last_write_time(PathOf(path), ec);
    if (ec) return std::nullopt;
    // file_clock may count from an epoch of its own, so the time is moved to the system clock
    // first.
    return LocalTime(std::chrono::file_clock::to_sys(written));
#endif
}

namespace {

std::filesystem::path ExecutableFile() {
#ifdef _WIN32
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        // A result equal to the buffer size means the path was cut off; one that fits is shorter,
        // as the closing NUL is not counted. The buffer therefore doubles, 260 to 520 to 1040,
        // until the length stays below it.
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size()) {
            buffer.resize(length);
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
#else
    std::error_code ec;
    // The link names the running executable; where /proc is absent the read fails and the path
    // stays empty.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe;
#endif
}

std::u16string PathText(const std::filesystem::path& p) {
#ifdef _WIN32
    const std::wstring native = p.wstring();
    // wchar_t is a UTF-16 unit on Windows, so copying unit by unit converts nothing and loses
    // nothing.
    return std::u16string(native.begin(), native.end());
#else
    return Utf8ToUtf16(p.string());
#endif
}

}  // namespace

std::u16string ExecutablePath() { return PathText(ExecutableFile()); }

std::u16string ExecutableDir() {
    const std::filesystem::path folder = ExecutableFile().parent_path();
    // Besides reporting failure, this keeps text.back() below from being called on an empty text.
    if (folder.empty()) return {};
    std::u16string text = PathText(folder);
    const char16_t separator = static_cast<char16_t>(std::filesystem::path::preferred_separator);
    // A root folder such as "C:\" already ends with the separator and must not get a second one.
    if (text.back() != separator) text.push_back(separator);
    return text;
}

}  // namespace tolva

#include "util/file_io.h"

#include "util/encoding.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <system_error>

namespace tolva {

namespace {

// A name beside the target that no other writer of this process or another
// run picks at the same time.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& p) {
    static std::atomic<unsigned> counter{0};
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    std::filesystem::path tmp = p;
    tmp += "." + std::to_string(ticks) + "-" + std::to_string(counter++) + ".tmp";
    return tmp;
}

// The reason the C library gave for the last failure, or a plain I/O error
// where it gave none.
std::error_code LastError() {
    return errno != 0 ? std::error_code(errno, std::generic_category()) : std::make_error_code(std::errc::io_error);
}

bool WriteWhole(const std::filesystem::path& p, std::string_view bytes, std::error_code& why) {
    errno = 0;
    std::ofstream file(p, std::ios::binary | std::ios::trunc);
    if (!file) {
        why = LastError();
        return false;
    }
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.flush();
    file.close();
    if (file.fail()) {
        why = LastError();
        return false;
    }
    return true;
}

}  // namespace

std::filesystem::path PathOf(std::u16string_view p) {
    try {
#ifdef _WIN32
        return std::filesystem::path(std::wstring(p.begin(), p.end()));
#else
        return std::filesystem::path(Utf16ToUtf8(p));
#endif
    } catch (...) {
        return {};
    }
}

bool ReadFileBytes(const std::filesystem::path& p, std::string& out) {
    try {
        out.clear();
        // A folder opens like a file on POSIX and then reads as empty.
        std::error_code ec;
        if (std::filesystem::is_directory(p, ec)) return false;
        std::ifstream file(p, std::ios::binary);
        if (!file) return false;
        const auto size = std::filesystem::file_size(p, ec);
        if (!ec) out.reserve(static_cast<size_t>(size));
        // Read to the end rather than trusting the size, which a file being
        // written or a special file may not tell.
        char chunk[1 << 16];
        while (file.read(chunk, sizeof chunk) || file.gcount() > 0)
            out.append(chunk, static_cast<size_t>(file.gcount()));
        if (file.bad()) return false;
        return true;
    } catch (...) {
        out.clear();
        return false;
    }
}

bool WriteFileAtomically(const std::filesystem::path& p, std::string_view bytes, std::error_code* why) {
    std::filesystem::path tmp;
    std::error_code ec;
    try {
        tmp = TemporaryPathFor(p);
        if (WriteWhole(tmp, bytes, ec)) {
            std::filesystem::rename(tmp, p, ec);
            if (!ec) return true;
        }
    } catch (...) {
        ec = std::make_error_code(std::errc::not_enough_memory);
    }
    if (why) *why = ec;
    std::error_code ignored;
    if (!tmp.empty()) std::filesystem::remove(tmp, ignored);
    return false;
}

}  // namespace tolva

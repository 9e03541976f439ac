#include "util/file_io.h"

#include "util/encoding.h"
#include "util/fresh_memory.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <new>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include "util/windows_api.h"
#else
#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>
#endif

namespace tolva {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTemporarySuffix = ".tmp";

// A name beside the target that no other writer of this process or another
// run picks at the same time: the target's name, a dot, two runs of digits
// and ".tmp".
fs::path TemporaryPathFor(const fs::path& p) {
    static std::atomic<unsigned> counter{0};
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    fs::path tmp = p;
    tmp += "." + std::to_string(ticks < 0 ? -ticks : ticks) + "-" + std::to_string(counter++) +
           std::string(kTemporarySuffix);
    return tmp;
}

#ifdef _WIN32
// The few reasons a user can act on, as the portable conditions.
std::error_code WindowsError(DWORD error) {
    switch (error) {
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION: return std::make_error_code(std::errc::permission_denied);
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return std::make_error_code(std::errc::no_space_on_device);
        case ERROR_WRITE_PROTECT: return std::make_error_code(std::errc::read_only_file_system);
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND: return std::make_error_code(std::errc::no_such_file_or_directory);
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY: return std::make_error_code(std::errc::not_enough_memory);
        default: return std::make_error_code(std::errc::io_error);
    }
}

// The bytes into a new file at p, on the disk before it is closed.
bool WriteDurably(const fs::path& p, std::span<const std::string_view> pieces, std::error_code& why) {
    const HANDLE file = CreateFileW(p.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        why = WindowsError(GetLastError());
        return false;
    }
    bool ok = true;
    for (const std::string_view bytes : pieces) {
        for (std::size_t done = 0; ok && done < bytes.size();) {
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 24));
            DWORD written = 0;
            ok = WriteFile(file, bytes.data() + done, chunk, &written, nullptr) != FALSE && written > 0;
            done += written;
        }
    }
    ok = ok && FlushFileBuffers(file) != FALSE;
    if (!ok) why = WindowsError(GetLastError());
    if (CloseHandle(file) == FALSE && ok) {
        why = WindowsError(GetLastError());
        ok = false;
    }
    return ok;
}

bool Replace(const fs::path& from, const fs::path& to, std::error_code& why) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE) return true;
    why = WindowsError(GetLastError());
    return false;
}
#else
std::error_code Errno() { return std::error_code(errno != 0 ? errno : EIO, std::generic_category()); }

// Below every system's limit on the pieces of one call (IOV_MAX).
constexpr std::size_t kPiecesPerWrite = 1024;

bool WriteDurably(const fs::path& p, std::span<const std::string_view> pieces, std::error_code& why) {
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        why = Errno();
        return false;
    }
    // Many pieces at a time: a rewrite of a large file is thousands of
    // short runs, and a call each would cost more than their bytes.
    std::vector<iovec> batch;
    bool ok = true;
    std::size_t next = 0, done = 0;  // the first piece not written whole, and its bytes written
    while (ok && next < pieces.size()) {
        batch.clear();
        for (std::size_t k = next; k < pieces.size() && batch.size() < kPiecesPerWrite; ++k) {
            const std::string_view bytes = k == next ? pieces[k].substr(done) : pieces[k];
            if (!bytes.empty()) batch.push_back({const_cast<char*>(bytes.data()), bytes.size()});
        }
        if (batch.empty()) break;
        const ssize_t n = ::writev(fd, batch.data(), static_cast<int>(batch.size()));
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        // Past the pieces written whole, to where the call stopped.
        for (auto left = static_cast<std::size_t>(std::max<ssize_t>(n, 0)); ok && left > 0;) {
            const std::size_t rest = pieces[next].size() - done;
            if (left < rest) {
                done += left;
                left = 0;
            } else {
                left -= rest;
                ++next;
                done = 0;
            }
        }
    }
    ok = ok && ::fsync(fd) == 0;
    if (!ok) why = Errno();
    if (::close(fd) != 0 && ok) {
        why = Errno();
        ok = false;
    }
    return ok;
}

bool Replace(const fs::path& from, const fs::path& to, std::error_code& why) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        why = Errno();
        return false;
    }
    // The rename itself on the disk: the folder's entry.
    const fs::path folder = to.has_parent_path() ? to.parent_path() : fs::path(".");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return true;
}
#endif

// Temporary files of an earlier write of p that was killed before its
// rename; a failure to remove one is no reason not to write.
void RemoveStaleTemporaries(const fs::path& p) {
    std::error_code ec;
    const fs::path folder = p.has_parent_path() ? p.parent_path() : fs::path(".");
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& entry = it->path();
        if (!IsTemporaryNameFor(entry.filename(), p.filename())) continue;
        std::error_code timeError;
        const auto written = fs::last_write_time(entry, timeError);
        if (timeError || now - written < kStaleTemporary) continue;
        std::error_code ignored;
        if (fs::is_regular_file(fs::symlink_status(entry, ignored))) fs::remove(entry, ignored);
    }
}

}  // namespace

fs::path PathOf(std::u16string_view p) {
    try {
#ifdef _WIN32
        return fs::path(std::wstring(p.begin(), p.end()));
#else
        return fs::path(Utf16ToUtf8(p));
#endif
    } catch (...) {
        return {};
    }
}

bool ReadFileBytes(const fs::path& p, std::string& out) {
    try {
        out.clear();
        // A folder opens like a file on POSIX and then reads as empty.
        std::error_code ec;
        if (fs::is_directory(p, ec)) return false;
        std::ifstream file(p, std::ios::binary);
        if (!file) return false;
        const auto size = fs::file_size(p, ec);
        // The told size straight into out, then on to the end rather than
        // trusting the size, which a file being written or a special file
        // may not tell.
        if (!ec && size > 0) {
            // Room asked for first and readied, so that filling tens of
            // megabytes does not fault page by page.
            out.reserve(static_cast<size_t>(size));
            PrepareFreshMemory(out.data(), out.capacity());
            out.resize(static_cast<size_t>(size));
            file.read(out.data(), static_cast<std::streamsize>(out.size()));
            out.resize(static_cast<size_t>(file.gcount()));
            if (file.bad()) return false;
            if (!file) return true;
        }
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

bool IsTemporaryNameFor(const fs::path& name, const fs::path& target) {
    // In the system's own characters: a name of the folder need not fit
    // any narrow code page.
    using Native = fs::path::string_type;
    const Native& n = name.native();
    const Native& t = target.native();
    const Native suffix(kTemporarySuffix.begin(), kTemporarySuffix.end());
    if (n.size() <= t.size() + 1 + suffix.size() || n.compare(0, t.size(), t) != 0 || n[t.size()] != '.' ||
        n.compare(n.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    const Native middle = n.substr(t.size() + 1, n.size() - t.size() - 1 - suffix.size());
    const std::size_t dash = middle.find('-');
    const auto digits = [](const Native& s) {
        return !s.empty() && std::all_of(s.begin(), s.end(), [](auto c) { return c >= '0' && c <= '9'; });
    };
    return dash != Native::npos && digits(middle.substr(0, dash)) && digits(middle.substr(dash + 1));
}

fs::path LinkTarget(const fs::path& p) {
    fs::path at = p;
    std::error_code ec;
    // A loop of links ends somewhere: the system gives up after 40 as well.
    for (int k = 0; k < 40 && fs::is_symlink(fs::symlink_status(at, ec)); ++k) {
        const fs::path to = fs::read_symlink(at, ec);
        if (ec) break;
        at = to.is_absolute() ? to : at.parent_path() / to;
    }
    return at;
}

bool IsReadOnlyFile(const fs::path& p) {
#ifdef _WIN32
    const DWORD attributes = GetFileAttributesW(p.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
        (attributes & FILE_ATTRIBUTE_READONLY) != 0)
        return true;
#endif
    std::error_code ec;
    const fs::file_status s = fs::status(p, ec);
    if (ec || !fs::is_regular_file(s)) return false;
    constexpr fs::perms write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    return (s.permissions() & write) == fs::perms::none;
}

bool WriteFileAtomically(const fs::path& p, std::string_view bytes, std::error_code* why) {
    return WriteFileAtomically(p, std::span<const std::string_view>(&bytes, 1), why);
}

bool WriteFileAtomically(const fs::path& p, std::span<const std::string_view> pieces, std::error_code* why) {
    fs::path tmp;
    std::error_code ec;
    try {
        const fs::path target = LinkTarget(p);
        std::error_code statusError;
        if (fs::is_directory(target, statusError)) {
            ec = std::make_error_code(std::errc::is_a_directory);
        } else if (IsReadOnlyFile(target)) {
            ec = std::make_error_code(std::errc::permission_denied);
        } else {
            RemoveStaleTemporaries(target);
            tmp = TemporaryPathFor(target);
            if (WriteDurably(tmp, pieces, ec) && Replace(tmp, target, ec)) return true;
        }
    } catch (...) {
        ec = std::make_error_code(std::errc::not_enough_memory);
    }
    if (why) *why = ec;
    std::error_code ignored;
    if (!tmp.empty()) fs::remove(tmp, ignored);
    return false;
}

}  // namespace tolva

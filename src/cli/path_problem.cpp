/*
 * Turns file system errors into short texts, an empty string meaning that nothing was found in the
 * way. The three path checks first take a status through StatusOf, which keeps a missing path
 * apart from one that cannot be examined, and then judge the kind of thing found. Reading is
 * tested by opening the file, writing only by looking, while the folder check may create folders
 * on disk.
 */
#include "cli/path_problem.h"

#include <cerrno>
#include <fstream>

#include "util/file_io.h"

namespace tolva {

namespace fs = std::filesystem;

namespace {

// The status of p, or the words for why it cannot be had; a path that is
// not there is no error here.
fs::file_status StatusOf(const fs::path& p, std::string& problem) {
    std::error_code ec;
    const fs::file_status s = fs::status(p, ec);
    // status may set ec for a missing path too, so the type decides: without this test a missing
    // file would never reach the callers' own words for it.
    if (ec && s.type() != fs::file_type::not_found) {
        problem = ErrorWords(ec);
    }
    return s;
}

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

}  // namespace

std::string ErrorWords(std::error_code ec) {
    // Comparing with std::errc matches by meaning, so codes of the system category, such as
    // Windows' own, can match as well as errno values.
    if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted) return "permission denied";
    if (ec == std::errc::read_only_file_system) return "read-only file system";
    if (ec == std::errc::no_space_on_device) return "no space left on the device";
    if (ec == std::errc::is_a_directory) return "is a folder";
    if (ec == std::errc::not_a_directory) return "a part of the path is not a folder";
    if (ec == std::errc::no_such_file_or_directory) return "no such file or folder";
    if (ec == std::errc::not_enough_memory) return "out of memory";
    if (ec == std::errc::io_error) return "input/output error";
    return ec.message();
}

std::string ReadProblem(const fs::path& p) {
    std::string problem;
    const fs::file_status s = StatusOf(p, problem);
    if (!problem.empty()) return problem;
    if (!fs::exists(s)) return "no such file";
    if (fs::is_directory(s)) return "is a folder, not a file";
    // Cleared first because a failed open need not set errno, and a value left from an earlier
    // call would be reported as the reason.
    errno = 0;
    const std::ifstream in(p, std::ios::binary);
    if (!in) {
        return errno != 0 ? ErrorWords(std::error_code(errno, std::generic_category())) : "cannot be opened";
    }
    return {};
}

std::string WriteProblem(const fs::path& p) {
    std::string problem;
    // A failed status is not a directory, so its problem is still reported by the next line.
    if (fs::is_directory(StatusOf(p, problem))) return "is a folder";
    if (!problem.empty()) return problem;
    // The file's own mode says so, whoever runs the checker.
    if (IsReadOnlyFile(LinkTarget(p))) return "permission denied: the file is read-only";
    // A bare name such as "out.png" has no parent path, so the current folder is checked instead.
    const fs::path folder = p.has_parent_path() ? p.parent_path() : fs::path(".");
    const fs::file_status s = StatusOf(folder, problem);
    if (!problem.empty()) return problem;
    if (!fs::exists(s)) return "no such folder " + Quoted(folder);
    if (!fs::is_directory(s)) return Quoted(folder) + " is not a folder";
    return {};
}

std::string FolderProblem(const fs::path& dir) {
    std::string problem;
    const fs::file_status s = StatusOf(dir, problem);
    if (!problem.empty()) return problem;
    if (fs::is_directory(s)) return {};
    if (fs::exists(s)) return "is a file, not a folder";
    std::error_code ec;
    fs::create_directories(dir, ec);
    return ec ? "cannot be made: " + ErrorWords(ec) : std::string();
}

}  // namespace tolva

#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace tolva {

// A few words on what stands in the way of a path, for the checker's error
// messages; each is empty when nothing does.

// Reading the file p: "no such file", "is a folder, not a file",
// "permission denied", ...
std::string ReadProblem(const std::filesystem::path& p);

// Writing a new file at p, as far as it shows before trying: "is a folder",
// "permission denied: the file is read-only", "no such folder 'DIR'",
// "'DIR' is not a folder", ...
std::string WriteProblem(const std::filesystem::path& p);

// A folder for new files at dir, made (with the folders above it) when
// missing: "is a file, not a folder", "cannot be made: permission denied", ...
std::string FolderProblem(const std::filesystem::path& dir);

// The words for a failed file operation's error.
std::string ErrorWords(std::error_code ec);

}  // namespace tolva

#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace tolva {

// A UTF-16 text path as a filesystem path (UTF-8 on POSIX, wide on Windows).
std::filesystem::path PathOf(std::u16string_view p);

// The whole file into out; false on any failure. Never throws.
bool ReadFileBytes(const std::filesystem::path& p, std::string& out);

// Writes bytes to a temporary file in the same folder and renames it over p,
// so that p holds either its old or its new content, never a part. On failure
// the temporary file is removed, p is untouched and, when why is given, it
// holds the reason. Never throws.
bool WriteFileAtomically(const std::filesystem::path& p, std::string_view bytes, std::error_code* why = nullptr);

}  // namespace tolva

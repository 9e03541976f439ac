#pragma once

#include <chrono>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

namespace tolva {

// A UTF-16 text path as a filesystem path (UTF-8 on POSIX, wide on Windows).
std::filesystem::path PathOf(std::u16string_view p);

// The whole file into out; false on any failure. Never throws.
bool ReadFileBytes(const std::filesystem::path& p, std::string& out);

// Writes bytes to a temporary file in the same folder, flushes it to the
// disk and renames it over p, so that p holds either its old or its new
// content, never a part, also after a crash. A p that is a symbolic link is
// written through: the file it names is replaced and the link stays. A p
// that is read-only (no write permission in its own mode bits, or the
// read-only attribute on Windows) is refused with permission_denied even
// where the process could replace it (root, or a folder open to it): the
// user made it so. On failure the temporary file is removed, p is untouched
// and, when why is given, it holds the reason. Before writing it removes
// temporary files of its own for p that an earlier write left (killed
// before its rename) and that nothing has written to for kStaleTemporary.
// Never throws.
bool WriteFileAtomically(const std::filesystem::path& p, std::string_view bytes, std::error_code* why = nullptr);
// The same for content given as pieces one after the other (a rewrite that
// keeps most of a large file points into it rather than copying it).
bool WriteFileAtomically(const std::filesystem::path& p, std::span<const std::string_view> pieces,
                         std::error_code* why = nullptr);

// How long a temporary file of WriteFileAtomically is left alone: a write in
// progress writes its file within a few seconds.
inline constexpr std::chrono::seconds kStaleTemporary{10};

// Whether name is the name of one of WriteFileAtomically's temporary files
// for a file named target.
bool IsTemporaryNameFor(const std::filesystem::path& name, const std::filesystem::path& target);

// The file a path names once symbolic links are followed, also when that
// file does not exist yet; p itself when it is no link.
std::filesystem::path LinkTarget(const std::filesystem::path& p);

// Whether the file at p is read-only in its own mode bits or attribute (not
// whether this process could write it): false when it is missing.
bool IsReadOnlyFile(const std::filesystem::path& p);

}  // namespace tolva

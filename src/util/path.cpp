/*
 * Takes Windows-style paths apart as plain UTF-16 text; in this code only FileThere asks the file
 * system. FileNameOf and ChangeExtOf share NameStart, so both agree on where the name begins, and
 * both answer with the empty text when RejectedAsPath refuses the input. No state is kept between
 * calls, so they can be used in any order.
 */
#include "util/path.h"

#include "util/file_io.h"
#include "util/text.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace tolva {

namespace {

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

// Windows paths cannot hold control characters nor these; the host only
// ever hands over Windows paths.
bool RejectedAsPath(std::u16string_view path) {
    // Separators and the colon are missing from the set on purpose: folders and a drive prefix
    // have to pass.
    return std::any_of(path.begin(), path.end(), [](char16_t c) {
        return c < 0x0020 || std::u16string_view(u"\"<>|*?").find(c) != std::u16string_view::npos;
    });
}

// Where the file name begins: after the last folder or drive separator.
size_t NameStart(std::u16string_view path) {
    // For "C:\a\b.txt" the last separator is at 4, so the name starts at 5.
    const size_t last = path.find_last_of(u"\\/:");
    return last == std::u16string_view::npos ? 0 : last + 1;
}

}  // namespace

bool FileThere(std::u16string_view path) {
    if (path.empty()) return false;
    std::error_code ec;
    // This overload reports trouble through ec instead of throwing, and a path that cannot be
    // queried then counts as not there.
    const auto status = std::filesystem::status(PathOf(path), ec);
    return !ec && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

int SplitPath(std::u16string_view path, std::vector<std::u16string>& parts, int hi) {
    hi = std::max(hi, 0);
    parts.assign(static_cast<size_t>(hi) + 1, std::u16string());
    int k = 0;
    const auto nextSlot = [&] {
        // With hi = 1, "a\b\c" puts a in slot 0 and b in slot 1; the next separator clears slot 1
        // for c, and 1 is returned.
        if (k < hi)
            ++k;
        else
            parts[static_cast<size_t>(hi)].clear();
    };
    size_t i = 0;
    while (i < path.size()) {
        if (IsSeparator(path[i])) {
            // Only two equal separators merge: three backslashes in a row, or a mixed "\/", still
            // produce an empty component.
            const bool doubled = i + 1 < path.size() && path[i + 1] == path[i];
            nextSlot();
            i += doubled ? 2 : 1;
        } else {
            parts[static_cast<size_t>(k)].push_back(path[i]);
            ++i;
        }
    }
    return k;
}

std::u16string NthWord(std::u16string_view text, int n) {
    std::u16string current;
    int count = 0;
    for (char16_t c : text) {
        if (c != u' ') {
            current.push_back(c);
            continue;
        }
        // Two blanks in a row enclose an empty word, so word 2 of "a  b" is empty. An n below 1
        // never matches and gives the last word.
        if (++count == n) return current;
        current.clear();
    }
    return current;
}

std::u16string FileNameOf(std::u16string_view path) {
    if (TextNoBlanks(path).empty() || RejectedAsPath(path)) return {};
    // After a trailing separator the start equals the size, which substr accepts, so the name is
    // empty.
    return std::u16string(path.substr(NameStart(path)));
}

std::u16string ChangeExtOf(std::u16string_view name, std::u16string_view ext) {
    if (name.empty() || RejectedAsPath(name)) return {};
    const size_t point = name.find_last_of(u'.');
    // A point before the name belongs to a folder: in "a.b\c" it stands at 1 and the name at 4, so
    // ext is appended and nothing is cut.
    const bool hasExtension = point != std::u16string_view::npos && point >= NameStart(name);
    std::u16string out(hasExtension ? name.substr(0, point) : name);
    return out.append(ext);
}

}  // namespace tolva

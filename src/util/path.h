#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolva {

// True when a file (not a folder) exists at the path, links followed; false
// for the empty path.
bool FileThere(std::u16string_view path);

// Splits a path at "\" and "/" into parts[0..hi] (parts is resized to hi + 1)
// and returns the index of the last component. A doubled separator counts as
// one; past hi the last slot keeps being overwritten, so it always holds the
// last component.
int SplitPath(std::u16string_view path, std::vector<std::u16string>& parts, int hi);

// The n-th word (from 1), words separated by single half-width blanks; the
// last word when there are fewer than n.
std::u16string NthWord(std::u16string_view text, int n);

// The text after the last "\", "/" or ":" (paths come from the Windows host).
// Empty for a path of only blanks and control characters or one that holds a
// character no path may hold.
std::u16string FileNameOf(std::u16string_view path);

// The name with its extension (the point included) replaced by ext as given,
// so ext normally starts with a point; an empty ext removes the extension.
// Empty for an empty name or one that holds a character no path may hold.
std::u16string ChangeExtOf(std::u16string_view name, std::u16string_view ext);

}  // namespace tolva

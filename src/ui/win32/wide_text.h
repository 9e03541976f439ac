#pragma once

#include <string>
#include <string_view>

#include "util/windows_api.h"

namespace tolva {

// The system's text and Windows' wide strings are both UTF-16.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

inline std::wstring Wide(std::u16string_view s) { return std::wstring(s.begin(), s.end()); }

// The text of a window (a control's caption or an edit's content).
inline std::u16string WindowText(HWND hwnd) {
    const int length = GetWindowTextLengthW(hwnd);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), length + 1)));
    return std::u16string(text.begin(), text.end());
}

}  // namespace tolva

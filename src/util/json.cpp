#include "util/json.h"

#include <array>

#include "util/encoding.h"
#include "util/number.h"

namespace tolva {

namespace {

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Units that JSON cannot carry as they are: the quote, the backslash, control
// characters and surrogates that are not part of a pair.
bool NeedsEscape(std::u16string_view s, std::size_t i) {
    const char16_t c = s[i];
    if (c == u'"' || c == u'\\' || c < 0x20 || c == 0x7F) return true;
    if (IsHigh(c)) return i + 1 >= s.size() || !IsLow(s[i + 1]);
    if (IsLow(c)) return i == 0 || !IsHigh(s[i - 1]);
    return false;
}

void AppendEscape(std::string& out, char16_t c) {
    switch (c) {
        case u'"': out += "\\\""; return;
        case u'\\': out += "\\\\"; return;
        case u'\n': out += "\\n"; return;
        case u'\r': out += "\\r"; return;
        case u'\t': out += "\\t"; return;
        default: break;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\u";
    out += kHex[(c >> 12) & 0xF];
    out += kHex[(c >> 8) & 0xF];
    out += kHex[(c >> 4) & 0xF];
    out += kHex[c & 0xF];
}

}  // namespace

std::string JsonString(std::u16string_view s) {
    std::string out;
    AppendJsonString(out, s);
    return out;
}

void AppendJsonString(std::string& out, std::u16string_view s) {
    out.reserve(out.size() + s.size() + 2);
    out += '"';
    std::size_t plain = 0;  // start of the run of units written as they are
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (!NeedsEscape(s, i)) continue;
        out += Utf16ToUtf8(s.substr(plain, i - plain));
        AppendEscape(out, s[i]);
        plain = i + 1;
    }
    out += Utf16ToUtf8(s.substr(plain));
    out += '"';
}

void AppendJsonNumber(std::string& out, double x) {
    std::array<char, kShortestChars> buffer;
    out.append(buffer.data(), WriteShortestDouble(buffer.data(), x));
}

}  // namespace tolva

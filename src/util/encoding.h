#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolva {

enum class TextEncoding { Utf8, Utf16LE, Utf16BE, Legacy };

struct DecodedText {
    std::u16string text;
    TextEncoding encoding = TextEncoding::Legacy;
    bool ok = false;
};

// Decodes a whole file: a byte-order mark (EF BB BF, FF FE, FE FF) selects
// UTF-8, UTF-16 LE or BE and is removed; without one the bytes are code page
// 932 (the Japanese Windows code page the host writes). Bad sequences become
// U+FFFD; an odd trailing byte of UTF-16 is dropped. ok is false only when
// the legacy converter is not available.
DecodedText DecodeBytes(std::string_view bytes);

// Invalid sequences become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view s);
// The same, appended to text. A text cut at ASCII bytes decodes piece by
// piece as it does whole, since no sequence takes in an ASCII byte.
void AppendUtf8AsUtf16(std::string_view s, std::u16string& text);

// Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view s);

// Code page 932 bytes; a character the code page lacks becomes "?".
std::string Utf16ToCp932(std::u16string_view s);

// The lines of a text, ended by CR LF, LF or CR. A final line break gives no
// extra empty line, a NUL character ends the text, the empty text has no
// lines. The views point into text.
std::vector<std::u16string_view> SplitLines(std::u16string_view text);

// The same lines handed one by one to f, without building the list.
template <class F>
void ForEachLine(std::u16string_view text, F&& f) {
    const size_t nul = text.find(u'\0');
    if (nul != std::u16string_view::npos) text = text.substr(0, nul);
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c != u'\r' && c != u'\n') continue;
        f(text.substr(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) f(text.substr(start));
}

}  // namespace tolva

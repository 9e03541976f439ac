#include "util/encoding.h"

#include "util/code_page.h"
#include "util/text_codec.h"

#include <cstdint>
#include <cstring>

namespace tolva {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char b, unsigned char low = 0x80, unsigned char high = 0xBF) {
    return b >= low && b <= high;
}

// Length of the valid UTF-8 sequence at p (at most n bytes there) and its code
// point; 0 when the bytes there are not a complete valid sequence, with
// `consumed` set to the maximal ill-formed prefix that one U+FFFD replaces.
int DecodeSequence(const unsigned char* p, size_t n, char32_t& cp, size_t& consumed) {
    // The lead byte is read without looking at n, so the caller must have at least one byte left.
    const unsigned char lead = p[0];
    int length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 could only begin overlong forms, and F5 upwards would pass U+10FFFF, so these
    // leads end in the last branch.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
        // The second byte's range is narrowed for some leads: after E0 a byte below A0 would be an
        // overlong form, as would one below 90 after F0, and after F4 one above 8F would pass
        // U+10FFFF.
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;  // surrogates have no place in UTF-8
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        consumed = 1;
        return 0;
    }
    for (int k = 1; k < length; ++k) {
        if (static_cast<size_t>(k) >= n || !IsContinuation(p[k], k == 1 ? low : 0x80, k == 1 ? high : 0xBF)) {
            // The byte that failed isn't consumed, since it may start a character: E2 82 41
            // consumes two bytes, and the 41 is then read as "A".
            consumed = static_cast<size_t>(k);
            return 0;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (p[k] & 0x3F);
    }
    return length;
}

// Surrogate values aren't checked here; Utf16ToUtf8 pairs or replaces them before calling.
void AppendUtf8(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace

void AppendUtf8AsUtf16(std::string_view s, std::u16string& text) {
    const size_t start = text.size();
    // Every byte gives at most one unit (a four-byte sequence gives two).
    text.resize(start + s.size());
    char16_t* out = text.data() + start;
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* end = p + s.size();
    while (p < end) {
        // Most of a drawing file is ASCII: take eight such bytes at a time.
        if (end - p >= 8) {
            std::uint64_t block = 0;
            std::memcpy(&block, p, 8);
            // The mask tests the top bit of all eight bytes at once, so byte order doesn't matter.
            // One non-ASCII byte sends the loop on to the single steps below, and the block test
            // is tried again at the next position.
            if ((block & 0x8080808080808080ull) == 0) {
                for (int k = 0; k < 8; ++k) *out++ = p[k];
                p += 8;
                continue;
            }
        }
        if (*p < 0x80) {
            *out++ = *p++;
            continue;
        }
        char32_t cp = 0;
        size_t consumed = 0;
        const int length = DecodeSequence(p, static_cast<size_t>(end - p), cp, consumed);
        if (length == 0) {
            *out++ = kReplacement;
            // On failure consumed is at least 1, so the loop moves forward on any input.
            p += consumed;
        } else if (cp >= 0x10000) {
            *out++ = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            *out++ = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
            p += length;
        } else {
            *out++ = static_cast<char16_t>(cp);
            p += length;
        }
    }
    // Cuts off the unused room: a three-byte sequence, for example, reserved three units and wrote
    // one.
    text.resize(static_cast<size_t>(out - text.data()));
}

DecodedText DecodeBytes(std::string_view bytes) {
    DecodedText result;
    const ByteOrderMark mark = SniffByteOrderMark(bytes);
    result.encoding = mark.encoding;
    // Without a mark the converter is needed even for ASCII bytes: a file
    // that cannot be decoded is said to be so, whatever it holds.
    if (mark.encoding == TextEncoding::Legacy)
        result.ok = AppendCp932AsUtf16(bytes, result.text);
    else
        result.ok = DecodeText(bytes.substr(mark.size), mark.encoding, result.text);
    return result;
}

std::u16string Utf8ToUtf16(std::string_view s) {
    std::u16string text;
    AppendUtf8AsUtf16(s, text);
    return text;
}

std::string Utf16ToUtf8(std::u16string_view s) {
    std::string out;
    // Only a starting size: a single unit can take three bytes, and the string then grows.
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const char16_t c = s[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            // Joins the ten low bits of each half: D83D DE00 gives 0xF400 + 0x200 + 0x10000 =
            // 0x1F600.
            AppendUtf8(0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(s[i + 1]) - 0xDC00), out);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            AppendUtf8(kReplacement, out);
        } else {
            AppendUtf8(c, out);
        }
    }
    return out;
}

std::vector<std::u16string_view> SplitLines(std::u16string_view text) {
    std::vector<std::u16string_view> lines;
    // The lines are views, not copies, so the characters behind text must outlive the result.
    ForEachLine(text, [&lines](std::u16string_view line) { lines.push_back(line); });
    return lines;
}

}  // namespace tolva

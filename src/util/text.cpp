/*
 * Measures, searches, cuts and upper-cases UTF-16 text without changing its input. PairAt is the
 * shared test for a complete surrogate pair: functions that work by character use it to step over
 * both units, while the cutting functions count plain units and can split a pair. Indices outside
 * the text are clamped or answered with an empty text or -1. The only lasting state is the locale
 * that upper-casing creates once outside Windows.
 */
#include "util/text.h"

#include <algorithm>

#include "util/windows_api.h"

#ifndef _WIN32
#include <locale.h>
#include <wctype.h>
#endif

namespace tolva {

namespace {

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The length test comes first, so a high surrogate at the very end is unpaired and nothing past
// the text is read.
bool PairAt(std::u16string_view s, size_t i) { return i + 1 < s.size() && IsHigh(s[i]) && IsLow(s[i + 1]); }

// Clamps a caller's start index into the text (negative means 0).
size_t StartIndex(std::u16string_view s, int start) {
    // The negative case has to go before the cast, which would turn -1 into a huge value and clamp
    // it to the end instead of 0. The result never exceeds the size, so substr does not throw on
    // it.
    return std::min(static_cast<size_t>(std::max(start, 0)), s.size());
}

#ifndef _WIN32
// The neutral UTF-8 locale carries the full Unicode case table; the process
// locale is left alone so that nothing else changes behaviour.
locale_t UnicodeLocale() {
    // Created once and kept for the life of the process; null when the system lacks this locale.
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return locale;
}

char32_t UpperCodePoint(char32_t c) {
    const locale_t locale = UnicodeLocale();
    // Without the locale only a to z are changed.
    if (locale == static_cast<locale_t>(nullptr)) return (c >= U'a' && c <= U'z') ? c - 0x20 : c;
    return static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), locale));
}
#endif

}  // namespace

int TextLen(std::u16string_view s) { return static_cast<int>(s.size()); }

std::u16string TextChar(std::u16string_view s, int index) {
    if (index < 0 || static_cast<size_t>(index) >= s.size()) return {};
    return std::u16string(1, s[static_cast<size_t>(index)]);
}

std::u16string TextUpper(std::u16string_view s) {
    std::u16string out(s);
#ifdef _WIN32
    if (!out.empty()) CharUpperBuffW(reinterpret_cast<LPWSTR>(out.data()), static_cast<DWORD>(out.size()));
#else
    for (size_t i = 0; i < out.size(); ++i) {
        if (PairAt(out, i)) {
            // Example: D801 DC28 gives 0x10000 + 0x400 + 0x28 = U+10428. Its capital U+10400
            // splits back into D801 DC00.
            const char32_t c = 0x10000 + ((char32_t(out[i]) - 0xD800) << 10) + (char32_t(out[i + 1]) - 0xDC00);
            const char32_t u = UpperCodePoint(c);
            // A capital outside the surrogate-pair range would need a different number of units,
            // so the pair is left as it is.
            if (u >= 0x10000 && u <= 0x10FFFF) {
                out[i] = static_cast<char16_t>(0xD800 + ((u - 0x10000) >> 10));
                out[i + 1] = static_cast<char16_t>(0xDC00 + ((u - 0x10000) & 0x3FF));
            }
            // Skips the low half, which would otherwise be looked at again on its own.
            ++i;
        } else if (!IsHigh(out[i]) && !IsLow(out[i])) {
            const char32_t u = UpperCodePoint(out[i]);
            // Upper-casing keeps the length in units, so a mapping into a
            // surrogate pair (none exists today) is not taken.
            if (u < 0x10000 && !(u >= 0xD800 && u <= 0xDFFF)) out[i] = static_cast<char16_t>(u);
        }
    }
#endif
    return out;
}

int TextPos(std::u16string_view part, std::u16string_view text) {
    // find would report an empty part at position 0.
    if (part.empty()) return -1;
    const size_t at = text.find(part);
    return at == std::u16string_view::npos ? -1 : static_cast<int>(at);
}

std::u16string TextFrom(std::u16string_view s, int start) { return std::u16string(s.substr(StartIndex(s, start))); }

std::u16string TextMid(std::u16string_view s, int start, int count) {
    if (count <= 0) return {};
    // substr shortens a count that runs past the end. A negative start does not reduce the count:
    // start -2 and count 3 on "abcd" give "abc".
    return std::u16string(s.substr(StartIndex(s, start), static_cast<size_t>(count)));
}

std::u16string TextNoBlanks(std::u16string_view s) {
    std::u16string out;
    out.reserve(s.size());
    // One comparison drops the blank and every control character below it; 0x7F and the no-break
    // space stay.
    for (char16_t c : s)
        if (c > 0x0020 && c != 0x3000) out.push_back(c);
    return out;
}

bool IsHankaku(std::u16string_view oneChar) { return oneChar.size() == 1 && IsHankakuCode(oneChar[0]); }

int SurrogateOf(std::u16string_view s) {
    if (s.empty()) return 0;
    if (IsHigh(s[0])) return 1;
    return IsLow(s[0]) ? 2 : 0;
}

int SurrogateAt(std::u16string_view s, int index) {
    if (index < 0 || static_cast<size_t>(index) >= s.size()) return -1;
    const size_t at = static_cast<size_t>(index);
    size_t i = 0;
    // Steps over whole pairs from the front, so index can only be a second half when a pair begins
    // just before it. Otherwise the loop ends with i equal to at, and the unit is tested as a
    // first half.
    while (i < at) {
        if (PairAt(s, i)) {
            if (i + 1 == at) return 2;
            i += 2;
        } else {
            ++i;
        }
    }
    return PairAt(s, at) ? 1 : 0;
}

int HankakuWidth(std::u16string_view s) {
    int width = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (PairAt(s, i)) {
            width += 2;
            ++i;
        } else {
            // Control characters and unpaired surrogates count 2 here, whereas GapUnits gives
            // control characters 0.
            width += IsHankakuCode(s[i]) ? 1 : 2;
        }
    }
    return width;
}

int GapUnits(std::u16string_view s) {
    int units = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const size_t length = PairAt(s, i) ? 2 : 1;
        // A character that reaches the end is the last one and adds nothing: "Aあb" gives 1 + 2 =
        // 3, and a single character gives 0.
        if (i + length >= s.size()) break;
        if (length == 2)
            units += 2;
        else if (s[i] >= 0x0020)
            units += IsHankakuCode(s[i]) ? 1 : 2;
        // The loop adds the other 1, so a pair advances by two units in all.
        i += length - 1;
    }
    return units;
}

}  // namespace tolva

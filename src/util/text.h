#pragma once

#include <string>
#include <string_view>

namespace tolva {

// Text helpers over UTF-16 units: lengths, indices and positions count units
// from 0, so a surrogate pair counts as two.

int TextLen(std::u16string_view s);

// The one-unit text at index; the empty text outside the text.
std::u16string TextChar(std::u16string_view s, int index);

// Upper-cased by the user's locale rules, every script included (full-width
// Latin letters too); the length in units is kept.
std::u16string TextUpper(std::u16string_view s);

// Position of the first occurrence of part in text; -1 when part is empty or
// does not occur. Note the order: part first.
int TextPos(std::u16string_view part, std::u16string_view text);

// The units from start to the end; a negative start counts as 0.
std::u16string TextFrom(std::u16string_view s, int start);

// Up to count units from start; a negative start counts as 0.
std::u16string TextMid(std::u16string_view s, int start, int count);

// The text without half-width blanks, ideographic blanks and control characters.
std::u16string TextNoBlanks(std::u16string_view s);

// Half-width characters are printable ASCII and the half-width katakana block.
inline bool IsHankakuCode(char16_t c) { return (c >= 0x0020 && c <= 0x007E) || (c >= 0xFF61 && c <= 0xFF9F); }

// True when the text is exactly one half-width character.
bool IsHankaku(std::u16string_view oneChar);

// First unit only: 1 for a high surrogate, 2 for a low surrogate, else 0.
int SurrogateOf(std::u16string_view s);

// -1 when index is outside the text; else 1 on the first and 2 on the second
// unit of a high-low surrogate pair, 0 otherwise (unpaired surrogates too).
int SurrogateAt(std::u16string_view s, int index);

// Display width in half-width cells: 1 per half-width character, 2 per other
// unit, 2 for a surrogate pair.
int HankakuWidth(std::u16string_view s);

// Half-width cells of every character but the last: 1 for half-width, 0 for
// a control character, 2 for anything else (a surrogate pair is one character).
int GapUnits(std::u16string_view s);

}  // namespace tolva

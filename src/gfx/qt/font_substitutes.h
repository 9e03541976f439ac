#pragma once

#include <QString>

#include <string>

namespace tolva {

// Makes the Windows faces that drawings name ("ＭＳ ゴシック", "ＭＳ 明朝",
// "MS UI Gothic", ...) resolve to installed Japanese fonts instead of a
// Latin face without kana or kanji. Registers once however often it is called.
void RegisterJapaneseFontSubstitutes();

// The family to ask for: the face name without the "@" that selects the
// vertical-writing variant (the text code turns those glyphs itself).
QString FontFamilyOf(const std::u16string& face);

}  // namespace tolva

#pragma once

#include <QString>

#include <string>

namespace tolva {

// The family to ask Qt for: the face name without the "@" that selects the
// vertical-writing variant (the canvas turns those glyphs itself). The
// Windows faces that drawings name ("ＭＳ ゴシック", "ＭＳ 明朝",
// "MS UI Gothic", ...) are made to resolve to installed Japanese fonts
// instead of a Latin face without kana or kanji, and so is any other
// Japanese-looking face that is not installed: to the Mincho fonts when its
// name says Mincho, else to the Gothic ones. Needs a QGuiApplication.
QString FontFamilyOf(const std::u16string& face);

}  // namespace tolva

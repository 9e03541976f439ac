#include "gfx/qt/font_substitutes.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

#include <algorithm>

namespace tolva {

namespace {

struct Substitute {
    const char16_t* face;
    const char* const* families;
};

// Fixed-pitch faces want the fixed-pitch IPA fonts, proportional ones the
// proportional IPA fonts; Noto CJK stands in where IPA is not installed.
constexpr const char* kGothic[] = {"IPAGothic", "Noto Sans Mono CJK JP", "Noto Sans CJK JP", nullptr};
constexpr const char* kPGothic[] = {"IPAPGothic", "Noto Sans CJK JP", nullptr};
constexpr const char* kMincho[] = {"IPAMincho", "Noto Serif CJK JP", nullptr};
constexpr const char* kPMincho[] = {"IPAPMincho", "Noto Serif CJK JP", nullptr};

constexpr Substitute kSubstitutes[] = {
    {u"ＭＳ ゴシック", kGothic}, {u"MS Gothic", kGothic},   {u"ＭＳ Ｐゴシック", kPGothic}, {u"MS PGothic", kPGothic},
    {u"MS UI Gothic", kPGothic}, {u"メイリオ", kPGothic},   {u"Meiryo", kPGothic},          {u"Meiryo UI", kPGothic},
    {u"游ゴシック", kPGothic},   {u"Yu Gothic", kPGothic},  {u"ＭＳ 明朝", kMincho},        {u"MS Mincho", kMincho},
    {u"ＭＳ Ｐ明朝", kPMincho},  {u"MS PMincho", kPMincho}, {u"游明朝", kPMincho},          {u"Yu Mincho", kPMincho},
};

QStringList Families(const char* const* families) {
    QStringList list;
    for (const char* const* f = families; *f != nullptr; ++f) {
        list << QString::fromLatin1(*f);
    }
    return list;
}

void Register() {
    for (const Substitute& s : kSubstitutes) {
        QFont::insertSubstitutions(QString::fromUtf16(s.face), Families(s.families));
    }
}

// Drawings also name Japanese faces of their own makers (the HG faces,
// the host's own faces) that are not installed here; a Latin face would
// leave their kanji to whatever font happens to have them.
bool LooksJapanese(const QString& family) {
    if (family.startsWith(u"HG")) {
        return true;
    }
    return std::any_of(family.begin(), family.end(), [](QChar c) { return c.unicode() > 0x7F; });
}

bool LooksMincho(const QString& family) {
    return family.contains(QString::fromUtf16(u"明朝")) || family.contains(u"Mincho", Qt::CaseInsensitive);
}

}  // namespace

QString FontFamilyOf(const std::u16string& face) {
    static const bool registered = (Register(), true);
    (void)registered;
    QString family = QString::fromStdU16String(face);
    if (family.startsWith(u'@')) {
        family.remove(0, 1);
    }
    if (LooksJapanese(family) && QFont::substitutes(family).isEmpty() && !QFontDatabase::hasFamily(family)) {
        QFont::insertSubstitutions(family, Families(LooksMincho(family) ? kMincho : kGothic));
    }
    return family;
}

}  // namespace tolva

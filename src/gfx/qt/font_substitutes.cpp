#include "gfx/qt/font_substitutes.h"

#include <QFont>
#include <QStringList>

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
    {u"ＭＳ ゴシック", kGothic},    {u"MS Gothic", kGothic},
    {u"ＭＳ Ｐゴシック", kPGothic}, {u"MS PGothic", kPGothic},
    {u"MS UI Gothic", kPGothic},    {u"メイリオ", kPGothic},
    {u"Meiryo", kPGothic},          {u"Meiryo UI", kPGothic},
    {u"游ゴシック", kPGothic},      {u"Yu Gothic", kPGothic},
    {u"ＭＳ 明朝", kMincho},        {u"MS Mincho", kMincho},
    {u"ＭＳ Ｐ明朝", kPMincho},     {u"MS PMincho", kPMincho},
    {u"游明朝", kPMincho},          {u"Yu Mincho", kPMincho},
};

void Register() {
    for (const Substitute& s : kSubstitutes) {
        QStringList families;
        for (const char* const* f = s.families; *f != nullptr; ++f) {
            families << QString::fromLatin1(*f);
        }
        QFont::insertSubstitutions(QString::fromUtf16(s.face), families);
    }
}

}  // namespace

void RegisterJapaneseFontSubstitutes() {
    static const bool registered = (Register(), true);
    (void)registered;
}

QString FontFamilyOf(const std::u16string& face) {
    QString family = QString::fromStdU16String(face);
    if (family.startsWith(u'@')) {
        family.remove(0, 1);
    }
    return family;
}

}  // namespace tolva

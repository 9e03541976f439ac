/*
 * Turns a text that is a code, a prefix character followed by letters, into the text it stands
 * for, and works out character spacing from marks at the end of a text. ExpandTextCode tries the
 * kinds of code in turn and hands the text to a helper, which builds the value from the
 * environment and the current time passed in; nothing is kept between calls. A helper that does
 * not know a code returns no value, and the text then stays as it was. TrailingMarks and
 * SpreadSpacing only compute widths and spacings: the first strips marks and shares out their
 * room, the second widens the gaps by a spread such as ExpandTextCode reports.
 */
#include "gfx/text_code.h"

#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "gfx/glyph.h"
#include "util/number.h"
#include "util/path.h"
#include "util/text.h"

namespace tolva {

namespace {

// ---- trailing marks ----

// Half-width cells of every character but the last: 1 per half-width
// character, 2 per other one, control characters included.
int CellsBeforeLast(std::u16string_view s) {
    int cells = 0;
    for (std::size_t i = 0; i < s.size();) {
        const std::u16string_view c = CharAt(s, i);
        i += c.size();
        // i already points past c here, so the test fails just for the last character, which has
        // no gap after it.
        if (i < s.size()) {
            cells += IsHankaku(c) ? 1 : 2;
        }
    }
    return cells;
}

// Counts characters, not UTF-16 units: a surrogate pair at the end goes as a whole, so no lone
// half is left behind. A count beyond the length empties the text.
void DropLastChars(std::u16string& s, int count) {
    for (int k = 0; k < count && !s.empty(); ++k) {
        const std::size_t last = s.size() - 1;
        const bool pair = last > 0 && SurrogateAt(s, static_cast<int>(last) - 1) == 1;
        s.resize(pair ? last - 1 : last);
    }
}

// ---- dates ----

// The host pads a one-digit number as its prefix says: "&" and "_" a blank
// in front, "%" and "=" a zero in front (the two-digit forms), "$" nothing,
// except that "$" puts a blank after a one-digit era year.
enum class Pad { None, BlankFront, ZeroFront, BlankAfter };

Pad NumberPad(char16_t prefix) {
    switch (prefix) {
        case u'&':
        case u'_': return Pad::BlankFront;
        case u'%':
        case u'=': return Pad::ZeroFront;
        default: return Pad::None;
    }
}

Pad EraYearPad(char16_t prefix) { return prefix == u'$' ? Pad::BlankAfter : NumberPad(prefix); }

std::u16string Padded(std::u16string digits, Pad pad) {
    // Only a single digit is padded; "12", "-5" and an empty text come back unchanged.
    if (digits.size() != 1) {
        return digits;
    }
    switch (pad) {
        case Pad::BlankFront: return u" " + digits;
        case Pad::ZeroFront: return u"0" + digits;
        case Pad::BlankAfter: return digits + u" ";
        case Pad::None: break;
    }
    return digits;
}

std::u16string Num(int v, Pad pad) { return Padded(IntToText(v), pad); }

std::u16string Year4(int year) {
    std::u16string digits = IntToText(year);
    // Year 5 becomes "0005". A negative year is left alone because the zeros would land in front
    // of its minus sign.
    if (year >= 0 && digits.size() < 4) {
        digits.insert(0, 4 - digits.size(), u'0');
    }
    return digits;
}

// "yyyy/m/d" with a blank in front of a one-digit month or day.
std::u16string DateBlankPadded(const DateTime& t) {
    return Year4(t.year) + u"/" + Num(t.month, Pad::BlankFront) + u"/" + Num(t.day, Pad::BlankFront);
}

// "yyyy/mm/dd".
std::u16string DateTwoDigit(const DateTime& t) {
    return Year4(t.year) + u"/" + Num(t.month, Pad::ZeroFront) + u"/" + Num(t.day, Pad::ZeroFront);
}

// " hh:nn:ss".
std::u16string TimeTwoDigit(const DateTime& t) {
    return u" " + Num(t.hour, Pad::ZeroFront) + u":" + Num(t.minute, Pad::ZeroFront) + u":" +
           Num(t.second, Pad::ZeroFront);
}

// The remainder of a negative number is negative in C++, so 7 is added before the second
// remainder: -1 gives 6, Saturday. The result is always 0 to 6 and can index the name tables
// without a check.
int WeekdayOf(const DateTime& t) { return ((t.dayOfWeek % 7) + 7) % 7; }

std::u16string WeekdayName(const DateTime& t) {
    static constexpr std::array<std::u16string_view, 7> kNames{u"日", u"月", u"火", u"水", u"木", u"金", u"土"};
    return std::u16string(kNames[static_cast<std::size_t>(WeekdayOf(t))]);
}

std::u16string WeekdayLatin(const DateTime& t) {
    static constexpr std::array<std::u16string_view, 7> kNames{u"SUN", u"MON", u"TUE", u"WED", u"THU", u"FRI", u"SAT"};
    return std::u16string(kNames[static_cast<std::size_t>(WeekdayOf(t))]);
}

std::u16string MonthLatin(const DateTime& t) {
    static constexpr std::array<std::u16string_view, 12> kNames{u"JAN", u"FEB", u"MAR", u"APR", u"MAY", u"JUN",
                                                                u"JUL", u"AUG", u"SEP", u"OCT", u"NOV", u"DEC"};
    // A month outside 1..12 gives an empty text instead of reading beyond the table.
    if (t.month < 1 || t.month > 12) {
        return {};
    }
    return std::u16string(kNames[static_cast<std::size_t>(t.month - 1)]);
}

// The first year of an era is written "元" and never padded.
std::u16string EraYearText(const EraText& era, Pad pad) {
    if (era.eraYear == u"1") {
        return u"元";
    }
    return Padded(era.eraYear, pad);
}

// "令和6年 5月 1日": era and year, then month and day blank-padded.
std::u16string JapaneseDate(const DateTime& t) {
    const EraText era = EraOf(t.year, t.month, t.day);
    return era.eraName + EraYearText(era, Pad::None) + u"年" + Num(t.month, Pad::BlankFront) + u"月" +
           Num(t.day, Pad::BlankFront) + u"日";
}

// The codes mix half-width and full-width letters and are compared exactly, so each accepted
// mixture has its own entry. "GＧ", "GＧＥ" and "GＧＥＥ" are absent on purpose of meaning: they also
// write the era name, and PrefixedCode handles them itself.
bool IsEraYearCode(std::u16string_view code) {
    static constexpr std::u16string_view kCodes[] = {
        u"E", u"G", u"GＧE", u"GGＥ", u"GGE", u"GＧＥE", u"GＧEＥ", u"GＧEE", u"GGＥＥ", u"GGＥE", u"GGEＥ", u"GGEE",
    };
    for (std::u16string_view c : kCodes) {
        if (code == c) {
            return true;
        }
    }
    return false;
}

// ---- file and scale codes ----

// The file name without its extension.
std::u16string BareFileName(const TTextCodeEnv& env) { return ChangeExtOf(FileNameOf(env.ZumenFile), u""); }

// The k-th folder above the file; the first component of the path when the
// path is not that deep.
std::u16string FolderOf(const std::u16string& path, int k) {
    std::vector<std::u16string> parts;
    const int last = SplitPath(path, parts, 80);
    // With last = 3, k = 1 takes part 2, while k = 5 would give -2 and is held at part 0.
    const int index = last - k < 0 ? 0 : last - k;
    return parts[static_cast<std::size_t>(index)];
}

// The scale and its divisor as the codes use them. A value of 0 counts as 1
// so that no code divides by zero; the host never hands over such a scale,
// but an edited file can.
double Usable(double v) { return v == 0.0 ? 1.0 : v; }

// "1/100" for a reduction, "2.5/1" for an enlargement; ratio only "100", "2.5".
std::u16string ScaleText(double s, double enlargement, bool ratio) {
    if (s >= 1) {
        return (ratio ? u"1/" : u"") + FloatToText(s);
    }
    // Rounds to one decimal, halves upwards: s = 0.4 comes with 2.5 and stays 2.5, s = 0.3 comes
    // with 3.33... and gives trunc(33.8) / 10 = 3.3. The reduction branch above does no such
    // rounding.
    const double rounded = std::trunc(enlargement * 10 + 0.5) / 10;
    return FloatToText(rounded) + (ratio ? u"/1" : u"");
}

// PrefixedCode asks here last and only for "%", so a code that all prefixes share wins over one
// listed here. Case matters: "SS" and "SP" write the ratio, "ss" and "sp" the bare number, and the
// "P" pair divides the scale by CodeScaleDiv first.
std::optional<std::u16string> PercentOnlyCode(std::u16string_view code, const TTextCodeEnv& env) {
    const double scale = Usable(env.CodeScale);
    const double div = Usable(env.CodeScaleDiv);
    if (code == u"mm") return env.M1Text + u"　" + env.M2Text;
    if (code == u"m1") return env.M1Text;
    if (code == u"m2") return env.M2Text;
    if (code == u"SS") return ScaleText(scale, 1 / scale, true);
    if (code == u"ss") return ScaleText(scale, 1 / scale, false);
    if (code == u"SP") return ScaleText(scale / div, 1 / scale * div, true);
    if (code == u"sp") return ScaleText(scale / div, 1 / scale * div, false);
    if (code.size() == 2 && code[0] == u'f') {
        const char16_t k = code[1];
        // The second character is a length in one digit: "f7" takes 7, "fa" 10 and "ff" 15.
        // Anything else, "f0" included, gives 0 and is no code.
        const int count = k >= u'1' && k <= u'9' ? k - u'0' : k >= u'a' && k <= u'f' ? k - u'a' + 10 : 0;
        if (count > 0) {
            return TextMid(BareFileName(env), 0, count);
        }
    }
    return std::nullopt;
}

// A code of one of the five prefixes; none when the text is no such code.
std::optional<std::u16string> PrefixedCode(char16_t p, std::u16string_view code, const TTextCodeEnv& env,
                                           const DateTime& now) {
    // "_" and "=" read the date of the file, the other prefixes the current time; every date and
    // time code below works on the t chosen here.
    const bool ofFile = p == u'_' || p == u'=';
    const DateTime& t = ofFile ? env.FileDate : now;
    const Pad pad = NumberPad(p);

    if (code == u"F") {
        if (ofFile) {
            return (p == u'_' ? DateBlankPadded(t) : DateTwoDigit(t)) + TimeTwoDigit(t);
        }
        return env.ZumenFile;
    }
    // The file-date prefixes have no folder codes, so "_F1" runs through all the tests below and
    // ends as no code.
    if (!ofFile && code.size() == 2 && code[0] == u'F' && code[1] >= u'1' && code[1] <= u'9') {
        return FolderOf(env.ZumenFile, code[1] - u'0');
    }
    if (code == u"f") {
        if (ofFile) {
            return p == u'_' ? DateBlankPadded(t) : DateTwoDigit(t);
        }
        return p == u'%' ? FileNameOf(env.ZumenFile) : BareFileName(env);
    }
    if (code == u"j") return DateBlankPadded(t);
    if (code == u"J") return JapaneseDate(t);
    // For 2005, "$y" gives "5", "&y" gives " 5" and "%y" gives "05".
    if (code == u"y") return Num(t.year % 100, pad);

    const EraText era = EraOf(t.year, t.month, t.day);
    // Unlike the codes after it, this one does not go through EraYearText, so a year "1" stays a
    // digit and is padded like the others.
    if (code == u"Y") return Padded(era.eraYear0, EraYearPad(p));
    if (IsEraYearCode(code)) return EraYearText(era, EraYearPad(p));
    if (code == u"GＧ") return era.eraName;
    if (code == u"GＧＥ") return era.eraName + EraYearText(era, EraYearPad(p));
    if (code == u"GＧＥＥ") return era.eraName + EraYearText(era, EraYearPad(p)) + u"年";

    if (code == u"m") return Num(t.month, pad);
    if (code == u"d") return Num(t.day, pad);
    if (code == u"H") return Num(t.hour, pad);
    if (code == u"M") return Num(t.minute, pad);
    if (code == u"S") return Num(t.second, pad);
    // The twelve-hour clock of the host's "h AM/PM", with 12 written 0.
    if (code == u"h") return Num(t.hour % 12, pad);
    if (code == u"w" || code == u"W") return WeekdayName(t);
    if (code == u"wa") return WeekdayLatin(t);
    if (code == u"ma") return MonthLatin(t);
    if (code == u"n") return std::u16string(t.hour < 12 ? u"AM" : u"PM");
    if (code == u"N") return std::u16string(t.hour < 12 ? u"前" : u"後");
    if (code == u"T") return env.TCodeText;
    if (p == u'%') return PercentOnlyCode(code, env);
    return std::nullopt;
}

// "&fs" and a number k: the file name without extension for 1..99999, its
// k-th word for 1..9; any other k leaves the text as it is.
std::u16string FileWordCode(std::u16string_view text, const TTextCodeEnv& env) {
    const int k = TextToInt(text.substr(3));
    if (k < 1 || k > 99999) {
        return std::u16string(text);
    }
    const std::u16string name = BareFileName(env);
    return k <= 9 ? NthWord(name, k) : name;
}

// The key is the whole text with its "%%", and the first match wins. The search stops at CodeListN
// or at the real end of the list, whichever comes first, and a negative CodeListN means no
// entries. A text without an entry comes back as it is, yet ExpandTextCode still reports it as
// expanded.
std::u16string CodeListValue(std::u16string_view text, const TTextCodeEnv& env) {
    const std::size_t valid = env.CodeListN < 0 ? 0 : static_cast<std::size_t>(env.CodeListN);
    for (std::size_t i = 0; i < valid && i < env.CodeList.size(); ++i) {
        if (env.CodeList[i].s1 == text) {
            return env.CodeList[i].s2;
        }
    }
    return std::u16string(text);
}

bool IsJCode(std::u16string_view head) {
    static constexpr std::u16string_view kCodes[] = {u"$J", u"$j", u"&J", u"&j", u"%J",
                                                     u"%j", u"=J", u"=j", u"_J", u"_j"};
    for (std::u16string_view c : kCodes) {
        if (head == c) {
            return true;
        }
    }
    return false;
}

}  // namespace

// One pass over the text keeps a tally of the marks seen so far, and an ordinary character clears
// it, so marks in the middle of a text have no effect. The marks are then cut off by count, and
// their room goes into the spacing or a caret's digit shrinks the width.
TextCells TrailingMarks(std::u16string_view text, double W, double sp) {
    const int n = HankakuWidth(text);
    double gaps = 0.0;
    bool endDot = false;
    int dots = 0;
    int caret = 0;
    bool waiting = false;
    for (std::size_t i = 0; i < text.size();) {
        const std::u16string_view c = CharAt(text, i);
        i += c.size();
        const bool last = i == text.size();
        if (!last) {
            // gaps sums the spacing of the text with its marks still on, half of sp after a
            // half-width character.
            gaps += IsHankaku(c) ? sp / 2 : sp;
        }
        if (c == u"･" && last) {
            endDot = true;
            waiting = false;
        } else if (c == u"・") {
            ++dots;
            waiting = false;
        } else if (c == u"^") {
            caret = 0;
            waiting = true;
        } else if (waiting && c.size() == 1 && c[0] >= u'1' && c[0] <= u'9') {
            caret = c[0] - u'0';
            waiting = false;
        } else {
            endDot = false;
            dots = 0;
            caret = 0;
            waiting = false;
        }
    }

    TextCells out{std::u16string(text), W, sp};
    if (endDot) {
        DropLastChars(out.text, 1);
        if (const int units = CellsBeforeLast(out.text); units > 0) {
            // Keeps the overall length: the mark's half cell and all the old gaps are shared among
            // the gaps that remain. A half-width character counts one unit but gets half of sp,
            // hence the factor 2. For "AB･" with W = 10 and sp = 2, gaps is 2 and one unit
            // remains, so sp = (5 + 2) / 1 * 2 = 14; "AB" then spans 5 + 7 + 5 = 17, as the three
            // characters did.
            out.sp = (W / 2 + gaps) / units * 2;
            // Full-width dots may stand before this mark, and the step below must then share out
            // its half cell as well.
            gaps += W / 2;
        }
    }
    if (dots > 0) {
        DropLastChars(out.text, dots);
        if (const int units = CellsBeforeLast(out.text); units > 0) {
            out.sp = (dots * W + gaps) / units * 2;
        }
    }
    if (caret > 0) {
        DropLastChars(out.text, 2);
        // n is the width of the text with its marks. With n = 10 and a caret digit of 2, W and sp
        // shrink to 0.8 of their values; when fewer than 2 would remain, the mark is still removed
        // but nothing shrinks.
        if (n - caret >= 2) {
            const double r = static_cast<double>(n - caret) / n;
            out.W *= r;
            out.sp *= r;
        }
    }
    return out;
}

// When expanded is false, the text is the caller's own and spread is 0, because a text whose tail
// was cut off here always expands as a date.
TextCodeResult ExpandTextCode(std::u16string_view text, const TTextCodeEnv& env, const DateTime& now) {
    TextCodeResult result{std::u16string(text), true, 0};
    // "$J3" becomes "$J" with spread 3. "$J12" loses its tail too but gets spread 0, since only 1
    // to 9 count; a text of more than 8 units is not cut and so matches no date code.
    if (text.size() >= 3 && text.size() <= 8 && IsJCode(text.substr(0, 2))) {
        const int spread = TextToInt(text.substr(2));
        result.spread = spread >= 1 && spread <= 9 ? spread : 0;
        result.text = text.substr(0, 2);
    }
    // A view into result.text, so it is taken after the cut above. Each helper returns a new
    // string before result.text is overwritten, and t must not be used after that.
    const std::u16string_view t = result.text;
    if (t.starts_with(u"&fs")) {
        result.text = FileWordCode(t, env);
    } else if (t.starts_with(u"%%")) {
        // The length test further down also guards t[0] against an empty text.
        result.text = CodeListValue(t, env);
    } else if (t.size() < 2 || std::u16string_view(u"$&%_=").find(t[0]) == std::u16string_view::npos) {
        result.expanded = false;
    } else if (std::optional<std::u16string> value = PrefixedCode(t[0], t.substr(1), env, now)) {
        result.text = std::move(*value);
    } else {
        result.expanded = false;
    }
    return result;
}

double SpreadSpacing(std::u16string_view t, double W, double sp, int spread) {
    const int units = GapUnits(t);
    // A text without gaps has nothing to widen, and dividing by its 0 units must be avoided.
    if (units == 0) {
        return sp;
    }
    // Adds spread half-width cells, each with its own gap, to the existing gaps and turns the sum
    // back into a full-width spacing. With 4 units, a TextSpan of 4, W = 10, sp = 2 and spread = 3
    // this is (4 + 18) * 2 / 4 = 11; spread 0 gives 2 again.
    return (TextSpan(t, 0, sp) + spread * (W + sp) / 2) * 2 / units;
}

}  // namespace tolva

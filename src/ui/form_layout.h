#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace tolva {

// The window as it was designed, for both shells. Sizes are pixels of a
// 96-DPI screen: the layout does not follow the screen's text size, only its
// DPI, by which the native window multiplies every size (Qt scales by
// itself), so that the window looks the same on any screen, only sharper.

inline constexpr std::u16string_view kFormCaption = u"Tolva－隙間探し";
// Tahoma with an em 13 pixels high; it has no kana or kanji, which the
// platform's font linking borrows from a Japanese face.
inline constexpr std::u16string_view kFormFontFace = u"Tahoma";
inline constexpr int kFormFontPixels = 13;

// Colours 0x00BBGGRR.
inline constexpr std::uint32_t kMoneyGreen = 0xC0DCC0;     // the window and the two outer panels
inline constexpr std::uint32_t kSettingsColor = 0xFFFFFF;  // Panel5
inline constexpr std::uint32_t kMemoColor = 0xF4EBBB;      // Memo1

// Docked extents.
inline constexpr int kButtonRowHeight = 41;  // Panel2, at the bottom of the window
inline constexpr int kStatusHeight = 16;     // LabelM and LabelN, at the bottom of their panels
inline constexpr int kColumnWidth = 218;     // Panel3, the right-hand column
inline constexpr int kPanel4Height = 268;    // Panel4, at the top of Panel3, until the settings say
inline constexpr int kSplitterHeight = 3;    // Splitter1, below Panel4
inline constexpr int kSettingsHeight = 180;  // Panel5, at the top of Panel4

// What the user may type into a limit edit; a longer text put in by the
// program stays whole.
inline constexpr int kLimitEditChars = 16;

enum class ControlKind { Button, Label, Edit, CheckBox };

// A control placed by pixels in its panel.
struct ControlPlace {
    std::string_view name;
    ControlKind kind;
    int x, y, width, height;
    std::u16string_view caption;
};

// The buttons of Panel2. Button2 is never shown.
inline constexpr std::array<ControlPlace, 2> kButtonRow = {{
    {"Button1", ControlKind::Button, 4, 4, 85, 35, u"ＯＫ (&Y)"},
    {"Button2", ControlKind::Button, 100, 4, 130, 35, u"キャンセル (&N)"},
}};

// OK in the closing run when the search's result cannot go back to the
// host: it says that it will only save the settings, and is wide enough
// to say so (the cancel button beside it is never shown).
inline constexpr ControlPlace kButton1SavesOnly = {"Button1", ControlKind::Button,           4, 4, 190,
                                                   35,        u"ＯＫ（設定の保存だけ） (&Y)"};

// The controls of Panel5, the search settings: those the Tab key reaches
// first, in its order, then the labels.
inline constexpr std::array<ControlPlace, 13> kSettingsArea = {{
    {"Edit1", ControlKind::Edit, 75, 4, 70, 24, u""},
    {"Edit2", ControlKind::Edit, 75, 28, 70, 24, u""},
    {"CheckBox1", ControlKind::CheckBox, 4, 58, 161, 17, u"同一グループレイヤ"},
    {"CheckBox2", ControlKind::CheckBox, 4, 76, 97, 17, u"同一レイヤ"},
    {"CheckBox3", ControlKind::CheckBox, 4, 96, 97, 17, u"同一線色"},
    {"CheckBox4", ControlKind::CheckBox, 4, 116, 97, 17, u"同一線種"},
    {"CheckBoxB", ControlKind::CheckBox, 4, 136, 121, 17, u"マークを付ける"},
    {"CheckBoxO", ControlKind::CheckBox, 4, 156, 161, 17, u"開いた端点だけ"},
    {"Button3", ControlKind::Button, 124, 116, 85, 37, u"検索(&S)"},
    {"Label1", ControlKind::Label, 8, 8, 60, 16, u"最小距離"},
    {"Label2", ControlKind::Label, 8, 32, 60, 16, u"最大距離"},
    {"Label3", ControlKind::Label, 152, 8, 52, 16, u"図寸mm"},
    {"Label4", ControlKind::Label, 152, 32, 52, 16, u"図寸mm"},
}};

// The button that Alt and key press: the one whose caption marks key with
// "&", upper or lower case alike; an empty name when none does. Pressing
// a button by its key clicks it but leaves the focus where it is, so that
// Enter after Alt+S is still the default button's.
constexpr std::string_view ButtonOfMnemonic(char16_t key) {
    const auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; };
    for (const std::span<const ControlPlace> table :
         {std::span<const ControlPlace>(kButtonRow), std::span<const ControlPlace>(kSettingsArea)}) {
        for (const ControlPlace& p : table) {
            const std::size_t amp = p.caption.find(u'&');
            if (p.kind == ControlKind::Button && amp != std::u16string_view::npos && amp + 1 < p.caption.size() &&
                upper(p.caption[amp + 1]) == upper(key)) {
                return p.name;
            }
        }
    }
    return {};
}

// The place of the named control of either table, found while compiling:
// a name that is in neither does not compile.
consteval const ControlPlace& PlaceOf(std::string_view name) {
    for (const ControlPlace& p : kButtonRow) {
        if (p.name == name) return p;
    }
    for (const ControlPlace& p : kSettingsArea) {
        if (p.name == name) return p;
    }
    throw "no such control";
}

}  // namespace tolva

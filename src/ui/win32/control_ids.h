#pragma once

#include <array>
#include <string_view>

namespace tolva {

// The window class of the main window, by which a program that drives the
// window (the window test) finds it.
inline constexpr wchar_t kForm1Class[] = L"TolvaForm1";

// The control number (GetDlgCtrlID) of every control of the main window,
// by the control's name: Win32 controls carry a number where Qt widgets
// carry their name.
struct ControlId {
    std::string_view name;
    int id;
};

inline constexpr std::array<ControlId, 27> kControlIds = {{
    {"Panel1", 1001},    {"Panel2", 1002},    {"Panel3", 1003},    {"Panel4", 1004},    {"Panel5", 1005},
    {"Button1", 1011},   {"Button2", 1012},   {"Button3", 1013},   {"Edit1", 1021},     {"Edit2", 1022},
    {"CheckBox1", 1031}, {"CheckBox2", 1032}, {"CheckBox3", 1033}, {"CheckBox4", 1034}, {"CheckBoxB", 1035},
    {"CheckBoxO", 1036}, {"Label1", 1041},    {"Label2", 1042},    {"Label3", 1043},    {"Label4", 1044},
    {"LabelM", 1051},    {"LabelN", 1052},    {"PaintBox1", 1061}, {"Splitter1", 1062}, {"Memo1", 1063},
    {"ListBox1", 1064},  {"Splitter2", 1065},
}};

// The number of the named control; 0 for a name that is not in the table.
constexpr int IdOf(std::string_view name) {
    for (const ControlId& c : kControlIds) {
        if (c.name == name) return c.id;
    }
    return 0;
}

}  // namespace tolva

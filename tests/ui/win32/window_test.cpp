// Drives tolva.exe as a user would: started in a folder of its own beside a
// handed-over file, it must show the drawing; the limits are typed, the
// search is started with Alt+S, the list must show the report and the gaps;
// Enter in an edit presses OK, which saves the settings; a second run closed
// with the close box saves nothing; in a third, the limits typed, Alt+S and
// Enter search and then close with OK. A place saved off the desktop opens
// inside it; at 144 DPI the layout is the table's grown by 1.5. Then the two
// runs that hand a result back, each started with its switch: OK after a
// search rewrites the handed-over file, the close box leaves it as it was,
// and closing a selection with a block is refused with a message and
// writes nothing; a read-only or changed handed-over file and out of memory
// are said in Japanese with the file left as it was. Runs inside a Wine virtual desktop (or on Windows) and
// exits non-zero with a message for every failed check.

#include "util/windows_api.h"

#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "search/gap_closing.h"
#include "ui/column_layout.h"
#include "ui/form_layout.h"
#include "ui/hand_back_mode.h"
#include "ui/win32/control_ids.h"
#include "ui/win32/wide_text.h"

namespace tolva {
namespace {

int g_failures = 0;

void Check(bool ok, const std::string& what) {
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
    std::fflush(stdout);
    g_failures += ok ? 0 : 1;
}

std::string Utf8(std::u16string_view s) {
    std::string out;
    const std::wstring w = Wide(s);
    const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    out.resize(static_cast<std::size_t>(n));
    WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), out.data(), n, nullptr, nullptr);
    return out;
}

// Polls until done holds or the time is over; every wait is bounded.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Bytes as a C string literal would write them, for a message.
std::string Escaped(std::string_view bytes) {
    std::string out;
    for (const unsigned char c : bytes) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", c);
        out += c >= 0x20 && c < 0x7F ? std::string(1, static_cast<char>(c)) : std::string(hex);
    }
    return out;
}

std::string FileBytes(const std::filesystem::path& p) {
    std::ifstream file(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A run of tolva.exe in the test's folder.
class Run {
public:
    // switches: what follows the program's name on the command line, as the
    // host's .BAT gives it.
    explicit Run(const std::filesystem::path& exe, const std::wstring& switches = {}) {
        STARTUPINFOW si{};
        si.cb = sizeof si;
        std::wstring command = L"\"" + exe.wstring() + L"\"" + (switches.empty() ? L"" : L" " + switches);
        const std::wstring folder = exe.parent_path().wstring();
        m_started = CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                                   &si, &m_process) != FALSE;
        if (!m_started) {
            return;
        }
        // The first start of a Wine prefix may take a while.
        WaitFor([this] { return (m_form = FindForm()) != nullptr; }, std::chrono::seconds(90));
    }
    ~Run() {
        if (m_started) {
            if (WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT) {
                TerminateProcess(m_process.hProcess, 1);
            }
            CloseHandle(m_process.hProcess);
            CloseHandle(m_process.hThread);
        }
    }

    HWND Form() const { return m_form; }
    bool Ended(std::chrono::milliseconds limit = std::chrono::seconds(20)) const {
        return m_started && WaitForSingleObject(m_process.hProcess, static_cast<DWORD>(limit.count())) == WAIT_OBJECT_0;
    }

    // The control with the given name, anywhere in the window.
    HWND Control(std::string_view name) const {
        struct Search {
            int id;
            HWND found;
        } search{IdOf(name), nullptr};
        EnumChildWindows(
            m_form,
            [](HWND hwnd, LPARAM p) -> BOOL {
                auto* s = reinterpret_cast<Search*>(p);
                if (GetDlgCtrlID(hwnd) == s->id) {
                    s->found = hwnd;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    // The text of a row of the result list, read from the other process's
    // memory, where the list writes it.
    std::u16string ListRow(int row) const {
        const HWND list = Control("ListBox1");
        constexpr int kChars = 512;
        const SIZE_T bytes = sizeof(LVITEMW) + kChars * sizeof(wchar_t);
        void* remote = VirtualAllocEx(m_process.hProcess, nullptr, bytes, MEM_COMMIT, PAGE_READWRITE);
        if (remote == nullptr) {
            return u"(no memory)";
        }
        LVITEMW item{};
        item.iSubItem = 0;
        item.cchTextMax = kChars;
        item.pszText = reinterpret_cast<LPWSTR>(static_cast<char*>(remote) + sizeof(LVITEMW));
        WriteProcessMemory(m_process.hProcess, remote, &item, sizeof item, nullptr);
        const auto n = SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(remote));
        std::wstring text(static_cast<std::size_t>(n), L'\0');
        ReadProcessMemory(m_process.hProcess, item.pszText, text.data(), text.size() * sizeof(wchar_t), nullptr);
        VirtualFreeEx(m_process.hProcess, remote, 0, MEM_RELEASE);
        return std::u16string(text.begin(), text.end());
    }

    int ListRows() const { return static_cast<int>(SendMessageW(Control("ListBox1"), LVM_GETITEMCOUNT, 0, 0)); }

    // A message box of the run's process: the system's dialog class, shown.
    HWND MessageBox() const { return FindWindowOfClass(L"#32770"); }

private:
    HWND FindForm() const { return FindWindowOfClass(kForm1Class); }
    // A visible top-level window of the run's process with the given class.
    HWND FindWindowOfClass(const wchar_t* className) const {
        struct Search {
            DWORD pid;
            const wchar_t* className;
            HWND found;
        } search{m_process.dwProcessId, className, nullptr};
        EnumWindows(
            [](HWND hwnd, LPARAM p) -> BOOL {
                auto* s = reinterpret_cast<Search*>(p);
                DWORD pid = 0;
                GetWindowThreadProcessId(hwnd, &pid);
                wchar_t name[64] = {};
                GetClassNameW(hwnd, name, 64);
                if (pid == s->pid && std::wstring(name) == s->className && IsWindowVisible(hwnd)) {
                    s->found = hwnd;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    PROCESS_INFORMATION m_process{};
    bool m_started = false;
    HWND m_form = nullptr;
};

// Input as the user gives it: through the system's input queue, to the
// window in front.
void Key(WORD vk, bool up) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &in, sizeof in);
}

void Press(WORD vk) {
    Key(vk, false);
    Key(vk, true);
}

void Chord(WORD modifier, WORD vk) {
    Key(modifier, false);
    Press(vk);
    Key(modifier, true);
}

void Type(std::string_view text) {
    for (const char c : text) {
        const SHORT scan = VkKeyScanW(static_cast<wchar_t>(c));
        const bool shift = (scan & 0x100) != 0;
        if (shift) Key(VK_SHIFT, false);
        Press(static_cast<WORD>(scan & 0xFF));
        if (shift) Key(VK_SHIFT, true);
    }
}

// A left button event at a screen point. Every event carries the point, so
// that a press cannot land where the cursor was before it moved; each one
// waits until the system has the cursor there.
void MouseAt(POINT screen, DWORD button) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = MulDiv(screen.x, 65536, GetSystemMetrics(SM_CXSCREEN)) + 1;
    in.mi.dy = MulDiv(screen.y, 65536, GetSystemMetrics(SM_CYSCREEN)) + 1;
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | button;
    SendInput(1, &in, sizeof in);
    WaitFor(
        [&] {
            POINT p{};
            GetCursorPos(&p);
            return p.x == screen.x && p.y == screen.y;
        },
        std::chrono::seconds(5));
}

void Click(POINT screen) {
    MouseAt(screen, 0);
    MouseAt(screen, MOUSEEVENTF_LEFTDOWN);
    MouseAt(screen, MOUSEEVENTF_LEFTUP);
}

void Drag(POINT from, POINT to) {
    MouseAt(from, 0);
    MouseAt(from, MOUSEEVENTF_LEFTDOWN);
    MouseAt({(from.x + to.x) / 2, (from.y + to.y) / 2}, 0);
    MouseAt(to, 0);
    MouseAt(to, MOUSEEVENTF_LEFTUP);
}

POINT CentreOf(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The control that has the focus in the thread of hwnd's window.
HWND FocusOf(HWND hwnd) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetWindowThreadProcessId(hwnd, nullptr), &info) ? info.hwndFocus : nullptr;
}

// Replaces an edit's whole text by typing: End, then Shift+Home selects it
// (Wine's edit does not select all on Ctrl+A).
void TypeInto(HWND edit, std::string_view text) {
    Click(CentreOf(edit));
    Check(WaitFor([&] { return FocusOf(edit) == edit; }), "the click puts the focus into the edit");
    Press(VK_END);
    Chord(VK_SHIFT, VK_HOME);
    Type(text);
}

std::u16string Text(HWND hwnd) {
    // WM_GETTEXT crosses processes; GetWindowText would not ask the control.
    wchar_t buffer[256] = {};
    SendMessageW(hwnd, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(buffer));
    return std::u16string(buffer, buffer + wcslen(buffer));
}

// The pixels of a window as the screen shows them, 0x00RRGGBB.
std::vector<std::uint32_t> ScreenPixels(HWND hwnd, int& w, int& h) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    w = r.right - r.left;
    h = r.bottom - r.top;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const HBITMAP dib = CreateDIBSection(memory, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (dib != nullptr) {
        const HGDIOBJ old = SelectObject(memory, dib);
        BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
        GdiFlush();
        std::memcpy(pixels.data(), bits, pixels.size() * 4);
        SelectObject(memory, old);
        DeleteObject(dib);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

int CountColour(HWND hwnd, std::uint32_t rgb) {
    int w = 0;
    int h = 0;
    int n = 0;
    for (const std::uint32_t p : ScreenPixels(hwnd, w, h)) {
        n += (p & 0xFFFFFF) == rgb ? 1 : 0;
    }
    return n;
}

// The screen's DPI for the processes started from now on, as Wine keeps it.
void SetLogPixels(DWORD dpi) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) == ERROR_SUCCESS) {
        RegSetValueExW(key, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi);
        RegCloseKey(key);
    }
}

// A rectangle 100 × 50 drawing millimetres, open at two corners by 0.5 and
// 0.3 and closed at the other two.
constexpr char kTempFile[] =
    "hs 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\nlg0\r\nly0\r\nlc2\r\nlt1\r\n"
    "0 0 99.5 0\r\n100 0 100 50\r\n100 50 0 50\r\n0 50.3 0 0\r\n";

// How wide text is in the window's font on a screen of dpi dots per inch:
// Tahoma with a cell of 13 pixels at 96 DPI, as the window makes it.
int ListTextWidth(int dpi, std::u16string_view text) {
    const std::wstring face = Wide(kFormFontFace);
    const HFONT font = CreateFontW(MulDiv(kFormFontPixels, dpi, 96), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                   DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                   DEFAULT_PITCH | FF_DONTCARE, face.c_str());
    const HDC dc = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    const std::wstring wide = Wide(text);
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    return static_cast<int>(size.cx);
}

int Width(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r.right - r.left;
}

int Height(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r.bottom - r.top;
}

// The controls of the layout table where it puts them, its pixels grown by
// dpi / 96, with their captions, and the docked panels likewise.
void CheckPlaces(const Run& run, int dpi) {
    const auto scaled = [dpi](int pixels) { return MulDiv(pixels, dpi, 96); };
    const std::string at = " at " + std::to_string(dpi) + " DPI";
    const auto placeOk = [&](const ControlPlace& p) {
        const HWND c = run.Control(p.name);
        RECT r{};
        GetWindowRect(c, &r);
        MapWindowPoints(HWND_DESKTOP, GetParent(c), reinterpret_cast<POINT*>(&r), 2);
        return c != nullptr && r.left == scaled(p.x) && r.top == scaled(p.y) && r.right - r.left == scaled(p.width) &&
               r.bottom - r.top == scaled(p.height) && (p.kind == ControlKind::Edit || Text(c) == p.caption);
    };
    for (const ControlPlace& p : kSettingsArea) {
        Check(placeOk(p), std::string(p.name) + " at its place with its caption" + at);
    }
    for (const ControlPlace& p : kButtonRow) {
        Check(placeOk(p), std::string(p.name) + " at its place with its caption" + at);
    }
    RECT column{};
    GetWindowRect(run.Control("Panel3"), &column);
    RECT bar{};
    GetWindowRect(run.Control("Splitter2"), &bar);
    // The column as wide as the closing run's longest line needs, measured
    // in the window's own font, the bar beside it.
    Check(column.right - column.left >= ListTextWidth(dpi, kWidestGapSample) + scaled(kListChrome) - 1 &&
              bar.right == column.left && bar.right - bar.left == scaled(kColumnSplitterWidth),
          "the column is wide enough for the longest gap line, the bar beside it" + at + ": " +
              std::to_string(column.right - column.left));
    Check(Height(run.Control("Panel4")) == scaled(440) && Height(run.Control("Panel5")) == scaled(kSettingsHeight) &&
              Height(run.Control("Panel2")) == scaled(kButtonRowHeight) &&
              Height(run.Control("LabelM")) == scaled(kStatusHeight) &&
              Height(run.Control("Splitter1")) == scaled(kSplitterHeight),
          "the column, the panels, the status line and the splitter" + at);
}

void CheckLayout(const Run& run) {
    Check(Text(run.Form()) == kFormCaption, "the caption is " + Utf8(kFormCaption));
    CheckPlaces(run, 96);
    Check(!IsWindowVisible(run.Control("Button2")), "the cancel button is hidden");
    Check(SendMessageW(run.Control("Edit1"), EM_GETLIMITTEXT, 0, 0) == kLimitEditChars, "typing stops at 16");
    std::vector<std::string_view> order;
    HWND c = run.Control("Edit1");
    for (int i = 0; i < 12 && c != nullptr; ++i) {
        for (const ControlId& id : kControlIds) {
            if (id.id == GetDlgCtrlID(c)) order.push_back(id.name);
        }
        c = GetNextDlgTabItem(run.Form(), c, FALSE);
        if (c == run.Control("Edit1")) break;
    }
    Check(order == std::vector<std::string_view>{"Edit1", "Edit2", "CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4",
                                                 "CheckBoxB", "CheckBoxO", "Button3", "ListBox1", "Button1"},
          "Tab walks the settings, the list, OK");
}

void ClickCloseBox(HWND form) {
    TITLEBARINFO bar{};
    bar.cbSize = sizeof bar;
    GetTitleBarInfo(form, &bar);
    const int button = GetSystemMetrics(SM_CXSIZE);
    Click({bar.rcTitleBar.right - button / 2, (bar.rcTitleBar.top + bar.rcTitleBar.bottom) / 2});
}

// Types the limits 0.1 and 1 and searches with Alt+S; true once the list
// shows `rows` rows (at least that many with atLeast).
bool TypeLimitsAndSearch(const Run& run, int rows, bool atLeast = false) {
    Check(WaitFor([&] { return CountColour(run.Control("PaintBox1"), 0x00FFFF) > 100; }),
          "the preview shows the drawing");
    SetForegroundWindow(run.Form());
    TypeInto(run.Control("Edit1"), "0.1");
    TypeInto(run.Control("Edit2"), "1");
    Check(WaitFor([&] { return Text(run.Control("Edit1")) == u"0.1" && Text(run.Control("Edit2")) == u"1"; }),
          "the limits are typed");
    Chord(VK_MENU, 'S');
    return WaitFor([&] { return atLeast ? run.ListRows() >= rows : run.ListRows() == rows; });
}

bool EndsWith(std::u16string_view text, std::u16string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// The two runs that hand a result back, each started with its switch as its
// .BAT starts it: search and OK rewrites the handed-over file; search and the
// close box leaves it byte for byte; with a block in the selection, closing
// is refused with a message and writes nothing, where marking writes.
void CheckHandBack(const std::filesystem::path& exe, const std::filesystem::path& folder) {
    const std::filesystem::path temp = folder / L"JWC_TEMP.TXT";
    const std::filesystem::path dat = folder / L"tolva.dat";
    const std::string withBlock = std::string(kTempFile) + "BL 20 20 \"door\r\n";
    enum class End { Ok, CloseBox, OkWithBlock };
    struct Mode {
        HandBackMode mode;
        const wchar_t* switches;
    };
    for (const Mode& m :
         {Mode{HandBackMode::MarkGaps, L"--mark-gaps"}, Mode{HandBackMode::CloseGaps, L"--close-gaps"}}) {
        const bool closing = m.mode == HandBackMode::CloseGaps;
        const std::string mode = closing ? "closing: " : "marking: ";
        for (const End end : {End::Ok, End::CloseBox, End::OkWithBlock}) {
            const std::string original = end == End::OkWithBlock ? withBlock : std::string(kTempFile);
            std::ofstream(temp, std::ios::binary | std::ios::trunc) << original;
            const std::string datBefore = FileBytes(dat);
            Run run(exe, m.switches);
            Check(run.Form() != nullptr, mode + "the window opens");
            if (run.Form() == nullptr) return;
            Check(Text(run.Form()) == FormCaptionOf(m.mode), mode + "the caption is " + Utf8(FormCaptionOf(m.mode)));
            // Closing adds a line that counts the gaps it closes and leaves open.
            const bool refused = closing && end == End::OkWithBlock;
            Check(TypeLimitsAndSearch(run, closing ? 5 : 4, refused),
                  mode + "Alt+S searches: the report and two gap lines");
            if (refused) {
                // Said right after the search, and on OK itself.
                Check(run.ListRow(3) == u"\u3000ＯＫでは隙間を閉じません（設定の保存だけです）：" &&
                          run.ListRow(4).find(u"ブロック") != std::u16string::npos,
                      "the report says at once that OK will not close the gaps, and why: " + Utf8(run.ListRow(3)) +
                          " / " + Utf8(run.ListRow(4)));
                const HWND ok = run.Control("Button1");
                Check(Text(ok) == kButton1SavesOnly.caption && Width(ok) == kButton1SavesOnly.width,
                      "OK says it will only save the settings: " + Utf8(Text(ok)));
            } else if (closing) {
                const std::u16string closed = u" " + GapFateText(GapFate::Closed);
                Check(run.ListRow(2) == u"\u3000閉じる：2\u3000開いたまま：0",
                      "the report counts what closes and what stays open: " + Utf8(run.ListRow(2)));
                Check(EndsWith(run.ListRow(3), closed) && EndsWith(run.ListRow(4), closed),
                      "each gap line says that it closes: " + Utf8(run.ListRow(3)) + " / " + Utf8(run.ListRow(4)));
            } else {
                Check(EndsWith(run.ListRow(2), u"隙間 0.5"), "a plain gap line: " + Utf8(run.ListRow(2)));
            }
            if (end == End::CloseBox) {
                ClickCloseBox(run.Form());
                Check(run.Ended(), mode + "the close box closes the window");
                Check(FileBytes(temp) == original, mode + "the close box leaves the handed-over file as it was");
                Check(FileBytes(dat) == datBefore, mode + "the close box saves nothing");
                continue;
            }
            Click(CentreOf(run.Control("Button1")));
            if (end == End::OkWithBlock && closing) {
                HWND box = nullptr;
                Check(WaitFor([&] { return (box = run.MessageBox()) != nullptr; }), mode + "OK shows a message");
                const std::u16string message = box != nullptr ? Text(GetDlgItem(box, 0xFFFF)) : u"";
                Check(!message.empty(), mode + "the message says why: " + Utf8(message));
                bool sentences = true;
                for (std::size_t at = message.find(u'\n'); at != std::u16string::npos;
                     at = message.find(u'\n', at + 1)) {
                    sentences = sentences && at > 0 && message[at - 1] == u'。';
                }
                Check(sentences && message.find(u'\n') != std::u16string::npos,
                      mode + "its lines break between sentences");
                if (box != nullptr) PostMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
            }
            Check(run.Ended(), mode + "OK closes the window");
            const std::string written = FileBytes(temp);
            if (end == End::OkWithBlock && closing) {
                Check(written == original, mode + "a selection with a block is not written back");
            } else {
                Check(written != original, mode + "OK after the search rewrites the handed-over file");
                // Closing erases the selection and draws it again; marking only adds.
                Check((written.rfind("hd\r\n", 0) == 0) == closing,
                      mode + "\"hd\" first exactly when closing: " + Escaped(written.substr(0, 40)));
            }
            const std::string saved = FileBytes(dat);
            Check(std::count(saved.begin(), saved.end(), '\n') == 16, mode + "OK saves the sixteen settings lines");
        }
    }
}

// The text of the run's message box, once it shows, and the box dismissed
// with its OK button; empty when none showed.
std::u16string DismissMessage(const Run& run) {
    HWND box = nullptr;
    if (!WaitFor([&] { return (box = run.MessageBox()) != nullptr; })) return u"";
    const std::u16string message = Text(GetDlgItem(box, 0xFFFF));
    PostMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    WaitFor([&] { return run.MessageBox() == nullptr; });
    return message;
}

// The fault table of the two runs that hand back, each fault said in
// Japanese with the handed-over file left byte for byte as it was: a
// read-only file (its attribute), a file changed after the read, out of
// memory in the search (the window stays, and nothing is written) and in
// the write (the window stays).
void CheckHandBackFaults(const std::filesystem::path& exe, const std::filesystem::path& folder) {
    const std::filesystem::path temp = folder / L"JWC_TEMP.TXT";
    const std::string original = kTempFile;
    for (const wchar_t* switches : {L"--mark-gaps", L"--close-gaps"}) {
        const bool closing = std::wstring(switches) == L"--close-gaps";
        const std::string mode = closing ? "closing: " : "marking: ";
        const int rows = closing ? 5 : 4;
        {
            std::ofstream(temp, std::ios::binary | std::ios::trunc) << original;
            SetFileAttributesW(temp.c_str(), FILE_ATTRIBUTE_READONLY);
            Run run(exe, switches);
            if (run.Form() == nullptr) return;
            Check(TypeLimitsAndSearch(run, rows), mode + "a read-only file: the search");
            Click(CentreOf(run.Control("Button1")));
            const std::u16string message = DismissMessage(run);
            Check(message ==
                      u"JWC_TEMP.TXT に書き込めなかった（書き込みの権限がありません）ため、図面は変更していません。",
                  mode + "a read-only file is refused: " + Utf8(message));
            Check(run.Ended(), mode + "OK closes the window");
            Check(FileBytes(temp) == original && (GetFileAttributesW(temp.c_str()) & FILE_ATTRIBUTE_READONLY) != 0,
                  mode + "the read-only file is as it was");
            SetFileAttributesW(temp.c_str(), FILE_ATTRIBUTE_NORMAL);
        }
        {
            std::ofstream(temp, std::ios::binary | std::ios::trunc) << original;
            Run run(exe, switches);
            if (run.Form() == nullptr) return;
            Check(TypeLimitsAndSearch(run, rows), mode + "a changed file: the search");
            const std::string changed = original + "ci 50 25 10\r\n";
            std::ofstream(temp, std::ios::binary | std::ios::trunc) << changed;
            Click(CentreOf(run.Control("Button1")));
            const std::u16string message = DismissMessage(run);
            Check(message.find(u"変わっていた") != std::u16string::npos,
                  mode + "a file changed after the read is refused: " + Utf8(message));
            Check(run.Ended(), mode + "OK closes the window");
            Check(FileBytes(temp) == changed, mode + "the changed file is left as it is");
        }
        for (const wchar_t* step : {L"search", L"write"}) {
            std::ofstream(temp, std::ios::binary | std::ios::trunc) << original;
            SetEnvironmentVariableW(L"TOLVA_OUT_OF_MEMORY_AT", step);
            Run run(exe, switches);
            SetEnvironmentVariableW(L"TOLVA_OUT_OF_MEMORY_AT", nullptr);
            if (run.Form() == nullptr) return;
            const std::string at =
                mode + "out of memory in the " + Utf8(std::u16string(step, step + wcslen(step))) + ": ";
            std::u16string message;
            if (std::wstring(step) == L"search") {
                Check(WaitFor([&] { return CountColour(run.Control("PaintBox1"), 0x00FFFF) > 100; }),
                      at + "the preview shows the drawing");
                SetForegroundWindow(run.Form());
                TypeInto(run.Control("Edit1"), "0.1");
                TypeInto(run.Control("Edit2"), "1");
                Chord(VK_MENU, 'S');
                message = DismissMessage(run);
                Check(message == u"メモリが足りないため、検索を最後まで行えませんでした。図面は変更していません。",
                      at + "said: " + Utf8(message));
                Check(run.ListRows() == 0, at + "the list is empty");
            } else {
                Check(TypeLimitsAndSearch(run, rows), at + "the search");
                Click(CentreOf(run.Control("Button1")));
                message = DismissMessage(run);
                Check(message == u"メモリが足りないため、図面は変更していません。", at + "said: " + Utf8(message));
            }
            Check(!run.Ended(std::chrono::milliseconds(500)) && IsWindowVisible(run.Form()), at + "the window stays");
            ClickCloseBox(run.Form());
            Check(run.Ended(), at + "the close box closes it");
            Check(FileBytes(temp) == original, at + "the handed-over file is as it was");
        }
    }
    std::ofstream(temp, std::ios::binary | std::ios::trunc) << original;
}

int Main(const std::filesystem::path& tolvaExe) {
    // The window's own pixels, whatever the DPI; and 96 DPI again after a
    // run that stopped half-way.
    SetProcessDPIAware();
    SetLogPixels(96);
    wchar_t tempRoot[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, tempRoot);
    const std::filesystem::path folder =
        std::filesystem::path(tempRoot) / (L"tolva_window_" + std::to_wstring(GetCurrentProcessId()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path exe = folder / L"tolva.exe";
    std::filesystem::copy_file(tolvaExe, exe, std::filesystem::copy_options::overwrite_existing);
    std::ofstream(folder / L"JWC_TEMP.TXT", std::ios::binary) << kTempFile;
    const std::filesystem::path dat = folder / L"tolva.dat";

    {
        Run run(exe);
        Check(run.Form() != nullptr, "the window opens");
        if (run.Form() == nullptr) return 1;
        CheckLayout(run);
        const HWND box = run.Control("PaintBox1");
        // The drawing on white inside the aqua border, once the first paint is done.
        Check(WaitFor([&] { return CountColour(box, 0xFFFFFF) > 1000 && CountColour(box, 0x00FFFF) > 100; }),
              "the preview shows the drawing");
        SetForegroundWindow(run.Form());

        const HWND edit1 = run.Control("Edit1");
        const HWND edit2 = run.Control("Edit2");
        TypeInto(edit1, "12345678901234567890");
        Check(WaitFor([&] { return Text(edit1) == u"1234567890123456"; }), "typing stops at 16 characters");
        TypeInto(edit1, "0.1");
        TypeInto(edit2, "1");
        Check(WaitFor([&] { return Text(edit1) == u"0.1" && Text(edit2) == u"1"; }), "the limits are typed");
        const auto ticked = [&] { return SendMessageW(run.Control("CheckBoxB"), BM_GETCHECK, 0, 0) == BST_CHECKED; };
        Check(ticked(), "without a settings file the marks are ticked");

        Click(CentreOf(run.Control("CheckBoxB")));
        Check(WaitFor([&] { return !ticked(); }), "a click unticks the marks");
        Click(CentreOf(run.Control("CheckBoxB")));
        Check(WaitFor(ticked), "and a second ticks them again");
        Chord(VK_MENU, 'S');
        Check(WaitFor([&] { return run.ListRows() == 4; }), "Alt+S searches: the report and two gap lines");
        Check(ticked() && FocusOf(run.Form()) == run.Control("CheckBoxB"),
              "the marks stay ticked, the focus stays where it was");
        Check(run.ListRow(0) == u"Report:" && run.ListRow(1) == u"\u3000該当数：2",
              "the list shows the report: " + Utf8(run.ListRow(0)) + " / " + Utf8(run.ListRow(1)));
        Check(run.ListRow(2).find(u"隙間 0.5") != std::u16string::npos, "a gap line: " + Utf8(run.ListRow(2)));
        // The drawing's origin cross is red too: the marks add to it.
        int redWithMarks = 0;
        Check(WaitFor([&] { return (redWithMarks = CountColour(box, 0xFF0000)) > 120; }),
              "the marks show in red: " + std::to_string(redWithMarks));
        Click(CentreOf(run.Control("CheckBoxB")));
        Check(WaitFor([&] { return !ticked() && CountColour(box, 0xFF0000) < redWithMarks - 60; }),
              "unticking the marks takes them off the preview at once");
        Click(CentreOf(run.Control("CheckBoxB")));
        Check(WaitFor([&] { return ticked() && CountColour(box, 0xFF0000) >= redWithMarks - 10; }),
              "ticking them puts them back at once");
        Click(CentreOf(run.Control("CheckBoxB")));
        Check(WaitFor([&] { return !ticked(); }), "unticked again");

        int w = 0;
        int h = 0;
        const std::vector<std::uint32_t> before = ScreenPixels(box, w, h);
        // A click on the report line, then the arrow key down to the first gap
        // line, with the cursor over the list, where the keys are the list's.
        RECT list{};
        GetWindowRect(run.Control("ListBox1"), &list);
        Click({list.left + 40, list.top + 6});
        Check(WaitFor([&] { return FocusOf(run.Control("ListBox1")) == run.Control("ListBox1"); }),
              "a click on the list puts the focus there");
        Press(VK_DOWN);
        Press(VK_DOWN);
        Check(WaitFor([&] {
                  return SendMessageW(run.Control("ListBox1"), LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                                      LVNI_FOCUSED) == 2;
              }),
              "the arrow keys move to the first gap line");
        Check(WaitFor([&] { return ScreenPixels(box, w, h) != before; }), "choosing a gap line zooms to it");
        Check(WaitFor([&] { return CountColour(box, 0x0000FF) > 50; }),
              "its close-up shows its mark in blue with the box unticked");
        Click(CentreOf(run.Control("CheckBoxB")));
        Check(WaitFor(ticked), "the marks are ticked again");

        // Maximised as a user does it: once the resizing rests, the preview
        // is drawn anew for its size, its aqua border at the new right edge,
        // not the old picture in a corner. (The window's own rectangle is
        // read: a child's lags behind under Wine while it is laid out anew.)
        const auto previewRight = [&] {
            int fw = 0;
            int fh = 0;
            const std::vector<std::uint32_t> p = ScreenPixels(run.Form(), fw, fh);
            const int y = fh / 3;
            for (int x = fw - 1; x >= 0; --x) {
                if ((p[static_cast<std::size_t>(y) * fw + x] & 0xFFFFFF) == 0x00FFFF) return x;
            }
            return -1;
        };
        const int rightBefore = previewRight();
        RECT before96{};
        GetWindowRect(run.Form(), &before96);
        const int w0 = before96.right - before96.left;
        const int h0 = before96.bottom - before96.top;
        SetWindowPos(run.Form(), nullptr, 0, 0, w0 - 100, h0 - 40, SWP_NOMOVE | SWP_NOZORDER);
        Check(WaitFor([&] { return previewRight() == rightBefore - 100; }),
              "made smaller, the preview is drawn for its new size");
        SetWindowPos(run.Form(), nullptr, 0, 0, w0, h0, SWP_NOMOVE | SWP_NOZORDER);
        Check(WaitFor([&] { return previewRight() == rightBefore; }), "made larger, the preview is drawn for its size");
        // Not below the minimum, which keeps the settings, the list and OK.
        SetWindowPos(run.Form(), nullptr, 0, 0, 50, 50, SWP_NOMOVE | SWP_NOZORDER);
        RECT small{};
        GetWindowRect(run.Form(), &small);
        RECT client{};
        GetClientRect(run.Form(), &client);
        RECT ok{};
        GetWindowRect(run.Control("Button1"), &ok);
        Check(client.right >= kMinClientWidth && client.bottom >= kMinClientHeight && ok.bottom <= small.bottom &&
                  Height(run.Control("ListBox1")) >= kMinListHeight &&
                  Width(run.Control("PaintBox1")) >= kMinPreviewWidth,
              "the window shrinks no further than its minimum: " + std::to_string(client.right) + " x " +
                  std::to_string(client.bottom));
        SetWindowPos(run.Form(), nullptr, 0, 0, before96.right - before96.left, before96.bottom - before96.top,
                     SWP_NOMOVE | SWP_NOZORDER);
        Check(WaitFor([&] { return previewRight() == rightBefore; }), "back to its size, drawn for it again");

        const POINT bar = CentreOf(run.Control("Splitter1"));
        Drag(bar, {bar.x, bar.y + 30});
        Check(WaitFor([&] { return Height(run.Control("Panel4")) == 470; }),
              "dragging the splitter 30 pixels down makes Panel4 470 high");
        const int column = Width(run.Control("Panel3"));
        const POINT columnBar = CentreOf(run.Control("Splitter2"));
        const int previewBefore = previewRight();
        Drag(columnBar, {columnBar.x - 40, columnBar.y});
        Check(WaitFor([&] { return previewRight() == previewBefore - 40; }),
              "the narrower preview is drawn anew for its size: " + std::to_string(previewBefore) + " -> " +
                  std::to_string(previewRight()));
        Check(WaitFor([&] {
                  return Width(run.Control("Panel3")) == column + 40 && Width(run.Control("ListBox1")) == column + 40;
              }),
              "dragging the column's bar 40 pixels left widens the column and the list by 40");

        const RECT placed = [&] {
            RECT r{};
            GetWindowRect(run.Form(), &r);
            return r;
        }();
        Click(CentreOf(edit2));
        Press(VK_RETURN);
        Check(run.Ended(), "Enter in an edit presses OK and the window closes");
        const std::string expected =
            "\xEF\xBB\xBF" + std::to_string(placed.left) + "\r\n" + std::to_string(placed.top) + "\r\n" +
            std::to_string(placed.right - placed.left) + "\r\n" + std::to_string(placed.bottom - placed.top) +
            "\r\n0\r\n10\r\n470\r\n0.1\r\n1\r\n0\r\n0\r\n0\r\n0\r\n1\r\n" + std::to_string(column + 40) + "\r\n1\r\n";
        const std::string saved = FileBytes(dat);
        Check(saved == expected, "OK saves sixteen CRLF lines in UTF-8 with BOM" +
                                     (saved == expected ? std::string() : ": " + Escaped(saved)));
    }
    {
        const std::string before = FileBytes(dat);
        Run run(exe);
        Check(run.Form() != nullptr, "the window opens again");
        if (run.Form() == nullptr) return 1;
        Check(Text(run.Control("Edit1")) == u"0.1", "the saved limits are read on show");
        Check(WaitFor([&] { return CountColour(run.Control("PaintBox1"), 0x00FFFF) > 100; }),
              "the preview shows the drawing again");
        SetForegroundWindow(run.Form());
        TypeInto(run.Control("Edit1"), "7");
        Check(WaitFor([&] { return Text(run.Control("Edit1")) == u"7"; }),
              "a new limit is typed: " + Utf8(Text(run.Control("Edit1"))));
        ClickCloseBox(run.Form());
        Check(run.Ended(), "the close box closes the window");
        Check(FileBytes(dat) == before, "the close box saves nothing");
    }
    {
        Run run(exe);
        Check(run.Form() != nullptr, "the window opens a third time");
        if (run.Form() == nullptr) return 1;
        Check(WaitFor([&] { return CountColour(run.Control("PaintBox1"), 0x00FFFF) > 100; }),
              "the preview shows the drawing a third time");
        SetForegroundWindow(run.Form());
        TypeInto(run.Control("Edit1"), "0.2");
        TypeInto(run.Control("Edit2"), "0.4");
        Check(WaitFor([&] { return Text(run.Control("Edit2")) == u"0.4"; }), "the limits are typed again");
        Chord(VK_MENU, 'S');
        Check(WaitFor([&] { return run.ListRows() == 3; }), "Alt+S searches: the report and the gap of 0.3");
        Check(FocusOf(run.Form()) == run.Control("Edit2"), "after Alt+S the focus is still in the edit");
        Press(VK_RETURN);
        Check(run.Ended(), "then Enter presses OK and the window closes");
        Check(FileBytes(dat).find("\r\n0.2\r\n0.4\r\n") != std::string::npos, "OK saves the limits");
    }
    {
        // The open ends of a square: one line stopped short of its bottom,
        // one pushed through its top.
        std::ofstream(folder / L"JWC_TEMP.TXT", std::ios::binary)
            << "hs 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\nlg0\r\nly0\r\nlc2\r\nlt1\r\n"
               "0 0 100 0\r\n100 0 100 100\r\n100 100 0 100\r\n0 100 0 0\r\n30 0.3 30 100\r\n70 0 70 100.4\r\n";
        Run run(exe);
        Check(run.Form() != nullptr, "the window opens on open ends");
        if (run.Form() == nullptr) return 1;
        Check(SendMessageW(run.Control("CheckBoxO"), BM_GETCHECK, 0, 0) == BST_CHECKED,
              "the open-ends box is ticked as saved");
        Check(TypeLimitsAndSearch(run, 4), "Alt+S searches: the report and two open ends");
        Check(run.ListRow(2).find(u"届かない 0.3") != std::u16string::npos &&
                  run.ListRow(3).find(u"はみ出し 0.4") != std::u16string::npos,
              "the lines say the kinds: " + Utf8(run.ListRow(2)) + " / " + Utf8(run.ListRow(3)));
        Click(CentreOf(run.Control("CheckBoxO")));
        Check(WaitFor([&] { return SendMessageW(run.Control("CheckBoxO"), BM_GETCHECK, 0, 0) == BST_UNCHECKED; }),
              "a click unticks the open-ends box");
        Chord(VK_MENU, 'S');
        Check(WaitFor([&] { return run.ListRows() == 2; }), "unticked, the same drawing has no pair of near ends");
        Press(VK_RETURN);
        Check(run.Ended(), "Enter presses OK");
        const std::string saved = FileBytes(dat);
        Check(saved.size() > 5 && saved.ends_with("\r\n0\r\n"), "OK saves the unticked box in the last line");
        std::ofstream(folder / L"JWC_TEMP.TXT", std::ios::binary) << kTempFile;
    }
    {
        // Saved while the window sat on a monitor that is gone.
        const std::string saved =
            "\xEF\xBB\xBF"
            "5000\r\n4000\r\n480\r\n480\r\n";
        std::ofstream(dat, std::ios::binary) << saved;
        Run run(exe);
        Check(run.Form() != nullptr, "the window opens with a place off the desktop");
        if (run.Form() == nullptr) return 1;
        RECT r{};
        GetWindowRect(run.Form(), &r);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(run.Form(), MONITOR_DEFAULTTONEAREST), &monitor);
        const RECT& work = monitor.rcWork;
        Check(r.left >= work.left && r.top >= work.top && r.right <= work.right && r.bottom <= work.bottom &&
                  r.right - r.left == 480 && r.bottom - r.top == 480,
              "it opens inside the desktop's work area, 480 x 480, at " + std::to_string(r.left) + "," +
                  std::to_string(r.top));
        Check(WaitFor([&] { return CountColour(run.Control("PaintBox1"), 0x00FFFF) > 100; }),
              "and shows the drawing there");
        SetForegroundWindow(run.Form());
        Chord(VK_MENU, VK_F4);
        Check(run.Ended(), "Alt+F4 closes it");
        Check(FileBytes(dat) == saved, "the settings file still holds the saved place");
    }
    {
        // A damaged settings file: a grid of -5, a panel of 100000, a column
        // wider than any screen, a size below the window's minimum.
        const std::string damaged =
            "\xEF\xBB\xBF"
            "60\r\n70\r\n320\r\n320\r\n7\r\n-5\r\n100000\r\n0.1\r\n1\r\n0\r\n0\r\n0\r\n0\r\n1\r\n99999\r\n1\r\n";
        std::ofstream(dat, std::ios::binary | std::ios::trunc) << damaged;
        Run run(exe);
        Check(run.Form() != nullptr, "the window opens with a damaged settings file");
        if (run.Form() == nullptr) return 1;
        RECT client{};
        GetClientRect(run.Form(), &client);
        Check(client.right == kMinClientWidth && client.bottom >= kMinClientHeight,
              "a saved size below the minimum opens at the minimum: " + std::to_string(client.right) + " x " +
                  std::to_string(client.bottom));
        Check(Width(run.Control("PaintBox1")) >= kMinPreviewWidth && Height(run.Control("ListBox1")) >= kMinListHeight,
              "the preview and the list keep their minimum");
        Check(WaitFor([&] { return CountColour(run.Control("PaintBox1"), 0x00FFFF) > 100; }), "and shows the drawing");
        SetForegroundWindow(run.Form());
        Click(CentreOf(run.Control("Edit2")));
        Press(VK_RETURN);
        Check(run.Ended(), "Enter presses OK");
        const std::string saved = FileBytes(dat);
        Check(saved.find("\r\n0\r\n10\r\n440\r\n0.1\r\n") != std::string::npos &&
                  saved.find("\r\n99999\r\n") == std::string::npos,
              "OK writes sane values: " + Escaped(saved));
        std::filesystem::remove(dat);
    }
    {
        // A new process reads the screen's DPI anew.
        SetLogPixels(144);
        std::filesystem::remove(dat);
        Run run(exe);
        Check(run.Form() != nullptr, "the window opens at 144 DPI");
        if (run.Form() != nullptr) {
            CheckPlaces(run, 144);
            RECT r{};
            GetWindowRect(run.Form(), &r);
            // As large as the screen lets a window be, where it is smaller.
            const int w = r.right - r.left;
            const int h = r.bottom - r.top;
            Check((w == 1350 || w >= GetSystemMetrics(SM_CXSCREEN)) && (h == 960 || h >= GetSystemMetrics(SM_CYSCREEN)),
                  "the default window is 1350 x 960 at 144 DPI, or as large as the screen: " + std::to_string(w) +
                      " x " + std::to_string(h));
            SetForegroundWindow(run.Form());
            Chord(VK_MENU, VK_F4);
            Check(run.Ended(), "Alt+F4 closes it");
        }
        SetLogPixels(96);
    }
    CheckHandBack(exe, folder);
    CheckHandBackFaults(exe, folder);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::printf("%d failed\n", g_failures);
    return g_failures == 0 ? 0 : 1;
}

}  // namespace
}  // namespace tolva

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_test TOLVA.EXE\n");
        return 2;
    }
    return tolva::Main(argv[1]);
}

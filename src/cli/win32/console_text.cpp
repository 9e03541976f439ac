/*
 * Puts a converting buffer under std::cout and std::cerr. Bytes come in through overflow and
 * xsputn, gather in m_pending and leave through Flush, either on sync or once 4096 are held. Flush
 * turns the whole UTF-8 sequences into UTF-16 and keeps a cut one for the next round; Write then
 * sends characters to a console or code page bytes elsewhere.
 */
#include "cli/win32/console_text.h"

#include <iostream>

namespace tolva {

namespace {

// Output is held until a flush or this much has come together.
constexpr std::size_t kHeldBytes = 4096;

// Where the last UTF-8 sequence of s is incomplete, the length up to it.
std::size_t WholeSequences(const std::string& s) {
    std::size_t start = s.size();
    // A UTF-8 sequence has at most 4 bytes, so its lead byte is among the last 4; bytes of the
    // form 10xxxxxx are stepped over.
    for (int back = 0; back < 4 && start > 0; ++back) {
        --start;
        const auto c = static_cast<unsigned char>(s[start]);
        if ((c & 0xC0) != 0x80) {
            const std::size_t need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            // For a text ending in E3 81, E3 needs 3 bytes and 2 are there, so both stay behind;
            // with E3 81 82 the full length is returned.
            return s.size() - start >= need ? s.size() : start;
        }
    }
    // No lead byte was found, so nothing is held back: more input could not complete such bytes.
    return s.size();
}

bool WriteBytes(HANDLE handle, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD written = 0;
        // One call may take only part of the bytes, hence the loop; a success with 0 written
        // counts as failure, or the loop might not end.
        if (!WriteFile(handle, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &written, nullptr) ||
            written == 0) {
            return false;
        }
        done += written;
    }
    return true;
}

}  // namespace

ConsoleText::ConsoleText(HANDLE handle, bool json)
    : m_handle(handle), m_console(false), m_codePage(json ? CP_UTF8 : RedirectedCodePage()) {
    DWORD mode = 0;
    // GetConsoleMode fails for a file or a pipe, which is how redirection is told from a console.
    m_console = handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode) != FALSE;
}

UINT ConsoleText::RedirectedCodePage() {
    const UINT console = GetConsoleOutputCP();
    return console != 0 ? console : CP_UTF8;
}

// No put area is set up, so each character put singly arrives here.
ConsoleText::int_type ConsoleText::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) {
        return traits_type::not_eof(c);
    }
    m_pending.push_back(traits_type::to_char_type(c));
    if (m_pending.size() >= kHeldBytes && !Flush()) {
        return traits_type::eof();
    }
    return c;
}

std::streamsize ConsoleText::xsputn(const char* s, std::streamsize n) {
    m_pending.append(s, static_cast<std::size_t>(n));
    if (m_pending.size() >= kHeldBytes && !Flush()) {
        return 0;
    }
    return n;
}

int ConsoleText::sync() { return Flush() ? 0 : -1; }

bool ConsoleText::Flush() {
    const std::size_t whole = WholeSequences(m_pending);
    // Also keeps a length of 0 away from MultiByteToWideChar, which treats it as an error.
    if (whole == 0) {
        return true;
    }
    const int n = MultiByteToWideChar(CP_UTF8, 0, m_pending.data(), static_cast<int>(whole), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, m_pending.data(), static_cast<int>(whole), text.data(), n);
    // Taken out before the write, so text whose write fails is not sent again by a later flush.
    m_pending.erase(0, whole);
    return Write(text);
}

bool ConsoleText::Write(const std::wstring& text) {
    if (m_console) {
        std::size_t done = 0;
        while (done < text.size()) {
            DWORD written = 0;
            if (!WriteConsoleW(m_handle, text.data() + done, static_cast<DWORD>(text.size() - done), &written,
                               nullptr) ||
                written == 0) {
                return false;
            }
            done += written;
        }
        return true;
    }
    std::wstring lines;
    lines.reserve(text.size());
    for (const wchar_t c : text) {
        if (c == L'\n') {
            lines += L'\r';
        }
        lines += c;
    }
    const int n =
        WideCharToMultiByte(m_codePage, 0, lines.data(), static_cast<int>(lines.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(m_codePage, 0, lines.data(), static_cast<int>(lines.size()), bytes.data(), n, nullptr, nullptr);
    return WriteBytes(m_handle, bytes);
}

// Members are initialised in the order they are declared, so both buffers exist before the streams
// are pointed at them.
ConsoleStreams::ConsoleStreams(bool jsonOut)
    : m_out(GetStdHandle(STD_OUTPUT_HANDLE), jsonOut),
      m_err(GetStdHandle(STD_ERROR_HANDLE), false),
      m_oldOut(std::cout.rdbuf(&m_out)),
      m_oldErr(std::cerr.rdbuf(&m_err)) {}

ConsoleStreams::~ConsoleStreams() {
    // The flush has to reach m_out and m_err while they are still attached; the old buffers go
    // back before these two are destroyed.
    std::cout.flush();
    std::cerr.flush();
    std::cout.rdbuf(m_oldOut);
    std::cerr.rdbuf(m_oldErr);
}

}  // namespace tolva

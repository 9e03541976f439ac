#pragma once

#include <streambuf>
#include <string>

#include "util/windows_api.h"

namespace tolva {

// The checker's text, which the shared code writes as UTF-8, as users of
// command-line tools on Windows expect it. To a console it goes as
// characters (WriteConsoleW), so that Japanese reads whole whatever the
// console's code page. Redirected to a file or a pipe it goes in the
// console's output code page, which is what cmd's redirection, findstr and
// PowerShell read a program's output in (cp932 on a Japanese system, UTF-8
// after chcp 65001); characters the code page lacks become "?". Without any
// console (started by a program, not from a shell) nothing says which code
// page the reader expects, and it goes in UTF-8, which loses nothing. JSON
// stays UTF-8 wherever it goes, since JSON is UTF-8 by definition.
// Redirected lines end in CR LF.
class ConsoleText final : public std::streambuf {
public:
    // handle: the standard handle to write to; json: the text is JSON.
    ConsoleText(HANDLE handle, bool json);
    // The code page of redirected text: the console's, or UTF-8 without one.
    static UINT RedirectedCodePage();

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    // Writes the whole UTF-8 sequences held; false when writing fails.
    bool Flush();
    bool Write(const std::wstring& text);

    HANDLE m_handle;
    bool m_console;
    UINT m_codePage;
    std::string m_pending;
};

// std::cout and std::cerr through ConsoleText while it lives.
class ConsoleStreams {
public:
    explicit ConsoleStreams(bool jsonOut);
    ~ConsoleStreams();
    ConsoleStreams(const ConsoleStreams&) = delete;
    ConsoleStreams& operator=(const ConsoleStreams&) = delete;

private:
    ConsoleText m_out;
    ConsoleText m_err;
    std::streambuf* m_oldOut;
    std::streambuf* m_oldErr;
};

}  // namespace tolva

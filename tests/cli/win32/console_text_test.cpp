#include "cli/win32/console_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tolva {
namespace {

// The test process's own console, as a console window gives one, in the
// code page of a Japanese system.
class ConsoleTextTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Under Wine a program started from a terminal has a console of its
        // own kind, whose code page cannot be changed.
        FreeConsole();
        AllocConsole();
    }
    void SetUp() override { ASSERT_TRUE(SetConsoleOutputCP(932)); }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove(m_file, ignored);
    }

    // What ConsoleText writes to a file when given the pieces one after
    // another, each flushed.
    std::string Redirected(std::initializer_list<std::string> pieces, bool json) {
        const HANDLE file = CreateFileW(m_file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        EXPECT_NE(file, INVALID_HANDLE_VALUE);
        {
            ConsoleText text(file, json);
            for (const std::string& piece : pieces) {
                text.sputn(piece.data(), static_cast<std::streamsize>(piece.size()));
                EXPECT_EQ(text.pubsync(), 0);
            }
        }
        CloseHandle(file);
        std::ifstream in(m_file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::filesystem::path m_file =
        std::filesystem::temp_directory_path() / ("console_text_" + std::to_string(GetCurrentProcessId()) + ".txt");
};

TEST_F(ConsoleTextTest, RedirectedTextTakesTheConsolesCodePageAndJsonStaysUtf8) {
    const struct {
        const char* what;
        UINT codePage;
        bool json;
        std::initializer_list<std::string> pieces;
        std::string bytes;
    } cases[] = {
        {"report in cp932",
         932,
         false,
         {"\u3000該当数：2\n"},
         "\x81\x40\x8A\x59\x93\x96\x90\x94\x81\x46"
         "2\r\n"},
        {"a character split between two writes", 932, false, {"\xE8\xA9", "\xB2\n"}, "\x8A\x59\r\n"},
        {"what cp932 lacks", 932, false, {"\u20AC1\n"}, "?1\r\n"},
        {"after chcp 65001", 65001, false, {"該当\n"}, "該当\r\n"},
        {"JSON", 932, true, {"{\"a\":\"該当\"}\n"}, "{\"a\":\"該当\"}\r\n"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(SetConsoleOutputCP(c.codePage));
        EXPECT_EQ(Redirected(c.pieces, c.json), c.bytes) << c.what;
    }
}

TEST_F(ConsoleTextTest, AConsoleGetsTheCharactersWhateverItsCodePage) {
    const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(console, INVALID_HANDLE_VALUE);
    for (const UINT codePage : {932u, 437u}) {
        ASSERT_TRUE(SetConsoleOutputCP(codePage));
        {
            ConsoleText text(console, false);
            const std::string line = "\n該当数：2\n";
            text.sputn(line.data(), static_cast<std::streamsize>(line.size()));
            ASSERT_EQ(text.pubsync(), 0);
        }
        CONSOLE_SCREEN_BUFFER_INFO info{};
        GetConsoleScreenBufferInfo(console, &info);
        // The line written is the one above the cursor now.
        wchar_t cells[16] = {};
        DWORD read = 0;
        ReadConsoleOutputCharacterW(console, cells, 16, {0, static_cast<SHORT>(info.dwCursorPosition.Y - 1)}, &read);
        EXPECT_EQ(std::wstring(cells, 5), L"該当数：2") << codePage;
    }
    CloseHandle(console);
}

}  // namespace
}  // namespace tolva

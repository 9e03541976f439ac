#include "cli/path_problem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>
#include <utility>

#include "util/temp_dir.h"

namespace tolva {
namespace {

// The checker says why it cannot write OUT in a few words a user acts on.
TEST(ErrorWords, NameWhatStandsInTheWay) {
    const std::pair<std::errc, const char*> cases[] = {
        {std::errc::permission_denied, "permission denied"},
        {std::errc::operation_not_permitted, "permission denied"},
        {std::errc::read_only_file_system, "read-only file system"},
        {std::errc::no_space_on_device, "no space left on the device"},
        {std::errc::is_a_directory, "is a folder"},
        {std::errc::not_enough_memory, "out of memory"},
        {std::errc::io_error, "input/output error"},
    };
    for (const auto& [error, words] : cases) EXPECT_EQ(ErrorWords(std::make_error_code(error)), words);
}

// A read-only file is said before the search, whoever runs the checker.
TEST(WriteProblem, SaysAReadOnlyFileAFolderAndAMissingFolder) {
    TempDir dir;
    const std::filesystem::path locked = dir.Write("locked.txt", "x");
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read);
    EXPECT_EQ(WriteProblem(locked), "permission denied: the file is read-only");
    EXPECT_EQ(WriteProblem(dir.path()), "is a folder");
    EXPECT_EQ(WriteProblem(dir.path() / "new.txt"), "");
    EXPECT_EQ(WriteProblem(dir.path() / "none" / "new.txt"), "no such folder '" + (dir.path() / "none").string() + "'");
}

}  // namespace
}  // namespace tolva

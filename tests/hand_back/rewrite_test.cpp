#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <string>

#include "hand_back/hand_back.h"
#include "util/file_io.h"
#include "util/scoped_env.h"
#include "util/temp_dir.h"

namespace tolva {
namespace {

// New content of bytes alone, as a writer would give it.
HandBackText Content(std::string_view bytes) {
    HandBackText t{true, HandBackRefusal::None, SplicedText()};
    t.text.Add(bytes);
    return t;
}

// Every reason the writer refuses for has its words, which say what was not
// done and that the drawing was not changed.
TEST(HandBackRewrite, ARefusalSaysWhyInTheUsersWords) {
    const struct {
        HandBackRefusal why;
        HandBackRun run;
        std::u16string words;
    } cases[] = {
        {HandBackRefusal::ChangedSinceRead, HandBackRun::Marks,
         u"JWC_TEMP.TXT が読み込んだ後に変わっていたため、隙間に印を付けませんでした。図面は変更していません。"},
        {HandBackRefusal::ChangedSinceRead, HandBackRun::Closing,
         u"JWC_TEMP.TXT が読み込んだ後に変わっていたため、隙間を閉じませんでした。図面は変更していません。"},
        {HandBackRefusal::Unreadable, HandBackRun::Closing,
         u"JWC_TEMP.TXT を読めなかったため、隙間を閉じませんでした。図面は変更していません。"},
        {HandBackRefusal::LineNotBack, HandBackRun::Closing,
         u"選択範囲に書き戻せない行があるため、隙間を閉じませんでした。図面は変更していません。"},
        {HandBackRefusal::Blocks, HandBackRun::Closing,
         u"選択範囲にブロックがあるため、隙間を閉じませんでした。ブロックを外して選択し直してください。"
         u"図面は変更していません。"},
        {HandBackRefusal::Dimensions, HandBackRun::Closing,
         u"選択範囲に寸法図形があるため、隙間を閉じませんでした。寸法図形を外して選択し直してください。"
         u"図面は変更していません。"},
    };
    for (const auto& c : cases) EXPECT_EQ(RefusalText(c.why, c.run), c.words) << static_cast<int>(c.why);
    EXPECT_EQ(RefusalText(HandBackRefusal::None, HandBackRun::Closing), u"");
}

// A refusal reaches the user with the writer's reason and its words, and
// the file stays as it was.
TEST(HandBackRewrite, ARefusalWritesNothing) {
    TempDir dir;
    const std::filesystem::path file = dir.Write("JWC_TEMP.TXT", "hq\r\n0 0 1 0\r\n");
    const HandBackResult r =
        RewriteHandBack(HandBackRun::Closing, file.u16string(), file.u16string(), [](std::string_view) {
            return HandBackText{false, HandBackRefusal::Blocks, {}};
        });
    EXPECT_EQ(r.status, HandBackStatus::Refused);
    EXPECT_EQ(r.refusal, HandBackRefusal::Blocks);
    EXPECT_EQ(r.message, RefusalText(HandBackRefusal::Blocks, HandBackRun::Closing));
    EXPECT_EQ(FileContents(file), "hq\r\n0 0 1 0\r\n");
    EXPECT_EQ(dir.EntryCount(), 1);
}

TEST(HandBackRewrite, AFailedWriteLeavesTheFileAsItWas) {
    TempDir dir;
    // A name at the length limit leaves no room for the temporary file's.
    const std::filesystem::path file = dir.Write(std::string(250, 'j'), "hq\r\n0 0 1 0\r\n");
    const std::u16string name = file.u16string();
    const HandBackResult r =
        RewriteHandBack(HandBackRun::Closing, name, name, [](std::string_view) { return Content("hd\r\n"); });
    EXPECT_EQ(r.status, HandBackStatus::Failed);
    EXPECT_TRUE(r.message.ends_with(u"図面は変更していません。"));
    EXPECT_EQ(FileContents(file), "hq\r\n0 0 1 0\r\n");
    EXPECT_EQ(dir.EntryCount(), 1);

    const HandBackResult missing = RewriteHandBack(HandBackRun::Closing, name + u"x", name + u"x",
                                                   [](std::string_view) { return Content("hd\r\n"); });
    EXPECT_EQ(missing.status, HandBackStatus::Failed);
}

TEST(HandBackRewrite, AFailedWriteSaysWhyInTheWordsAUserActsOn) {
    const std::pair<std::errc, std::u16string> cases[] = {
        {std::errc::permission_denied, u"書き込みの権限がありません"},
        {std::errc::operation_not_permitted, u"書き込みの権限がありません"},
        {std::errc::read_only_file_system, u"読み取り専用のドライブです"},
        {std::errc::no_space_on_device, u"ディスクの空きが足りません"},
        {std::errc::is_a_directory, u"フォルダです"},
        {std::errc::not_enough_memory, u"メモリが足りません"},
        {std::errc::io_error, u"入出力のエラーです"},
    };
    for (const auto& [error, words] : cases) {
        EXPECT_EQ(WriteFailureText(u"C:\\jww\\tolva\\JWC_TEMP.TXT", std::make_error_code(error)),
                  u"JWC_TEMP.TXT に書き込めなかった（" + words + u"）ため、図面は変更していません。");
    }
    EXPECT_EQ(WriteFailureText(u"/tmp/out.txt", std::make_error_code(std::errc::no_space_on_device)),
              u"out.txt に書き込めなかった（ディスクの空きが足りません）ため、図面は変更していません。");
}

// A write that cannot be done names the file it could not write, which is
// OUT and not the handed-over file where they differ, and why; the file
// stays byte for byte as it was. Out of memory while the new content is
// made or written says so.
TEST(HandBackRewrite, AFailedWriteNamesTheFileAndWhy) {
    TempDir dir;
    const std::u16string source = dir.Write("JWC_TEMP.TXT", "hq\r\n0 0 1 0\r\n").u16string();
    const std::filesystem::path out = dir.Write("out.txt", "an earlier result");
    std::filesystem::permissions(out, std::filesystem::perms::owner_read);
    const auto make = [](std::string_view) { return Content("hd\r\n"); };
    HandBackResult r = RewriteHandBack(HandBackRun::Closing, source, out.u16string(), make);
    EXPECT_EQ(r.status, HandBackStatus::Failed);
    EXPECT_EQ(r.error, std::errc::permission_denied);
    EXPECT_EQ(r.file, out.u16string());
    EXPECT_EQ(r.message, u"out.txt に書き込めなかった（書き込みの権限がありません）ため、図面は変更していません。");
    EXPECT_EQ(FileContents(out), "an earlier result");
    std::filesystem::permissions(out, std::filesystem::perms::owner_all);

    r = RewriteHandBack(HandBackRun::Closing, source, out.u16string(),
                        [](std::string_view) -> HandBackText { throw std::bad_alloc(); });
    EXPECT_EQ(r.status, HandBackStatus::Failed);
    EXPECT_EQ(r.error, std::errc::not_enough_memory);
    EXPECT_EQ(r.message, u"メモリが足りないため、図面は変更していません。");
    {
        const ScopedEnv shortage("TOLVA_OUT_OF_MEMORY_AT", "write");
        r = RewriteHandBack(HandBackRun::Closing, source, out.u16string(), make);
    }
    EXPECT_EQ(r.error, std::errc::not_enough_memory);
    EXPECT_EQ(FileContents(out), "an earlier result");
    EXPECT_EQ(FileContents(PathOf(source)), "hq\r\n0 0 1 0\r\n");
    EXPECT_EQ(dir.EntryCount(), 2);
}

}  // namespace
}  // namespace tolva

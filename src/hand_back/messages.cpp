/*
 * Builds the Japanese messages for a hand-back that did not go through. Each message joins a cause
 * ending in ため、 to whole sentences saying what was left undone, so the pieces fit only in that
 * order. File messages shorten the path first, and write failures also turn the error code into a
 * phrase.
 */
#include "hand_back/messages.h"

namespace tolva {

namespace {

const std::u16string kNotChanged = u"図面は変更していません。";

// The last part of a path, the name the user knows the file by.
std::u16string FileNameOf(const std::u16string& path) {
    // Both separators count, so "C:\a/b.txt" gives "b.txt"; a path ending in a separator gives an
    // empty name.
    const std::size_t slash = path.find_last_of(u"/\\");
    return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

// Why a file could not be read or written, in the words a user acts on.
std::u16string ReasonText(std::error_code why) {
    // Comparing with std::errc matches by meaning, so a system's own codes match where their
    // category maps them. Phrases carry no full stop because WriteFailureText puts them in
    // brackets.
    if (why == std::errc::permission_denied || why == std::errc::operation_not_permitted)
        return u"書き込みの権限がありません";
    if (why == std::errc::read_only_file_system) return u"読み取り専用のドライブです";
    if (why == std::errc::no_space_on_device) return u"ディスクの空きが足りません";
    if (why == std::errc::is_a_directory) return u"フォルダです";
    if (why == std::errc::not_enough_memory) return u"メモリが足りません";
    if (why == std::errc::no_such_file_or_directory) return u"ファイルまたはフォルダがありません";
    return u"入出力のエラーです";
}

}  // namespace

std::u16string RefusalText(HandBackRefusal why, HandBackRun run) {
    const std::u16string notDone =
        run == HandBackRun::Closing ? u"隙間を閉じませんでした。" : u"隙間に印を付けませんでした。";
    switch (why) {
        case HandBackRefusal::None: return {};
        case HandBackRefusal::ChangedSinceRead:
            return u"JWC_TEMP.TXT が読み込んだ後に変わっていたため、" + notDone + kNotChanged;
        case HandBackRefusal::Unreadable: return u"JWC_TEMP.TXT を読めなかったため、" + notDone + kNotChanged;
        case HandBackRefusal::LineNotBack: return u"選択範囲に書き戻せない行があるため、" + notDone + kNotChanged;
        case HandBackRefusal::Blocks:
            return u"選択範囲にブロックがあるため、" + notDone + u"ブロックを外して選択し直してください。" +
                   kNotChanged;
        case HandBackRefusal::Dimensions:
            return u"選択範囲に寸法図形があるため、" + notDone + u"寸法図形を外して選択し直してください。" +
                   kNotChanged;
    }
    // Reached only by a value outside the cases above.
    return {};
}

std::u16string WriteFailureText(const std::u16string& file, std::error_code why) {
    return FileNameOf(file) + u" に書き込めなかった（" + ReasonText(why) + u"）ため、" + kNotChanged;
}

std::u16string ReadFailureText(const std::u16string& file) {
    return FileNameOf(file) + u" を読めなかったため、" + kNotChanged;
}

std::u16string OutOfMemoryText() { return u"メモリが足りないため、" + kNotChanged; }

}  // namespace tolva

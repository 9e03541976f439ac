#pragma once

#include <array>
#include <string_view>

namespace tolva {

// The help shown in the right-hand column, line by line. The continuation
// lines begin with an ideographic blank, which belongs to the text.
inline constexpr std::array<std::u16string_view, 22> kHelpLines = {
    u"◇隙間の最小距離・",
    u"　最大距離、各種条件",
    u"　を指定し、[検索]を",
    u"　クリックして下さい。",
    u"◇対象は線分要素のみ",
    u"　です。",
    u"◇線色・線種は見た目が",
    u"　同じでもコード値が違う",
    u"　事により別物として扱わ",
    u"　れて検索対象とならない",
    u"　場合があります。",
    u"◇重複箇所は除去します。",
    u"",
    u"◆ブロック図形内のもの",
    u"　は処理出来ませんので",
    u"　御注意下さい。",
    u"　ブロック編集内で行う",
    u"　場合には、本ソフトを",
    u"　Jw_cadのインストール・",
    u"　フォルダに配置して",
    u"　実行を行う必要がある",
    u"　場合があります。",
};

}  // namespace tolva

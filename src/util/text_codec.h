#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "util/encoding.h"

namespace tolva {

// The byte-order mark a file begins with and the encoding it picks: EF BB BF
// UTF-8, FF FE UTF-16 LE, FE FF UTF-16 BE; without one the bytes are code
// page 932 and the mark is empty. The reader, the whole-file decoder and the
// hand-back all sniff a file by this one rule, so that what is written back
// is in the encoding the file was read in.
struct ByteOrderMark {
    TextEncoding encoding = TextEncoding::Legacy;
    std::size_t size = 0;
};
ByteOrderMark SniffByteOrderMark(std::string_view head);

// Bytes per code unit: two in UTF-16, one otherwise.
inline std::size_t UnitSize(TextEncoding e) { return e == TextEncoding::Utf16LE || e == TextEncoding::Utf16BE ? 2 : 1; }

// The code unit at byte p (a byte, or the UTF-16 unit of two bytes).
char16_t UnitAt(std::string_view bytes, std::size_t p, TextEncoding e);

// The text in encoding e, no mark; appended to out. Text of ASCII alone (a
// rewritten line of numbers) needs no converter in any encoding but UTF-16.
void AppendEncoded(std::u16string_view text, TextEncoding e, std::string& out);
std::string EncodeText(std::u16string_view text, TextEncoding e);

// The bytes (no mark) of encoding e decoded into out; false when code page
// 932 is needed and the system has no converter for it.
bool DecodeText(std::string_view bytes, TextEncoding e, std::u16string& out);

}  // namespace tolva

/*
 * Converts between UTF-16 text and file bytes in the encoding that the byte-order mark picks. The
 * mark's size tells the caller how much to skip, as decoding expects bytes without it. UTF-16 is
 * packed and unpacked here; the other encodings go through converters unless the text is plain
 * ASCII.
 */
#include "util/text_codec.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "util/code_page.h"

namespace tolva {

ByteOrderMark SniffByteOrderMark(std::string_view head) {
    if (head.starts_with("\xEF\xBB\xBF")) return {TextEncoding::Utf8, 3};
    if (head.starts_with("\xFF\xFE")) return {TextEncoding::Utf16LE, 2};
    if (head.starts_with("\xFE\xFF")) return {TextEncoding::Utf16BE, 2};
    return {};
}

char16_t UnitAt(std::string_view bytes, std::size_t p, TextEncoding e) {
    if (UnitSize(e) == 1) return static_cast<unsigned char>(bytes[p]);
    // Going through unsigned char keeps bytes from 0x80 up from turning negative. Bytes 42 30 give
    // 0x3042 in little-endian order and 0x4230 in big-endian.
    const auto b0 = static_cast<unsigned char>(bytes[p]), b1 = static_cast<unsigned char>(bytes[p + 1]);
    return static_cast<char16_t>(e == TextEncoding::Utf16LE ? b0 | b1 << 8 : b1 | b0 << 8);
}

void AppendEncoded(std::u16string_view text, TextEncoding e, std::string& out) {
    if (UnitSize(e) == 2) {
        for (const char16_t c : text) {
            const char lo = static_cast<char>(c & 0xFF), hi = static_cast<char>(c >> 8);
            out += e == TextEncoding::Utf16LE ? lo : hi;
            out += e == TextEncoding::Utf16LE ? hi : lo;
        }
        return;
    }
    // ASCII has the same bytes in UTF-8 and code page 932, so narrowing each unit loses nothing.
    if (std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; })) {
        out.append(text.begin(), text.end());
        return;
    }
    out += e == TextEncoding::Utf8 ? Utf16ToUtf8(text) : Utf16ToCp932(text);
}

std::string EncodeText(std::u16string_view text, TextEncoding e) {
    std::string out;
    AppendEncoded(text, e, out);
    return out;
}

bool DecodeText(std::string_view bytes, TextEncoding e, std::u16string& out) {
    out.clear();
    if (UnitSize(e) == 2) {
        // An odd last byte has no partner: it is dropped.
        out.resize(bytes.size() / 2);
        if (!out.empty()) std::memcpy(out.data(), bytes.data(), out.size() * 2);
        const std::endian order = e == TextEncoding::Utf16LE ? std::endian::little : std::endian::big;
        // The units were copied in file order, so they are swapped only where the machine's order
        // differs.
        if (order != std::endian::native)
            for (char16_t& c : out) c = static_cast<char16_t>((c >> 8) | (c << 8));
        return true;
    }
    if (e == TextEncoding::Utf8) {
        AppendUtf8AsUtf16(bytes, out);
        return true;
    }
    for (const char c : bytes) {
        // The converter gets the whole text, not the rest from this byte; out is still empty here,
        // so nothing is doubled.
        if (static_cast<unsigned char>(c) >= 0x80) return AppendCp932AsUtf16(bytes, out);
    }
    out.assign(bytes.begin(), bytes.end());
    return true;
}

}  // namespace tolva

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "util/encoding.h"

namespace tolva {

// One line of a text held whole: content [begin, end), line end [end, next).
// ascii: the content is ASCII bytes alone, which stand for themselves in
// UTF-8 and code page 932 (never so in UTF-16), found on the way.
struct CutLine {
    std::size_t begin = 0, end = 0, next = 0;
    bool ascii = false;
};

// A text held whole cut into lines as the reader (TextLines) cuts it, each
// with the bytes of its line end, so that what is not changed can be copied
// as it came. The byte-order mark picks the encoding; a NUL ends the text;
// CR LF, LF and CR end a line. In code page 932 a lead byte takes the byte
// after it, whatever that is, as the reader does; a NUL so taken still comes
// out of the decoder on its own, and the text ends after that line. Only
// offsets are kept: a line is decoded when it is looked at, into a buffer
// the caller keeps. Unlike TextLines, empty lines are handed out too.
class LineCutter {
public:
    explicit LineCutter(std::string_view bytes);

    TextEncoding Encoding() const { return m_encoding; }
    std::string_view ByteOrderMark() const { return m_bytes.substr(0, m_bom); }

    // The next line; false after the last.
    bool Next(CutLine& line);
    // Where the next line begins, in bytes.
    std::size_t Offset() const { return m_begin; }
    // Passes over the next `bytes` bytes of ASCII, whole lines with their
    // line ends, that the caller has taken on its own.
    void Skip(std::size_t bytes) { m_begin = m_p = m_begin + bytes; }

    std::string_view Content(const CutLine& line) const { return m_bytes.substr(line.begin, line.end - line.begin); }
    std::string_view LineEnd(const CutLine& line) const { return m_bytes.substr(line.end, line.next - line.end); }
    std::string_view Whole(const CutLine& line) const { return m_bytes.substr(line.begin, line.next - line.begin); }
    // False when the text cannot be decoded.
    bool Decode(const CutLine& line, std::u16string& text) const;

private:
    std::string_view m_bytes;
    TextEncoding m_encoding = TextEncoding::Legacy;
    std::size_t m_bom = 0, m_size = 0;
    std::size_t m_begin = 0, m_p = 0;  // the current line's start; how far it is read
    bool m_wide = false;               // the current line has a byte of 0x80 or above so far
    bool m_ended = false;              // a NUL taken by a lead byte: the current line is the last
};

}  // namespace tolva

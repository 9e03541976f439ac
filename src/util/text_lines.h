#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include "util/code_page.h"
#include "util/encoding.h"

namespace tolva {

// The first byte in [p, end) that ends a line (LF, CR, NUL) or is 0x80 or
// above; eight bytes at a time through the long runs of coordinates.
const char* FindEndOrWide(const char* p, const char* end);

// The lines of a text file, read in one pass a piece at a time: only the
// current piece of the bytes and the current line are held, never the whole
// text. The lines are those of SplitLines(DecodeBytes(bytes).text) — the
// byte-order mark picks the encoding, CR LF, LF and CR end a line, a NUL ends
// the text — except that empty lines are left out.
//
// A line of ASCII bytes alone (nearly every line of a drawing: numbers,
// attributes, commands) is handed out as those bytes, undecoded, since they
// stand for themselves in UTF-8 and in code page 932; any other line is
// decoded to UTF-16. Lines of a UTF-16 file are always UTF-16.
class TextLines {
public:
    static constexpr std::size_t kPiece = std::size_t{1} << 18;

    // Reads the byte-order mark; then pieces of `piece` bytes as the lines
    // are taken.
    explicit TextLines(std::istream& in, std::size_t piece = kPiece);

    TextEncoding Encoding() const { return m_encoding; }
    // False when the text cannot be decoded: it has no byte-order mark and
    // the system has no converter for code page 932. It then has no lines.
    bool Ok() const { return m_ok; }
    // True once reading the stream failed before its end; the lines stop there.
    bool Failed() const { return m_failed; }

    // Moves to the next non-empty line; false at the end of the text.
    bool Next();
    // The bytes of the current piece that no line has taken yet, for a
    // reader that takes whole lines of ASCII bytes where they stand (Take)
    // and leaves the rest to Next. Empty where every line must come through
    // Next: in a UTF-16 text, while decoded lines wait, after the end.
    std::string_view Ahead() const;
    // Takes the first n bytes of Ahead(), which end just after a line end.
    void Take(std::size_t n) { m_pos += n; }
    // About how many bytes of the stream the lines so far took up.
    std::uint64_t Offset() const;
    // The current line: its bytes when Ascii(), else its UTF-16 text.
    bool Ascii() const { return m_ascii; }
    std::string_view Bytes() const { return m_bytes; }
    std::u16string_view Text() const { return m_text; }

private:
    // Reads the next piece into m_raw; false at the end of the stream.
    bool Fill();
    bool NextByteLine();
    bool NextUnitLine();
    // The next line of bytes up to a line end that stands on its own (not as
    // the trail byte of a double-byte character); false at the end.
    bool ScanByteLine(std::string_view& line, bool& wide);
    // Goes on through a line that has a byte of 0x80 or above, from p to
    // its end or to the end of the piece.
    const char* ScanWide(const char* p, const char* end);
    // The next units of a UTF-16 text into m_units; false at the end.
    bool FillUnits();
    // Takes the next non-empty line of m_decoded.
    bool NextDecodedLine();

    std::istream& m_in;
    std::size_t m_piece;
    TextEncoding m_encoding = TextEncoding::Legacy;
    bool m_ok = true;
    bool m_failed = false;
    bool m_end = false;  // no line follows what is still in m_decoded

    std::uint64_t m_read = 0;  // bytes read from the stream
    std::string m_raw;         // the current piece of the file; m_raw[m_pos..] is not taken yet
    std::size_t m_pos = 0;
    std::string m_carry;                  // a line of bytes begun in an earlier piece
    bool m_trail = false;                 // the next byte is the trail byte of a double-byte character
    std::optional<Cp932Decoder> m_cp932;  // for a text without byte-order mark

    std::u16string m_units;  // UTF-16: the current piece as units, from m_upos
    std::size_t m_upos = 0;
    std::u16string m_ucarry;
    int m_odd = -1;  // UTF-16: a byte waiting for its partner in the next piece

    std::u16string m_decoded;  // the decoded line, and what of it is not handed out yet
    std::u16string_view m_rest;

    bool m_ascii = false;
    std::string_view m_bytes;
    std::u16string_view m_text;
};

}  // namespace tolva

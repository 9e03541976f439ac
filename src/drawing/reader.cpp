#include <algorithm>
#include <array>
#include <exception>
#include <fstream>
#include <limits>
#include <new>
#include <string>
#include <string_view>

#include "drawing/line_tokens.h"
#include "drawing/model.h"
#include "util/byte_digest.h"
#include "util/encoding.h"
#include "util/file_io.h"
#include "util/fresh_memory.h"
#include "util/number.h"
#include "util/path.h"
#include "util/text_lines.h"

namespace tolva {

namespace {

template <class Char>
using View = std::basic_string_view<Char>;

constexpr std::size_t npos = std::string_view::npos;

// Tokens are compared with the command words, which are ASCII, unit by unit.
template <class Char>
bool Is(View<Char> t, std::string_view word) {
    if (t.size() != word.size()) return false;
    for (std::size_t k = 0; k < word.size(); ++k) {
        if (t[k] != static_cast<Char>(word[k])) return false;
    }
    return true;
}

template <class Char>
bool Begins(View<Char> t, std::string_view head) {
    return t.size() >= head.size() && Is(t.substr(0, head.size()), head);
}

template <class Char>
std::size_t Find(View<Char> t, std::string_view word) {
    for (std::size_t p = 0; p + word.size() <= t.size(); ++p) {
        if (Is(t.substr(p, word.size()), word)) return p;
    }
    return npos;
}

template <class Char>
View<Char> From(View<Char> t, std::size_t k) {
    return k < t.size() ? t.substr(k) : View<Char>();
}

// One character read as a digit of the given base; -1 when it is none.
template <class Char>
int DigitAt(View<Char> t, std::size_t k, int base) {
    if (k >= t.size()) return -1;
    const Char c = t[k];
    int v = -1;
    if (c >= '0' && c <= '9')
        v = c - '0';
    else if (c >= 'A' && c <= 'F')
        v = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f')
        v = c - 'a' + 10;
    return v < base ? v : -1;
}

// Text fields of the model are UTF-16; the bytes of an ASCII line stand for
// themselves.
std::u16string Text(std::u16string_view t) { return std::u16string(t); }
std::u16string Text(std::string_view t) { return std::u16string(t.begin(), t.end()); }

// Every command word but "file=" (found anywhere in the first token) begins
// with one of these letters; a line of numbers goes straight to the segment
// rule.
template <class Char>
bool CommandInitial(Char c) {
    switch (c) {
        case 'h':
        case 'b':
        case 'l':
        case 'c':
        case 'z':
        case 'p':
        case 'm':
        case '#':
        case 'B':
        case 's': return true;
        default: return false;
    }
}

// What each byte is to a line of numbers.
enum class NumberByte : unsigned char { Other, Number, Blank, LineEnd };

constexpr std::array<NumberByte, 256> kNumberByte = [] {
    std::array<NumberByte, 256> kind{};
    for (const char c : std::string_view("0123456789.+-eE")) kind[static_cast<unsigned char>(c)] = NumberByte::Number;
    kind[' '] = kind['\t'] = NumberByte::Blank;
    kind['\r'] = kind['\n'] = kind[0] = NumberByte::LineEnd;
    return kind;
}();

NumberByte KindOf(char c) { return kNumberByte[static_cast<unsigned char>(c)]; }

// Where the token of number characters at p ends, at a blank, a tab, a
// line end or `end`; null when it has a character no number can be written
// with.
const char* NumberTokenEnd(const char* p, const char* end) {
    for (; p < end; ++p) {
        const NumberByte kind = KindOf(*p);
        if (kind == NumberByte::Other) return nullptr;
        if (kind != NumberByte::Number) break;
    }
    return p;
}

// One token of a line of numbers, read as TextToFloat reads it (0 unless
// the whole token is a number) in the same pass that finds where it ends, at
// a blank, a tab, a line end or `end`. Null when the token has a character
// no number can be written with.
const char* LineNumber(const char* p, const char* end, double& value) {
    const char* q = p;
    double v = 0.0;
    const bool number = ReadFloatPrefix(q, end, v);
    const char* t = NumberTokenEnd(q, end);
    if (!t) return nullptr;
    value = number && t == q ? v : 0.0;
    return t;
}

// A line of numbers cut into its tokens by the rules of every other line:
// blanks and tabs part the tokens, and a blank after the last token opens an
// empty one that counts; only a line of exactly four tokens is a segment.
struct NumberLine {
    double v[4] = {};
    std::size_t closed = 0;  // tokens closed by a blank
    bool open = false;       // a token has begun since the last blank

    bool Segment() const { return closed == 3; }
    double Last() const { return open ? v[3] : 0.0; }
};

// Reads the line of numbers at p up to its line end (or `end`) in one pass,
// and returns where it stopped; null for a line with any other character.
// Without values only its tokens are cut and counted.
template <bool values = true>
const char* ReadNumbers(const char* p, const char* end, NumberLine& line) {
    while (p < end) {
        const NumberByte kind = KindOf(*p);
        if (kind == NumberByte::LineEnd) break;
        if (kind == NumberByte::Blank) {
            line.closed += line.open ? 1 : 0;
            line.open = false;
            ++p;
            continue;
        }
        if constexpr (values) {
            double value = 0.0;
            p = LineNumber(p, end, value);
            if (p && line.closed < 4) line.v[line.closed] = value;
        } else {
            p = NumberTokenEnd(p, end);
        }
        if (!p) return nullptr;
        line.open = true;
    }
    return p;
}

// Room for a chunk more, and at least twice the room there is.
std::size_t DoubledRoom(std::size_t capacity, int count) {
    return std::max(static_cast<std::size_t>(count) + kEntChunk, 2 * capacity);
}

// No array holds more elements than a count can number.
constexpr double kMaxRoom = std::numeric_limits<int>::max();
// The least of a file read before its whole is judged by it.
constexpr std::uint64_t kSample = std::uint64_t{64} << 10;

// The bytes from the stream's position to its end; 0 when it cannot tell.
std::uint64_t BytesLeft(std::istream& in) {
    const std::istream::pos_type here = in.tellg();
    if (here == std::istream::pos_type(-1)) return 0;
    in.seekg(0, std::ios::end);
    const std::istream::pos_type end = in.tellg();
    in.clear();
    in.seekg(here);
    return end != std::istream::pos_type(-1) && end > here ? static_cast<std::uint64_t>(end - here) : 0;
}

// Two points of a solid are the same when both coordinates differ by at most 1e-12.
bool SamePoint(double x1, double y1, double x2, double y2) {
    const double dx = x1 - x2, dy = y1 - y2;
    return (dx < 0 ? -dx : dx) <= 1e-12 && (dy < 0 ? -dy : dy) <= 1e-12;
}

}  // namespace

bool TJGdata::OpenTempFile(const std::u16string& fn) {
    MojiCode = false;
    try {
        if (!FileThere(fn)) return false;
        std::ifstream file(PathOf(fn), std::ios::binary);
        if (!file) return false;
        return ReadTempStream(file, TextLines::kPiece);
    } catch (const std::exception&) {
        return false;
    }
}

bool TJGdata::ReadTempStream(std::istream& in, std::size_t piece) {
    const PagesStopAtEnd stop(*this);
    MojiCode = false;
    ReadWhole = false;
    try {
        m_progress = {BytesLeft(in), 0};
        // Every byte passes a digest on its way to the lines, so that a
        // hand-back can tell the file from one changed since.
        DigestingStreamBuf digest(*in.rdbuf());
        std::istream bytes(&digest);
        TextLines lines(bytes, piece);
        if (!lines.Ok()) return false;
        MojiCode = lines.Encoding() == TextEncoding::Utf8;
        for (;;) {
            if (const std::string_view ahead = lines.Ahead(); !ahead.empty())
                lines.Take(ReadLinesInPlace(ahead, lines.Offset()));
            if (!lines.Next()) break;
            m_progress.done = lines.Offset();
            if (lines.Ascii())
                ReadTempLine(lines.Bytes());
            else
                ReadTempLine(lines.Text());
        }
        m_progress = {};
        ReadWhole = !lines.Failed() && digest.Drain();
        ReadDigest = digest.Digest().Value();
        return !lines.Failed();
    } catch (const std::exception&) {
        // Out of memory on a huge file: keep what was read.
        m_progress = {};
        return false;
    }
}

void TJGdata::ReadTempText(std::u16string_view text) {
    const PagesStopAtEnd stop(*this);
    ForEachLine(text, [this](std::u16string_view line) { ReadTempLine(line); });
}

void TJGdata::ReadTempAsciiLine(std::string_view line) {
    const PagesStopAtEnd stop(*this);
    if (!line.empty()) ReadTempLine(line);
}

bool TJGdata::CountTempAsciiLine(std::string_view line) {
    const PagesStopAtEnd stop(*this);
    NumberLine numbers;
    if (!ReadNumbers<false>(line.data(), line.data() + line.size(), numbers)) {
        if (!line.empty()) ReadTempLine(line);
        return false;
    }
    if (numbers.Segment()) ReadSegment(0, 0, 0, 0);
    return true;
}

std::size_t TJGdata::CountNumberLines(std::string_view bytes, int most, int& segments) {
    const PagesStopAtEnd stop(*this);
    segments = 0;
    const char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    const char* p = begin;
    while (p < end) {
        NumberLine numbers;
        const char* const q = ReadNumbers<false>(p, end, numbers);
        if (!q || q == end || *q == 0) break;
        if (numbers.Segment()) {
            // In a dimension the line is the dimension's, no segment.
            if (w_DimFl) {
                ReadSegment(0, 0, 0, 0);
            } else {
                if (segments >= most) break;
                ++segments;
                KeepRunning();
            }
        }
        p = q + (*q == '\r' && q + 1 < end && q[1] == '\n' ? 2 : 1);
    }
    return static_cast<std::size_t>(p - begin);
}

std::u16string TJGdata::CommandOf(std::u16string_view line, int* count) {
    // Kept from call to call: a hand-back asks for the command of every
    // attribute line of a large file.
    thread_local LineTokens<char16_t> t;
    const int n = t.Cut(line);
    if (count) *count = n;
    return std::u16string(t[0]);
}

template <class Char>
void TJGdata::ReadTempLine(std::basic_string_view<Char> line) {
    LineTokens<Char>* tokens = nullptr;
    if constexpr (sizeof(Char) == 1) {
        if (ReadNumberLine(line)) return;
        tokens = m_byteTokens.get();
    } else {
        tokens = m_unitTokens.get();
    }
    LineTokens<Char>& t = *tokens;
    const int n = t.Cut(line);
    if (n == 1 && t[0].empty()) return;
    ReadTokens(t);
}

// Most lines of a large file are segments: four numbers and nothing else.
// Such a line is cut and read here in one pass (ReadNumbers). False for a
// line with any other character, which then takes the general way.
bool TJGdata::ReadNumberLine(std::string_view line) {
    NumberLine numbers;
    if (!ReadNumbers(line.data(), line.data() + line.size(), numbers)) return false;
    if (numbers.Segment()) ReadSegment(numbers.v[0], numbers.v[1], numbers.v[2], numbers.Last());
    return true;
}

// The lines at the start of bytes (`offset` bytes into the stream), read
// where they stand. A line of numbers, nearly every line of a large file,
// has each byte looked at once, by the pass that reads the numbers and finds
// the line's end; any other line of ASCII bytes is cut and read as usual.
// Stops before a line that has no line end in bytes (it may go on in the
// next piece), that has a byte of 0x80 or above, or that a NUL ends (the end
// of the text): those take the general way. Empty lines are passed over, as
// everywhere. Returns how many bytes it took.
std::size_t TJGdata::ReadLinesInPlace(std::string_view bytes, std::uint64_t offset) {
    const char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    const char* p = begin;
    while (p < end) {
        if (*p == '\r' || *p == '\n') {
            ++p;
            continue;
        }
        NumberLine numbers;
        const char* q = ReadNumbers(p, end, numbers);
        const bool plain = q != nullptr;  // numbers alone
        if (!plain) {
            q = FindEndOrWide(p, end);
            if (q < end && static_cast<unsigned char>(*q) >= 0x80) break;
        }
        if (q == end || *q == 0) break;
        const std::string_view line(p, static_cast<std::size_t>(q - p));
        p = q + 1;
        m_progress.done = offset + static_cast<std::uint64_t>(p - begin);
        if (!plain)
            ReadTempLine(line);
        else if (numbers.Segment())
            ReadSegment(numbers.v[0], numbers.v[1], numbers.v[2], numbers.Last());
    }
    return static_cast<std::size_t>(p - begin);
}

// The arrays keep the chunked length the model promises; what this sizes is
// the room behind it. Grown the usual way, doubling, a large file's array is
// copied again and again on the way and every copy lands on fresh pages,
// which the system hands out one fault at a time. So when an array outgrows
// its room, it is given room for what the whole file will likely bring,
// judged by the share of the file read so far (and a sixteenth more), as
// long as that is more than doubling would give and the share is large
// enough to tell (kSample). Room that a wrong guess leaves empty costs
// address space, and memory only as far as the helper that brings its
// pages in runs ahead of the reader (fresh_memory.h). Room the system
// cannot give falls back to doubling.
std::size_t TJGdata::RoomFor(std::size_t capacity, int count) const {
    std::size_t room = DoubledRoom(capacity, count);
    const ReadProgress& p = m_progress;
    if (p.done >= kSample && p.done < p.total) {
        const double whole = static_cast<double>(count) * static_cast<double>(p.total) / static_cast<double>(p.done);
        room = std::max(room, static_cast<std::size_t>(std::min(whole * 17.0 / 16.0, kMaxRoom)));
    }
    return room;
}

template <class T>
FreshPages* TJGdata::FreshPagesOf(const std::vector<T>& array) const {
    for (const FreshRoom& r : m_freshRoom) {
        if (r.array == &array) return r.pages.get();
    }
    return nullptr;
}

// Large room is readied for filling, and its pages are brought in on a
// helper thread while the reader fills it (fresh_memory.h). The helper
// leaves the block before the block moves.
template <class T>
void TJGdata::Foresee(std::vector<T>& array, int count) {
    if (static_cast<std::size_t>(count) + kEntChunk <= array.capacity()) return;
    FreshPages* pages = FreshPagesOf(array);
    if (pages) pages->Stop();
    try {
        array.reserve(std::min(RoomFor(array.capacity(), count), array.max_size()));
    } catch (const std::bad_alloc&) {
        array.reserve(DoubledRoom(array.capacity(), count));
    }
    constexpr std::size_t kLargeRoom = std::size_t{4} << 20;
    if (array.capacity() * sizeof(T) < kLargeRoom) return;
    if (!pages) pages = m_freshRoom.emplace_back(FreshRoom{&array, std::make_unique<FreshPages>()}).pages.get();
    pages->Start(array.data(), array.capacity() * sizeof(T), array.data() + array.size());
}

// Before an array grows by a chunk, its helper keeps off the chunk.
template <class T>
void TJGdata::ClaimChunk(std::vector<T>& array, int count) const {
    if (m_freshRoom.empty()) return;
    const std::size_t length = ChunkedLength(array, count, kEntChunk);
    if (length == array.size()) return;
    if (FreshPages* pages = FreshPagesOf(array)) pages->Claim(array.data() + std::min(array.capacity(), length));
}

template <class T>
T& TJGdata::Append(std::vector<T>& array, int& count, int kind) {
    Foresee(EntNo, EntN);
    Foresee(array, count);
    ClaimChunk(EntNo, EntN);
    ClaimChunk(array, count);
    SetEntNo(kind, count);
    // Elements past the count are still as the chunked growth made them.
    T& e = AppendChunked(array, count, kEntChunk);
    SetEntAttr(e.att);
    return e;
}

// Every entity but a segment ends the running polyline and dimension and
// uses up the attribute bits and the indicated-point number.
void TJGdata::EndEntity() {
    w_Attr = 0;
    w_IPNo = 0;
    w_CrvFl = false;
    w_DimFl = false;
}

template <class Char>
void TJGdata::ReadTokens(const LineTokens<Char>& t) {
    const int n = t.n;
    const View<Char> t0 = t[0];
    auto num = [&t](int k) { return TextToFloat(t[k]); };
    auto integer = [&t](int k) { return TextToInt(t[k]); };

    if (Find(t0, "file=") != npos) {
        ZumenFile = Text(From(t0, 5));
        return;
    }
    if (!CommandInitial(t0[0])) {
        if (n == 4) ReadSegment(t);
        return;
    }
    if (Is(t0, "hk") && n >= 2) {
        Jikukaku = num(1);
        return;
    }
    if (Is(t0, "hs") && n >= 17) {
        for (int k = 0; k < 16; ++k) LGrpScale[static_cast<std::size_t>(k)] = num(k + 1);
        return;
    }
    if (Is(t0, "hzs") && n >= 3) {
        ZumenXsize = num(1);
        ZumenYsize = num(2);
        return;
    }
    if ((Is(t0, "hcw") || Is(t0, "hch") || Is(t0, "hcd") || Is(t0, "hcc")) && n >= 11) {
        for (int k = 1; k <= 10; ++k) {
            TMojisyu& m = Mojisyu[static_cast<std::size_t>(k)];
            if (Is(t0, "hcw"))
                m.w = num(k);
            else if (Is(t0, "hch"))
                m.h = num(k);
            else if (Is(t0, "hcd"))
                m.d = num(k);
            else
                m.c = integer(k);
        }
        return;
    }
    if (Is(t0, "bz")) {
        Zusun = true;
        return;
    }
    if (Is(t0, "hn") && n >= 5) {
        AreaX1 = num(1);
        AreaY1 = num(2);
        AreaX2 = num(3);
        AreaY2 = num(4);
        return;
    }
    if (Is(t0, "hrgb") && n >= 9) {
        for (int k = 1; k < n && k <= 356; ++k) RGB[static_cast<std::size_t>(k)] = integer(k);
        return;
    }
    if (Begins(t0, "lgn") || Begins(t0, "lyn")) {
        std::u16string name = Text(From(t0, 3));
        for (int k = 1; k < n; ++k) {
            name += u' ';
            name += Text(t[k]);
        }
        if (t0[1] == 'g')
            LGrpName[static_cast<std::size_t>(w_LGrp)] = std::move(name);
        else
            LayName[static_cast<std::size_t>(w_LGrp * 16 + w_Lay)] = std::move(name);
        return;
    }
    if (Begins(t0, "lg") || Begins(t0, "ly")) {
        const int v = DigitAt(t0, 2, 16) < 0 ? 0 : DigitAt(t0, 2, 16);
        if (t0[1] == 'g') {
            if (w_FlgLGrp) {
                CurLGrp = v;
                w_FlgLGrp = false;
            }
            w_LGrp = v;
            if (n >= 2) LGrpStat[static_cast<std::size_t>(v)] = integer(1);
        } else {
            if (w_FlgLay) {
                CurLay = v;
                w_FlgLay = false;
            }
            w_Lay = v;
            if (n >= 2) LayStat[static_cast<std::size_t>(w_LGrp * 16 + v)] = integer(1);
        }
        w_CrvFl = false;
        return;
    }
    if (Begins(t0, "lc")) {
        const int c = TextToInt(From(t0, 2));
        if (w_FlgCol) {
            CurCol = c;
            w_FlgCol = false;
        }
        w_Col = c;
        if (c == 10 && n >= 2) w_SlCol = integer(1);
        w_CrvFl = false;
        return;
    }
    if (Begins(t0, "lt")) {
        const int v = TextToInt(From(t0, 2));
        if (w_FlgLtp) {
            CurLtp = v;
            w_FlgLtp = false;
        }
        w_Ltp = v;
        w_CrvFl = false;
        return;
    }
    if (Begins(t0, "lw")) {
        const int v = TextToInt(From(t0, 2));
        if (w_FlgWid) {
            CurWid = v;
            w_FlgWid = false;
        }
        w_Wid = v;
        WidF = true;
        w_CrvFl = false;
        return;
    }
    if (Begins(t0, "cn$")) {
        if (CurFont.empty()) CurFont = Text(From(t0, 3));
        w_Font = Text(From(t0, 3));
        w_CrvFl = false;
        return;
    }
    if (Begins(t0, "cn")) {
        const int k = TextToInt(From(t0, 2));
        const bool sized = k == 0 && n >= 5;
        if (w_FlgMjs) {
            CurMjs = k;
            if (sized) {
                CurMjsW = num(1);
                CurMjsH = num(2);
                CurMjsD = num(3);
                CurMjsC = integer(4);
            }
            w_FlgMjs = false;
        }
        w_Mjs = k;
        if (sized) {
            w_MjsW = num(1);
            w_MjsH = num(2);
            w_MjsD = num(3);
            w_MjsC = integer(4);
        }
        w_CrvFl = false;
        return;
    }
    if (Begins(t0, "cc")) {
        const int b = DigitAt(t0, 2, 10);
        w_Mbs = b >= 0 && b <= 8 ? b : 0;
        w_CrvFl = false;
        return;
    }
    if (t0.size() == 2 && t0[0] == 'z' && t0[1] >= '1' && t0[1] <= '5') {
        w_Attr |= 1 << (t0[1] - '1');
        return;
    }
    if (Begins(t0, "pn")) {
        w_PtCol = TextToInt(From(t0, 2));
        w_CrvFl = false;
        return;
    }
    if (Is(t0, "pl")) {
        ++w_CrvNo;
        w_CrvFl = true;
        w_DimFl = false;
        return;
    }
    if (Is(t0, "msg")) {
        w_DimFl = true;
        w_CrvFl = false;
        return;
    }
    if (Is(t0, "#")) {
        w_CrvFl = false;
        w_DimFl = false;
        return;
    }
    if (Begins(t0, "hp") && n >= 3) {
        ReadIndicatedPoint(t);
        return;
    }
    if (Begins(t0, "hhp")) {
        ReadIndicatedPointNo(t0);
        return;
    }
    if (Is(t0, "ci") && n == 4) {
        TJwwEntCircle& e = Append(EntCirc, EntCircN, kEntCirc);
        e.cx = num(1);
        e.cy = num(2);
        e.cr = num(3);
        EndEntity();
        return;
    }
    if (Is(t0, "ci") && n >= 8) {
        TJwwEntArc& e = Append(EntArc, EntArcN, kEntArc);
        e.cx = num(1);
        e.cy = num(2);
        e.cr = num(3);
        e.sa = num(4);
        e.ea = num(5);
        e.he = num(6);
        e.ka = num(7);
        EndEntity();
        return;
    }
    if (n >= 6 && t0.size() == 2 && t0[0] == 'c') {
        static constexpr std::string_view kTextCommands[] = {"ch", "cv", "cs", "cr", "co",
                                                             "cp", "ct", "ck", "cz", "c2"};
        for (int no = 0; no < 10; ++no) {
            if (Is(t0, kTextCommands[no])) {
                ReadText(t, no);
                return;
            }
        }
    }
    if (Is(t0, "pt") && n == 3) {
        TJwwEntPnt& e = Append(EntPnt, EntPntN, kEntPnt);
        e.att.Col = w_PtCol;
        e.px = num(1);
        e.py = num(2);
        EndEntity();
        return;
    }
    if (Is(t0, "pt") && n >= 6) {
        TJwwEntMark& e = Append(EntMark, EntMarkN, kEntMark);
        e.att.Col = w_PtCol;
        e.px = num(1);
        e.py = num(2);
        e.bai = num(3);
        e.ang = num(4);
        e.cod = integer(5);
        EndEntity();
        return;
    }
    if (Is(t0, "BL") && n >= 4) {
        TJwwEntBlk& e = Append(EntBlk, EntBlkN, kEntBlk);
        e.px = num(1);
        e.py = num(2);
        e.nam = Text(t[3]);
        EndEntity();
        return;
    }
    if (Is(t0, "sl") && (n == 5 || n == 7 || n >= 9)) {
        ReadSolid(t);
        return;
    }
    // Arc and ring solids share their leading fields.
    auto curved = [&](auto& e) -> auto& {
        e.Color = w_SlCol;
        e.cx = num(1);
        e.cy = num(2);
        e.cr = num(3);
        e.he = num(4);
        e.ka = num(5);
        e.sa = num(6);
        e.da = num(7);
        return e;
    };
    if ((Is(t0, "sc") || Is(t0, "se")) && n >= 9) {
        curved(Is(t0, "sc") ? Append(EntSldC, EntSldCN, kEntSldC) : Append(EntSldE, EntSldEN, kEntSldE)).fl =
            integer(8);
        EndEntity();
        return;
    }
    if ((Is(t0, "so") || Is(t0, "sg")) && n >= 9) {
        curved(Is(t0, "so") ? Append(EntSldO, EntSldON, kEntSldO) : Append(EntSldG, EntSldGN, kEntSldG)).ri = num(8);
        EndEntity();
        return;
    }
    if (n == 4) ReadSegment(t);
}

template <class Char>
void TJGdata::ReadIndicatedPoint(const LineTokens<Char>& t) {
    const View<Char> t0 = t[0];
    View<Char> digits = From(t0, 2);
    int kind = 0;
    static constexpr std::string_view kSuffixes[] = {"-", "ln", "ci", "ch"};
    for (int s = 0; s < 4; ++s) {
        const std::size_t p = Find(t0, kSuffixes[s]);
        if (p == npos) continue;
        digits = p > 2 ? t0.substr(2, p - 2) : View<Char>();
        kind = s + 1;
    }
    const int k = TextToInt(digits);
    if (k < 1 || k > 99) return;
    TJwwIndPoint& ip = IPoints[static_cast<std::size_t>(k)];
    ip.flg = true;
    ip.x = TextToFloat(t[1]);
    ip.y = TextToFloat(t[2]);
    ip.sta = kind;
    ++IPointN;
}

template <class Char>
void TJGdata::ReadIndicatedPointNo(View<Char> t0) {
    std::size_t len = t0.size();
    static constexpr std::string_view kSuffixes[] = {"ln", "ci", "ch"};
    for (std::string_view suffix : kSuffixes) {
        const std::size_t p = Find(t0, suffix);
        if (p != npos && p >= 3) len = p - 3;
    }
    w_IPNo = TextToInt(From(t0, 3).substr(0, len));
}

template <class Char>
void TJGdata::FillText(TJwwEntText& e, const LineTokens<Char>& t, int no) const {
    e.no = no;
    e.cc = w_Mbs;
    e.cn = w_Mjs;
    if (w_Mjs >= 1 && w_Mjs <= 10) {
        const TMojisyu& m = Mojisyu[static_cast<std::size_t>(w_Mjs)];
        e.mw = m.w;
        e.mh = m.h;
        e.md = m.d;
        e.att.Col = m.c;
    } else {
        e.mw = w_MjsW;
        e.mh = w_MjsH;
        e.md = w_MjsD;
        e.att.Col = w_MjsC;
    }
    e.x1 = TextToFloat(t[1]);
    e.y1 = TextToFloat(t[2]);
    e.x2 = TextToFloat(t[3]);
    e.y2 = TextToFloat(t[4]);
    e.fo = w_Font;
    e.st = Text(t[5]);
}

template <class Char>
void TJGdata::ReadText(const LineTokens<Char>& t, int no) {
    if (w_DimFl && no == 2) {
        TJwwEntDim& d = Append(EntDim, EntDimN, kEntDim);
        d.lin = EntSunLine;
        d.lin.CrvNo = 0;
        SetEntAttr(d.txt.att);
        FillText(d.txt, t, no);
    } else {
        TJwwEntText& e = Append(EntText, EntTextN, kEntText);
        FillText(e, t, no);
    }
    EndEntity();
}

template <class Char>
void TJGdata::ReadSegment(const LineTokens<Char>& t) {
    ReadSegment(TextToFloat(t[0]), TextToFloat(t[1]), TextToFloat(t[2]), TextToFloat(t[3]));
}

void TJGdata::ReadSegment(double x1, double y1, double x2, double y2) {
    TJwwEntLine* e;
    if (w_DimFl) {
        e = &EntSunLine;
        *e = TJwwEntLine{};
        SetEntAttr(e->att);
    } else {
        e = &Append(EntLine, EntLineN, kEntLine);
        e->CrvNo = w_CrvFl ? w_CrvNo : 0;
    }
    e->x1 = x1;
    e->y1 = y1;
    e->x2 = x2;
    e->y2 = y2;
    KeepRunning();
}

// A segment keeps the polyline and the dimension running, and uses up the
// attribute bits and the indicated-point number.
void TJGdata::KeepRunning() {
    w_Attr = 0;
    w_IPNo = 0;
}

template <class Char>
void TJGdata::ReadSolid(const LineTokens<Char>& t) {
    double x[5] = {}, y[5] = {};
    for (int k = 1; k <= 4 && 2 * k < t.n; ++k) {
        x[k] = TextToFloat(t[2 * k - 1]);
        y[k] = TextToFloat(t[2 * k]);
    }
    auto eq = [&](int a, int b) { return SamePoint(x[a], y[a], x[b], y[b]); };
    auto two = [&](int a, int b) {
        TJwwEntSld2& e = Append(EntSld2, EntSld2N, kEntSld2);
        e.Color = w_SlCol;
        e.x1 = x[a];
        e.y1 = y[a];
        e.x2 = x[b];
        e.y2 = y[b];
    };
    auto three = [&](int a, int b, int c) {
        TJwwEntSld3& e = Append(EntSld3, EntSld3N, kEntSld3);
        e.Color = w_SlCol;
        e.x1 = x[a];
        e.y1 = y[a];
        e.x2 = x[b];
        e.y2 = y[b];
        e.x3 = x[c];
        e.y3 = y[c];
    };
    if (t.n == 5) {
        two(1, 2);
    } else if (t.n == 7) {
        if (eq(1, 2))
            two(1, 3);
        else if (eq(2, 3))
            two(1, 2);
        else
            three(1, 2, 3);
    } else if (eq(1, 2) && eq(1, 3)) {
        two(1, 4);
    } else if (eq(2, 3) && eq(2, 4)) {
        two(1, 2);
    } else if (eq(1, 2) && eq(3, 4)) {
        two(1, 3);
    } else if (eq(4, 1) || eq(4, 2) || eq(4, 3)) {
        three(1, 2, 3);
    } else if (eq(3, 1) || eq(3, 2)) {
        three(1, 2, 4);
    } else if (eq(2, 1)) {
        three(1, 3, 4);
    } else {
        TJwwEntSld4& e = Append(EntSld4, EntSld4N, kEntSld4);
        e.Color = w_SlCol;
        e.x1 = x[1];
        e.y1 = y[1];
        e.x2 = x[2];
        e.y2 = y[2];
        e.x3 = x[3];
        e.y3 = y[3];
        e.x4 = x[4];
        e.y4 = y[4];
    }
    EndEntity();
}

}  // namespace tolva

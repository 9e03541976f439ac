#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tolva {

class Canvas;
class FreshPages;

// Attributes every entity carries, copied from the reader's current state
// when the entity is created.
struct TJwwEntAttr {
    int IPNo = 0;
    int LGrp = 0;
    int Lay = 0;
    int Col = 0;
    int Ltp = 0;
    int Wid = 0;
    int Attr = 0;
};

struct TJwwEntLine {
    TJwwEntAttr att;
    int CrvNo = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct TJwwEntCircle {
    TJwwEntAttr att;
    double cx = 0, cy = 0, cr = 0;
};

struct TJwwEntArc {
    TJwwEntAttr att;
    double cx = 0, cy = 0, cr = 0, sa = 0, ea = 0, he = 0, ka = 0;
};

struct TJwwEntText {
    TJwwEntAttr att;
    int no = 0, cc = 0, cn = 0;
    double mw = 0, mh = 0, md = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::u16string fo, st;
};

struct TJwwEntPnt {
    TJwwEntAttr att;
    double px = 0, py = 0;
};

struct TJwwEntMark {
    TJwwEntAttr att;
    double px = 0, py = 0, bai = 0, ang = 0;
    int cod = 0;
};

struct TJwwEntDim {
    TJwwEntAttr att;
    TJwwEntLine lin;
    TJwwEntText txt;
};

struct TJwwEntBlk {
    TJwwEntAttr att;
    double px = 0, py = 0;
    std::u16string nam;
};

struct TJwwEntSld2 {
    TJwwEntAttr att;
    int Color = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct TJwwEntSld3 {
    TJwwEntAttr att;
    int Color = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
};

struct TJwwEntSld4 {
    TJwwEntAttr att;
    int Color = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
};

// Arc-shaped solid ("sc" and "se"); angles in radians.
struct TJwwEntSldC {
    TJwwEntAttr att;
    int Color = 0;
    double cx = 0, cy = 0, cr = 0, he = 0, ka = 0, sa = 0, da = 0;
    int fl = 0;
};

// Ring-shaped solid ("so" and "sg"); angles in radians.
struct TJwwEntSldD {
    TJwwEntAttr att;
    int Color = 0;
    double cx = 0, cy = 0, cr = 0, he = 0, ka = 0, sa = 0, da = 0, ri = 0;
};

// One element of the arrival order: kind code and index within that kind.
struct TJwwEntNo {
    int yn = 0;
    int no = 0;
};

// Kind codes of the arrival order.
enum EntKind : int {
    kEntLine = 1,
    kEntCirc = 2,
    kEntArc = 3,
    kEntText = 4,
    kEntPnt = 5,
    kEntMark = 6,
    kEntDim = 7,
    kEntBlk = 8,
    kEntSld2 = 9,
    kEntSld3 = 10,
    kEntSld4 = 11,
    kEntSldC = 12,
    kEntSldE = 13,
    kEntSldO = 14,
    kEntSldG = 15,
};

struct TJwwIndPoint {
    bool flg = false;
    double x = 0, y = 0;
    int sta = 0;  // suffix of the "hp" command: 0 none, 1 "-", 2 "ln", 3 "ci", 4 "ch"
};

// One gap-search result.
struct Tb_MarkCircle {
    double cx = 0, cy = 0, cr = 0;
};

// The two end points a gap-search mark lies between, as end point ids:
// the segment's index in EntLine times 2, plus 0 for (x1, y1) or 1 for
// (x2, y2). Closing the gap moves them.
struct Tb_MarkEnds {
    std::uint32_t a = 0, b = 0;
};

// What kind of opening a mark stands at.
enum class MarkKind : std::uint8_t { End, Body, Over };

// A point of a mark, in drawing millimetres.
struct Tb_MarkPoint {
    double x = 0, y = 0;
};

struct TMojisyu {
    double w = 3.0, h = 3.0, d = 0.0;
    int c = 2;
};

// The length of a growable array whose valid part is count long once
// AppendChunked has appended one more element. The array grows in chunks:
// when the new count is 1 modulo the chunk its length becomes count +
// chunk - 1, so large selections are read without a reallocation per
// entity; otherwise it keeps its length.
template <class T>
std::size_t ChunkedLength(const std::vector<T>& array, int count, int chunk) {
    const int next = count + 1;
    if (next % chunk == 1 || static_cast<int>(array.size()) < next) return static_cast<std::size_t>(next) + chunk - 1;
    return array.size();
}

// Appends one element to a growable array whose valid part is count long.
template <class T>
T& AppendChunked(std::vector<T>& array, int& count, int chunk) {
    const std::size_t length = ChunkedLength(array, count, chunk);
    if (length != array.size()) array.resize(length);
    ++count;
    return array[static_cast<std::size_t>(count) - 1];
}

inline constexpr int kEntChunk = 1000;
inline constexpr int kMarkChunk = 100;

// The in-memory model of one handed-over drawing.
class TJGdata {
public:
    TJGdata();
    ~TJGdata();
    TJGdata(const TJGdata&) = delete;
    TJGdata& operator=(const TJGdata&) = delete;

    void DataInit();
    void DataFree();
    void SetEntNo(int a_yn, int a_no);
    void SetEntAttr(TJwwEntAttr& at) const;
    void S_Init();

    // Reads the handed-over file fn into this model (appending), in one pass
    // over its bytes. False when the file is missing or cannot be read or
    // decoded; the window ignores that and shows what it has, the checker
    // reports it.
    bool OpenTempFile(const std::u16string& fn);
    // The same from a stream of the file's bytes, taken `piece` bytes at a
    // time (tests and fuzzers read files held in memory, in small pieces).
    bool ReadTempStream(std::istream& in, std::size_t piece);
    // Reads already decoded text, line by line.
    void ReadTempText(std::u16string_view text);
    // Reads one line of ASCII bytes (no line end), as ReadTempText would
    // read it decoded, without decoding it: a hand-back follows the file's
    // lines through the reader again at the reader's own speed.
    void ReadTempAsciiLine(std::string_view line);
    // The same for a pass that needs to know what each line gives, not its
    // numbers: a line of numbers alone (nearly every line of a large file)
    // is cut without reading them, and the segment it gives lies at 0 0 0 0.
    // True for such a line.
    bool CountTempAsciiLine(std::string_view line);
    // The same for the lines of numbers alone at the start of bytes, in one
    // pass: the segments they give (at most `most`) into segments; stops
    // before any other line, a line without its line end, and the line that
    // would give one segment more. Returns the bytes taken, line ends and
    // all (CR LF as one).
    std::size_t CountNumberLines(std::string_view bytes, int most, int& segments);
    // Token 0 of one line as the reader cuts it: the command the line gives;
    // count, when given, gets the line's token count n.
    static std::u16string CommandOf(std::u16string_view line, int* count = nullptr);

    // Bounding rectangle of the selection in drawing millimetres, written
    // into the view state's ExtMinX .. ExtMaxY.
    void GetMinMaxZahyo() const;

    // Drawing onto the preview (render_*.cpp). Every renderer divides the
    // entity's coordinates by its drawing scale and takes its colours from
    // GraAtt; dcol >= 0 forces that colour (0x00BBGGRR) instead, and the
    // render pass passes -1. dispmode is the display mode of GraAtt, off in
    // this system, so every pen is one pixel wide.
    //
    // The whole model, kind by kind: images and solids underneath, then
    // segments, circles, arcs, points, marks, texts and dimensions. Stops
    // early while CheckAbort says so.
    void GLDrawALL(Canvas& C) const;
    void GLDrawLine(Canvas& C, bool dispmode, int dcol, const TJwwEntLine& e) const;
    void GLDrawCirc(Canvas& C, bool dispmode, int dcol, const TJwwEntCircle& e) const;
    void GLDrawArc(Canvas& C, bool dispmode, int dcol, const TJwwEntArc& e) const;
    void GLDrawSolid2(Canvas& C, bool dispmode, int dcol, const TJwwEntSld2& e) const;
    void GLDrawSolid3(Canvas& C, bool dispmode, int dcol, const TJwwEntSld3& e) const;
    void GLDrawSolid4(Canvas& C, bool dispmode, int dcol, const TJwwEntSld4& e) const;
    void GLDrawSolidC(Canvas& C, bool dispmode, int dcol, const TJwwEntSldC& e) const;
    void GLDrawSolidE(Canvas& C, bool dispmode, int dcol, const TJwwEntSldC& e) const;
    void GLDrawSolidO(Canvas& C, bool dispmode, int dcol, const TJwwEntSldD& e) const;
    void GLDrawSolidG(Canvas& C, bool dispmode, int dcol, const TJwwEntSldD& e) const;
    void GLDrawPnt(Canvas& C, bool dispmode, int dcol, const TJwwEntPnt& e) const;
    void GLDrawMark(Canvas& C, bool dispmode, int dcol, const TJwwEntMark& e) const;
    // The hatched box of an image reference; other texts draw nothing here.
    void GLDrawImage(Canvas& C, bool dispmode, int dcol, const TJwwEntText& e) const;
    // The dimension's line and text; with hojof set, auxiliary ones (line
    // type or pen 9) are left out.
    void GLDrawDim(Canvas& C, bool dispmode, bool hojof, int dcol, const TJwwEntDim& e) const;
    // The gap-search marks: for each, a red ring of radius mr (the window
    // passes ten pixels' worth) and one of the gap's own radius.
    // A mark of the open-end search shows its kind: a square instead of the
    // first ring for Body, a diamond for Over.
    void GLDrawMarking3(Canvas& C, double mr) const;

    // Picking (pick.cpp): the first shown entity, in a fixed order of kinds,
    // with a characteristic point within sra of (srx, sry), all in drawing
    // millimetres. True with its kind code, index and that point; false with
    // etp and eno 0.
    bool GetElement2(double srx, double sry, double sra, int& etp, int& eno, double& picx, double& picy) const;

    bool MojiCode = false;
    double Jikukaku = 0.0;
    std::u16string ZumenFile;
    std::array<double, 16> LGrpScale{};
    double ZumenXsize = 1189, ZumenYsize = 841;
    std::array<TMojisyu, 11> Mojisyu{};  // index 1..10; 0 unused
    std::array<int, 357> RGB{};          // index 1..356; 0 unused
    bool Zusun = false;
    double AreaX1 = 0, AreaY1 = 0, AreaX2 = 0, AreaY2 = 0;
    int CurLGrp = 0, CurLay = 0, CurCol = 1, CurLtp = 1, CurWid = 0;
    int CurMjs = 1;
    double CurMjsW = 2.0, CurMjsH = 2.0, CurMjsD = 0.0;
    int CurMjsC = 1;
    std::u16string CurFont;
    std::vector<TJwwIndPoint> IPoints;  // 100 entries, 0..99
    int IPointN = 0;
    bool WidF = false;
    std::vector<int> LGrpStat;
    std::vector<std::u16string> LGrpName;
    std::vector<int> LayStat;
    std::vector<std::u16string> LayName;

    int EntN = 0;
    std::vector<TJwwEntNo> EntNo;
    int EntLineN = 0;
    std::vector<TJwwEntLine> EntLine;
    int EntCircN = 0;
    std::vector<TJwwEntCircle> EntCirc;
    int EntArcN = 0;
    std::vector<TJwwEntArc> EntArc;
    int EntTextN = 0;
    std::vector<TJwwEntText> EntText;
    int EntPntN = 0;
    std::vector<TJwwEntPnt> EntPnt;
    int EntMarkN = 0;
    std::vector<TJwwEntMark> EntMark;
    int EntDimN = 0;
    std::vector<TJwwEntDim> EntDim;
    int EntBlkN = 0;
    std::vector<TJwwEntBlk> EntBlk;
    int EntSld2N = 0;
    std::vector<TJwwEntSld2> EntSld2;
    int EntSld3N = 0;
    std::vector<TJwwEntSld3> EntSld3;
    int EntSld4N = 0;
    std::vector<TJwwEntSld4> EntSld4;
    int EntSldCN = 0;
    std::vector<TJwwEntSldC> EntSldC;
    int EntSldEN = 0;
    std::vector<TJwwEntSldC> EntSldE;
    int EntSldON = 0;
    std::vector<TJwwEntSldD> EntSldO;
    int EntSldGN = 0;
    std::vector<TJwwEntSldD> EntSldG;
    TJwwEntLine EntSunLine;
    int aCol = 0;

    // What the last read from a file or stream took, for handing back, which
    // replaces the file only while it still holds exactly that: the digest of
    // all its bytes (ByteDigest), valid when ReadWhole (read to its end).
    std::uint64_t ReadDigest = 0;
    bool ReadWhole = false;

    std::vector<Tb_MarkCircle> b_mark;
    int b_markN = 0;
    // b_markEnds[k] are the end points of mark k; as long as b_mark.
    std::vector<Tb_MarkEnds> b_markEnds;
    // Carrier ids: a segment's index in EntLine; EntLineN + an arc's index in EntArc; EntLineN + EntArcN + a
    // circle's index in EntCirc. End ids: a carrier id times 2, plus 0 for its first end ((x1, y1), an arc's start
    // angle) or 1 for its second. For kind End, b_markEnds[k] = {q, r} (q the open end, r the other end); for Body
    // and Over, {q, carrier id of the partner}; the point X where q's carrier meets the partner, in drawing
    // millimetres, is b_markAt[k] (for End, the other end r). The pair search gives segment end ids.
    std::vector<MarkKind> b_markKind;    // as long as b_mark; all End after the pair search
    std::vector<Tb_MarkPoint> b_markAt;  // as long as b_mark

private:
    // The tests' reference reader and model comparison reach the reader's
    // state below.
    friend class ReferenceReader;

    template <class Char>
    class LineTokens;

    // One line, as ASCII bytes (char) or as UTF-16 text (char16_t).
    template <class Char>
    void ReadTempLine(std::basic_string_view<Char> line);
    template <class Char>
    void ReadTokens(const LineTokens<Char>& t);
    template <class Char>
    void ReadIndicatedPoint(const LineTokens<Char>& t);
    template <class Char>
    void ReadIndicatedPointNo(std::basic_string_view<Char> t0);
    template <class Char>
    void ReadText(const LineTokens<Char>& t, int no);
    bool ReadNumberLine(std::string_view line);
    std::size_t ReadLinesInPlace(std::string_view bytes, std::uint64_t offset);
    template <class Char>
    void ReadSegment(const LineTokens<Char>& t);
    void ReadSegment(double x1, double y1, double x2, double y2);
    // What reading a segment does to the running state.
    void KeepRunning();
    template <class Char>
    void ReadSolid(const LineTokens<Char>& t);
    template <class Char>
    void FillText(TJwwEntText& e, const LineTokens<Char>& t, int no) const;
    void EndEntity();
    void EmptyEntities();
    template <class T>
    T& Append(std::vector<T>& array, int& count, int kind);
    // Room for an array before it grows by a chunk (reader.cpp).
    template <class T>
    void Foresee(std::vector<T>& array, int count);
    std::size_t RoomFor(std::size_t capacity, int count) const;
    template <class T>
    void ClaimChunk(std::vector<T>& array, int count) const;
    template <class T>
    FreshPages* FreshPagesOf(const std::vector<T>& array) const;
    void StopFreshPages();
    // Reading ends with the helpers stopped, however it ends.
    struct PagesStopAtEnd {
        TJGdata& model;
        explicit PagesStopAtEnd(TJGdata& m) : model(m) {}
        ~PagesStopAtEnd() { model.StopFreshPages(); }
    };

    bool w_FlgLGrp = true, w_FlgLay = true, w_FlgCol = true, w_FlgLtp = true, w_FlgWid = true, w_FlgMjs = true,
         w_FlgMbs = true, w_FlgFont = true, w_FlgPCol = true, w_FlgSCol = true;
    int w_IPNo = 0;
    int w_LGrp = 0, w_Lay = 0;
    int w_Col = 1, w_Ltp = 1, w_Wid = 0;
    int w_Mjs = 1;
    double w_MjsW = 2.0, w_MjsH = 2.0, w_MjsD = 0.0;
    int w_MjsC = 1;
    int w_Mbs = 0;
    std::u16string w_Font;
    int w_Attr = 0;
    int w_CrvNo = 0;
    bool w_CrvFl = false;
    bool w_DimFl = false;
    int w_PtCol = 1;
    int w_SlCol = 0;

    // How far the reader is through the bytes of its stream, when the stream
    // can tell its length; all 0 otherwise.
    struct ReadProgress {
        std::uint64_t total = 0;
        std::uint64_t done = 0;
    };
    ReadProgress m_progress;
    std::unique_ptr<LineTokens<char>> m_byteTokens;
    std::unique_ptr<LineTokens<char16_t>> m_unitTokens;
    // While a file is read: the helpers bringing in the pages of the large
    // arrays' room, each with the array it serves (fresh_memory.h).
    struct FreshRoom {
        const void* array;
        std::unique_ptr<FreshPages> pages;
    };
    std::vector<FreshRoom> m_freshRoom;
};

// The kind of mark k of the model; End where none is recorded.
inline MarkKind MarkKindOf(const TJGdata& model, int k) {
    const auto i = static_cast<std::size_t>(k);
    return k >= 0 && i < model.b_markKind.size() ? model.b_markKind[i] : MarkKind::End;
}

}  // namespace tolva

#pragma once

// The reader of the handed-over file as it was first written: the whole file
// read into memory, decoded to UTF-16 as a whole, split into lines, and each
// line cut into 400 strings. Slow and greedy, and kept only as the yardstick
// the streaming reader must match in every field of the model (the
// differential tests and the fuzzers).

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/model.h"

namespace tolva {

class ReferenceReader {
public:
    // What OpenTempFile did with a file of these bytes.
    static bool ReadBytes(TJGdata& d, std::string_view bytes);
    static bool OpenTempFile(TJGdata& d, const std::u16string& fn);
    static void ReadTempText(TJGdata& d, std::u16string_view text);

    // The reader's private state of a model, field by field, for comparing
    // two models.
    struct State {
        bool w_FlgLGrp, w_FlgLay, w_FlgCol, w_FlgLtp, w_FlgWid, w_FlgMjs, w_FlgMbs, w_FlgFont, w_FlgPCol, w_FlgSCol;
        int w_IPNo, w_LGrp, w_Lay, w_Col, w_Ltp, w_Wid, w_Mjs;
        double w_MjsW, w_MjsH, w_MjsD;
        int w_MjsC, w_Mbs;
        std::u16string w_Font;
        int w_Attr, w_CrvNo;
        bool w_CrvFl, w_DimFl;
        int w_PtCol, w_SlCol;
    };
    static State StateOf(const TJGdata& d);

private:
    struct LineTokens {
        static constexpr int kMaxTokens = 400;
        int Cut(std::u16string_view line);
        std::u16string_view operator[](int k) const { return tok[static_cast<std::size_t>(k)]; }
        std::array<std::u16string, kMaxTokens> tok;
        int n = 0;
    };

    explicit ReferenceReader(TJGdata& d) : model(d) {}

    void ReadTempLine(std::u16string_view line);
    void ReadTokens(const LineTokens& t);
    void ReadIndicatedPoint(const LineTokens& t);
    void ReadIndicatedPointNo(std::u16string_view t0);
    void ReadText(const LineTokens& t, int no);
    void ReadSegment(const LineTokens& t);
    void ReadSolid(const LineTokens& t);
    void FillText(TJwwEntText& e, const LineTokens& t, int no) const;
    void EndEntity();
    template <class T>
    T& Append(std::vector<T>& array, int& count, int kind);

    TJGdata& model;
    LineTokens m_tokens;
};

}  // namespace tolva

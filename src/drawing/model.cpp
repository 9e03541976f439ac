/*
 * Sets up, resets and tears down the drawing model, and supplies the small steps that store an
 * entity. Construction and destruction run through DataInit and DataFree, which share
 * EmptyEntities for the entity arrays. The w_ fields hold the current state, which SetEntAttr
 * copies into an entity, while SetEntNo records its place in the arrival order.
 */
#include "drawing/model.h"

#include "drawing/line_tokens.h"
#include "util/fresh_memory.h"

namespace tolva {

namespace {

const std::u16string kDefaultFont = u"<ＭＳ ゴシック>";

TJwwEntLine DefaultSunLine() {
    TJwwEntLine l;
    l.att.Col = 1;
    l.att.Ltp = 1;
    l.x2 = 1.0;
    return l;
}

// The count is kept apart from the vector's size, so both must drop together; clear alone would
// keep the capacity.
template <class T>
void Empty(std::vector<T>& array, int& count) {
    array.clear();
    array.shrink_to_fit();
    count = 0;
}

}  // namespace

TJGdata::TJGdata()
    : m_byteTokens(std::make_unique<LineTokens<char>>()), m_unitTokens(std::make_unique<LineTokens<char16_t>>()) {
    DataInit();
}

// Defined here because LineTokens is only declared in model.h, and the unique_ptr members need the
// complete type to delete it.
TJGdata::~TJGdata() { DataFree(); }

void TJGdata::DataInit() {
    S_Init();
    w_IPNo = 0;
    w_Attr = 0;
    w_CrvNo = 0;
    w_CrvFl = false;
    w_DimFl = false;

    MojiCode = false;
    Jikukaku = 0.0;
    ZumenFile.clear();
    LGrpScale.fill(1.0);
    ZumenXsize = 1189;
    ZumenYsize = 841;
    Mojisyu.fill(TMojisyu{});
    RGB.fill(0);
    Zusun = false;
    AreaX1 = AreaY1 = AreaX2 = AreaY2 = 0.0;
    CurLGrp = 0;
    CurLay = 0;
    CurCol = 1;
    CurLtp = 1;
    CurWid = 0;
    CurMjs = 1;
    CurMjsW = 2.0;
    CurMjsH = 2.0;
    CurMjsD = 0.0;
    CurMjsC = 1;
    CurFont.clear();
    // assign overwrites entries that remain from an earlier drawing, which resize would keep.
    IPoints.assign(100, TJwwIndPoint{});
    IPointN = 0;
    WidF = false;
    LGrpStat.assign(16, 0);
    LGrpName.assign(16, std::u16string());
    LayStat.assign(256, 0);
    LayName.assign(256, std::u16string());

    EmptyEntities();
    EntSunLine = DefaultSunLine();
    aCol = 0;
}

// Leaves the layer tables with no entries, so DataInit must run before they are indexed again.
void TJGdata::DataFree() {
    LGrpStat.clear();
    LGrpName.clear();
    LayStat.clear();
    LayName.clear();
    IPoints.clear();
    EmptyEntities();
}

void TJGdata::EmptyEntities() {
    // Must come first: the helpers work on the room of the arrays released below.
    StopFreshPages();
    EntN = 0;
    EntNo.clear();
    EntNo.shrink_to_fit();
    Empty(EntLine, EntLineN);
    Empty(EntCirc, EntCircN);
    Empty(EntArc, EntArcN);
    Empty(EntText, EntTextN);
    Empty(EntPnt, EntPntN);
    Empty(EntMark, EntMarkN);
    Empty(EntDim, EntDimN);
    Empty(EntBlk, EntBlkN);
    Empty(EntSld2, EntSld2N);
    Empty(EntSld3, EntSld3N);
    Empty(EntSld4, EntSld4N);
    Empty(EntSldC, EntSldCN);
    Empty(EntSldE, EntSldEN);
    Empty(EntSldO, EntSldON);
    Empty(EntSldG, EntSldGN);
}

void TJGdata::StopFreshPages() { m_freshRoom.clear(); }

void TJGdata::SetEntNo(int a_yn, int a_no) {
    // With EntN at 1000 the next count is 1001, so the array grows to 2000 entries and e is the
    // one at index 1000.
    TJwwEntNo& e = AppendChunked(EntNo, EntN, kEntChunk);
    e.yn = a_yn;
    e.no = a_no;
}

void TJGdata::SetEntAttr(TJwwEntAttr& at) const {
    at.IPNo = w_IPNo;
    at.LGrp = w_LGrp;
    at.Lay = w_Lay;
    at.Col = w_Col;
    at.Ltp = w_Ltp;
    at.Wid = w_Wid;
    at.Attr = w_Attr;
}

// Leaves w_IPNo, w_Attr and the curve and dimension state alone; DataInit resets those itself.
void TJGdata::S_Init() {
    w_FlgLGrp = w_FlgLay = w_FlgCol = w_FlgLtp = w_FlgWid = true;
    w_FlgMjs = w_FlgMbs = w_FlgFont = w_FlgPCol = w_FlgSCol = true;
    w_LGrp = 0;
    w_Lay = 0;
    w_Col = 1;
    w_Ltp = 1;
    w_Wid = 0;
    w_Mjs = 1;
    w_MjsW = 2.0;
    w_MjsH = 2.0;
    w_MjsD = 0.0;
    w_MjsC = 1;
    w_Mbs = 0;
    w_Font = kDefaultFont;
    w_PtCol = 1;
    w_SlCol = 0;
}

}  // namespace tolva

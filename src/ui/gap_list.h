#pragma once

#include <string>
#include <vector>

#include "drawing/model.h"
#include "search/gap_closing.h"

namespace tolva {

// The line of the result list for mark number `number` (from 1): its centre
// and the width of its gap in drawing millimetres, "　1: X 100.25 Y 0 隙間 0.5";
// a mark of the open-end search says its kind there instead of 隙間 when it
// is not an end short of another end ("届かない", "はみ出し").
std::u16string GapLine(int number, const Tb_MarkCircle& m, MarkKind kind = MarkKind::End);

// The report line of the closing run: how many gaps OK will close and how
// many stay open, "　閉じる：3　開いたまま：1".
std::u16string ClosingCountLine(const GapClosing& plan);

// A coordinate as the result list writes it: as people read it, the noise
// below its 15th significant digit dropped (ReadableNumberText).
std::u16string GapNumberText(double v);
// A length worked out from the mark's coordinates (the gap's width, the
// mark's radius), as people read it: rounded where the coordinates stop
// carrying digits, so a width of 100.003 - 100 reads 0.003.
std::u16string MarkLengthText(const Tb_MarkCircle& m, double length);

// What the result list shows after a search: the report lines, then one line
// per mark of the model in the order of b_mark. Rows are written only when
// asked for, so a list of a million gaps costs no more to set up than one of
// ten; the marks are read from the model, which must outlive the list.
// In the closing run each gap line also says what OK will do with the gap:
// fates holds one per mark (none in the other runs).
class GapList {
public:
    GapList() = default;
    GapList(std::vector<std::u16string> report, const TJGdata& model, std::vector<GapFate> fates = {});

    int RowCount() const { return static_cast<int>(m_report.size()) + m_marks; }
    // The text of a row; empty for a row out of range.
    std::u16string Text(int row) const;
    // The index into b_mark a row stands for; -1 for a report line or a row
    // out of range.
    int MarkOfRow(int row) const;
    // The row of a mark; -1 for a mark out of range.
    int RowOfMark(int mark) const;

private:
    std::vector<std::u16string> m_report;
    const TJGdata* m_model = nullptr;
    int m_marks = 0;
    std::vector<GapFate> m_fates;
};

}  // namespace tolva

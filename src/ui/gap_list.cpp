/*
 * Turns the marks of the model into the text rows of the result list, each built when it is asked
 * for. Report lines come first and mark lines follow, so a row and its mark index differ by the
 * number of report lines. The row count is fixed at construction, while the mark texts are read
 * from the live model.
 */
#include "ui/gap_list.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "search/gap_width.h"
#include "search/mark_kind_text.h"
#include "util/number.h"

namespace tolva {

std::u16string GapNumberText(double v) { return ReadableNumberText(v); }

// The larger absolute centre coordinate sets how far the length can be trusted: a centre at (-250,
// 40) passes 250.
std::u16string MarkLengthText(const Tb_MarkCircle& m, double length) {
    return ReadableNumberText(length, std::max(std::fabs(m.cx), std::fabs(m.cy)));
}

std::u16string GapLine(int number, const Tb_MarkCircle& m, MarkKind kind) {
    return u"\u3000" + IntToText(number) + u": X " + GapNumberText(m.cx) + u" Y " + GapNumberText(m.cy) + u" " +
           MarkKindWord(kind) + u" " + MarkLengthText(m, GapWidth(m));
}

std::u16string ClosingCountLine(const GapClosing& plan) {
    return u"\u3000閉じる：" + IntToText(plan.closed) + u"\u3000開いたまま：" + IntToText(plan.open);
}

// The count is held between 0 and the size of b_mark: a b_markN of 5 over 3 stored marks gives 3
// rows.
GapList::GapList(std::vector<std::u16string> report, const TJGdata& model, std::vector<GapFate> fates)
    : m_report(std::move(report)),
      m_model(&model),
      m_marks(std::max(0, std::min(model.b_markN, static_cast<int>(model.b_mark.size())))),
      m_fates(std::move(fates)) {}

std::u16string GapList::Text(int row) const {
    if (row >= 0 && row < static_cast<int>(m_report.size())) {
        return m_report[static_cast<std::size_t>(row)];
    }
    const int mark = MarkOfRow(row);
    // The marks are read as they are now: a search under way may have fewer.
    if (mark < 0 || mark >= std::min(m_model->b_markN, static_cast<int>(m_model->b_mark.size()))) {
        return {};
    }
    const std::u16string line =
        GapLine(mark + 1, m_model->b_mark[static_cast<std::size_t>(mark)], MarkKindOf(*m_model, mark));
    // Without a fate for this mark, as when fates is empty, the line ends after the width.
    if (static_cast<std::size_t>(mark) >= m_fates.size()) {
        return line;
    }
    return line + u" " + GapFateText(m_fates[static_cast<std::size_t>(mark)]);
}

// With 2 report lines and 3 marks, rows 2 to 4 give marks 0 to 2, while rows 1 and 5 give -1.
int GapList::MarkOfRow(int row) const {
    const int mark = row - static_cast<int>(m_report.size());
    return mark >= 0 && mark < m_marks ? mark : -1;
}

int GapList::RowOfMark(int mark) const {
    return mark >= 0 && mark < m_marks ? static_cast<int>(m_report.size()) + mark : -1;
}

}  // namespace tolva

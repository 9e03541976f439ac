#include "ui/qt/limit_edit.h"

#include <QLineEdit>

#include <algorithm>

#include "ui/form_layout.h"

namespace tolva {

namespace {

// The limit never cuts what the box holds: a text longer than 16 characters
// may shrink but not grow.
void FitLimit(QLineEdit* edit, qsizetype length) {
    edit->setMaxLength(std::max(kLimitEditChars, static_cast<int>(std::min<qsizetype>(length, 32767))));
}

}  // namespace

QLineEdit* MakeLimitEdit(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(kLimitEditChars);
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit] { FitLimit(edit, edit->text().size()); });
    return edit;
}

void SetLimitEditText(QLineEdit* edit, const std::u16string& text) {
    FitLimit(edit, static_cast<qsizetype>(text.size()));
    edit->setText(QString::fromStdU16String(text));
    // Show the number from its first digit, not scrolled to its end.
    edit->setCursorPosition(0);
}

}  // namespace tolva

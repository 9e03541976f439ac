#pragma once

#include <string>

class QLineEdit;
class QWidget;

namespace tolva {

// An edit box for a gap limit: typing stops at 16 characters, but a longer
// text put in by the program (from the settings file) stays whole and can
// still be shortened. Numbers only, so no input method.
QLineEdit* MakeLimitEdit(QWidget* parent);

// Puts text into a limit edit unchanged, however long it is.
void SetLimitEditText(QLineEdit* edit, const std::u16string& text);

}  // namespace tolva

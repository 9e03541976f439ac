#pragma once

#include "util/date.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tolva {

// What the operating system tells the program, each behind a seam that the
// window fills with the real source and tests fill with a fake.

// Whether Escape is held down now, asked of the installed probe; false when
// none is installed. Long loops poll it, so it reads the key state directly.
bool EscDown();
void SetEscProbe(std::function<bool()> probe);

// Local date and time from the system clock, or from the clock a test set;
// an empty function restores the system clock.
DateTime Now();
void SetClock(std::function<DateTime()> clock);

// Local time of the file's last write; nothing when it cannot be read.
std::optional<DateTime> FileModifiedTime(std::u16string_view path);

// Folder of the running executable with a trailing separator; empty when the
// system does not tell.
std::u16string ExecutableDir();

// Full path of the running executable; empty when the system does not tell.
std::u16string ExecutablePath();

}  // namespace tolva

#pragma once

#include <string>
#include <system_error>

#include "drawing/hand_back_writer.h"

namespace tolva {

// The two runs that hand a drawing back, as the user's words name what was
// not done.
enum class HandBackRun { Marks, Closing };

// Why nothing was handed back, for the user: the reason, what was not done
// and that the drawing was not changed. Empty for HandBackRefusal::None.
std::u16string RefusalText(HandBackRefusal why, HandBackRun run);

// The message for a file that could not be written: its name (the last
// part of the path), why in the words a user acts on (no permission, a
// read-only drive, a full disk, a folder, out of memory), and that the
// drawing was not changed.
std::u16string WriteFailureText(const std::u16string& file, std::error_code why);

// The handed-over file could not be read again: its name and that the
// drawing was not changed.
std::u16string ReadFailureText(const std::u16string& file);

// Memory ran out while the new content was made or written.
std::u16string OutOfMemoryText();

}  // namespace tolva

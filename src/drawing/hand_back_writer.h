#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/model.h"

namespace tolva {

// What became of a hand-back to the host.
enum class HandBackStatus {
    Nothing,  // nothing to hand back (no finished search, no gap): the file is untouched
    Written,  // the new content replaced the file in one step
    Refused,  // the selection cannot go back whole: nothing was written
    Failed,   // writing failed: the file is as the host wrote it
};

// The outcome and, for Refused and Failed, a Japanese message for the user
// that says why and that the drawing was not changed; empty otherwise.
struct HandBackResult {
    HandBackStatus status = HandBackStatus::Nothing;
    std::u16string message;
};

// One end that closing moves; end is an end id (see TJGdata::b_markKind).
// A segment's end goes to (x, y) in the file's own coordinates (real size,
// or drawing size after "bz"); an arc's end to the angle `angle` in degrees
// (its start angle sa for end 0, its end angle ea for end 1), its centre and
// radius as they are.
struct EndPointMove {
    std::uint32_t end = 0;
    double x = 0, y = 0;
    double angle = 0;
};

// The new content of the handed-over file, or why there is none.
struct HandBackText {
    bool ok = false;
    std::string bytes;      // when ok: the whole file, byte-order mark included
    std::u16string reason;  // when not ok: the Japanese message
};

// A line the host wrote for Tolva and does not read back: its command
// begins with "h" ("hq", "hs", "hp1" ...), or it names the drawing file
// ("file="). Neither mode writes such a line back.
bool IsHostHeaderLine(std::u16string_view line);

// The marks of model.b_mark as the host should add them to the drawing:
// no "hd", so nothing of the selection is erased. original is the
// handed-over file as the host wrote it; model was read from it.
HandBackText MarkedFileText(std::string_view original, const TJGdata& model);

// The selection written back with the moved end points: "hd", a message
// line with the two counts, then every line of original except the host's
// header lines, byte for byte, but for the numbers of moved end points.
// moves is sorted by end. Refused (not ok) when the selection holds what the
// command language cannot carry back whole, or when original no longer
// reads as model.
HandBackText ClosedFileText(std::string_view original, const TJGdata& model, const std::vector<EndPointMove>& moves,
                            int closed, int open);

// Reads source (the handed-over file), makes the new content from its bytes
// and writes it into target through a temporary file in the same folder and
// one replace. When source cannot be read, make refuses or the write fails,
// target is untouched and the result says so.
HandBackResult RewriteHandBack(const std::u16string& source, const std::u16string& target,
                               const std::function<HandBackText(std::string_view)>& make);

}  // namespace tolva

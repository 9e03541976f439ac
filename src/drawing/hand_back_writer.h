#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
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
// that says why and that the drawing was not changed; empty otherwise. A
// Failed write also keeps the system's reason (permission_denied,
// no_space_on_device, read_only_file_system, is_a_directory,
// not_enough_memory, ...), and which file it could not read or write.
struct HandBackResult {
    HandBackStatus status = HandBackStatus::Nothing;
    std::u16string message;
    std::error_code error;
    std::u16string file;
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
// ("file="). Neither mode writes such a line back. "hhp" is no such line:
// it gives the entity after it its indicated-point number, and goes back
// with that entity.
bool IsHostHeaderLine(std::u16string_view line);

// The host's write state as its header gives it: the first plain "lg",
// "ly", "lc", "lt" and "lw" lines before the selection's first entity, as
// the lines to write (a layer state of "#gn" after the digit is no part of
// it). The host writes the layer group, layer, colour, line type and, with
// "#zw", width it draws with at the end of its header; the last such lines
// of a returned file stay in force after the run, so a returned file ends
// with these, and the user's settings stay where they were.
std::vector<std::u16string> HostWriteState(std::string_view original);

// The marks of model.b_mark as the host should add them to the drawing:
// no "hd", so nothing of the selection is erased; on the write state's
// layer in its group's scale, then the write state again. original is the
// handed-over file as the host wrote it; model was read from it. Refused
// when original is no longer the file model was read from.
HandBackText MarkedFileText(std::string_view original, const TJGdata& model);

// The selection written back with the moved end points: "hd", a message
// line with the two counts, then every line of original except the host's
// header lines, byte for byte, but for the numbers of moved end points and
// the layer states and names of "#gn" (a state line loses its state, a name
// line goes: the host would apply them); last the host's write state.
// moves is sorted by end. Refused (not ok) when the selection holds what the
// command language cannot carry back whole, or when original is no longer
// the file model was read from (any byte of it) or no longer reads as model.
HandBackText ClosedFileText(std::string_view original, const TJGdata& model, const std::vector<EndPointMove>& moves,
                            int closed, int open);

// The message for a file that could not be written: its name (the last
// part of the path), why in the words a user acts on (no permission, a
// read-only drive, a full disk, a folder, out of memory), and that the
// drawing was not changed.
std::u16string WriteFailureText(const std::u16string& file, std::error_code why);

// Reads source (the handed-over file), makes the new content from its bytes
// and writes it into target through a temporary file in the same folder and
// one replace. When source cannot be read, make refuses, memory runs out or
// the write fails, target is untouched and the result says so, naming the
// file and the reason.
HandBackResult RewriteHandBack(const std::u16string& source, const std::u16string& target,
                               const std::function<HandBackText(std::string_view)>& make);

}  // namespace tolva

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/model.h"
#include "util/spliced_text.h"

namespace tolva {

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

// Why the writer gives no new content; each goes with the words the user
// is shown (hand_back/messages.h). The file stays as the host wrote it.
enum class HandBackRefusal {
    None,
    ChangedSinceRead,  // the file is no longer the one the model was read from
    Unreadable,        // a line of it does not decode
    LineNotBack,       // the selection holds a line that cannot go back whole
    Blocks,            // the selection holds blocks, which "hd" would erase for good
    Dimensions,        // the same for dimensions
};

// The new content of the handed-over file, or why there is none. The
// content keeps runs of the original where they stand (see SplicedText):
// valid as long as the original is.
struct HandBackText {
    bool ok = false;
    HandBackRefusal reason = HandBackRefusal::None;  // when not ok
    SplicedText text;                                // when ok: the whole file, byte-order mark included

    std::string Bytes() const { return text.Str(); }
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
// (ChangedSinceRead) when original is no longer the file model was read
// from.
HandBackText MarkedFileText(std::string_view original, const TJGdata& model);

// The selection written back with the moved end points: "hd", a message
// line with the two counts, then every line of original except the host's
// header lines, byte for byte, but for the numbers of moved end points and
// the layer states and names of "#gn" (a state line loses its state, a name
// line goes: the host would apply them); last the host's write state.
// moves is sorted by end. Refused (not ok) when a line does not decode
// (Unreadable), when the selection holds what the command language cannot
// carry back whole (LineNotBack, Blocks, Dimensions), or when original is no
// longer the file model was read from (any byte of it) or no longer reads as
// model (ChangedSinceRead). The lines that do not change stay where they
// stand in original: it is read again in one pass, line by line, through
// one reader, nothing of it copied but the lines rewritten.
HandBackText ClosedFileText(std::string_view original, const TJGdata& model, const std::vector<EndPointMove>& moves,
                            int closed, int open);

}  // namespace tolva

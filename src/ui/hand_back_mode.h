#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolva {

// How the window was started. By default it only reads the handed-over file;
// the two other runs, each started by a .BAT of its own, hand a result back
// to the host through the same file when the user presses OK after a search.
enum class HandBackMode {
    ReadOnly,   // no switch: the host's file is never written
    MarkGaps,   // --mark-gaps: a circle on each gap is added to the drawing
    CloseGaps,  // --close-gaps: the gaps are closed by snapping their end points
};

// The mode the program's arguments ask for ("--mark-gaps" or
// "--close-gaps"); ReadOnly without either. Other arguments are ignored, and
// of the two switches the last one given counts.
HandBackMode HandBackModeFromArgs(const std::vector<std::u16string>& args);

// The window's title: the plain caption for reading only, and a word of what
// OK will do in the two hand-back runs.
std::u16string FormCaptionOf(HandBackMode mode);

// The .BAT that the host's external transformation runs for this mode.
std::u16string_view HostBatOf(HandBackMode mode);

// What the run does, in a few words, beside its .BAT.
std::u16string_view HostBatPurpose(HandBackMode mode);

// What a user who started the window without the host (no handed-over
// file, an empty preview) is to do: start it from the host's external
// transformation through one of the three .BATs. The status line's one
// line, and the preview's lines.
std::u16string StartFromHostNote();
std::vector<std::u16string> StartFromHostLines();

}  // namespace tolva

#pragma once

#include <string>

#include "drawing/model.h"

namespace tolva {

// The close-up of mark `mark` (an index into b_mark) as the window shows it
// after its fit and the choice of that gap in the result list: centred on
// the mark, the marks drawn and the chosen one highlighted; written as a PNG
// file of width × height pixels. False, with a reason in error, on failure.
bool WriteGapPng(const TJGdata& d, int mark, const std::string& path, int width, int height, std::string& error);

// One close-up per mark into the folder dir, gap-0001.png, gap-0002.png, ...,
// and last gaps.csv: "number,x,y,width" and a line per gap with its centre
// and width as the result list writes them. The folder is made when missing.
// It must be new, empty or hold exactly an earlier run's close-ups (its
// gaps.csv and pictures that gaps.csv lists); anything else is refused and
// left untouched. Pictures of the earlier run beyond this run's gaps are
// removed once the new gaps.csv is written, so none stays behind stale.
// On failure the files of this run are removed again, so that no gaps.csv
// vouches for a set of pictures that is not whole.
bool WriteCloseups(const TJGdata& d, const std::string& dir, int width, int height, std::string& error);

}  // namespace tolva

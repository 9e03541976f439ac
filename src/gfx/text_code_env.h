#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "util/date.h"

namespace tolva {

// A code text and what it stands for.
struct TStr2List {
    std::u16string s1;
    std::u16string s2;
};

// The values the text special codes need that stay fixed for a run.
struct TTextCodeEnv {
    std::u16string ZumenFile;  // the drawing's full path as the host hands it over
    std::u16string TCodeText;
    std::u16string M1Text;
    std::u16string M2Text;
    double CodeScale = 0.0;
    double CodeScaleDiv = 0.0;
    DateTime FileDate{};  // last write of ZumenFile, or the start of the run
    std::vector<TStr2List> CodeList;
    int CodeListN = 0;  // valid entries of CodeList
};

// The one context the text renderers read, filled when the window is shown.
extern TTextCodeEnv TextCodeEnv;

// Fills TextCodeEnv for a drawing stored at zumenFile whose current layer
// group has the scale codeScale. FileDate is the file's last write rounded
// down to even seconds, the resolution of the DOS file times the host keeps,
// when the file exists; otherwise the current date and time.
void FillTextCodeEnv(std::u16string_view zumenFile, double codeScale);

// Back to the empty context of program start.
void ResetTextCodeEnv();

}  // namespace tolva

// Baking a TrueType font into the files an asset pipeline keeps: the font
// picture, its character list and its kerning pairs.
#pragma once

#include <string>

#include "vexadraw/types.h"

namespace vexafont {

struct BakeRequest {
    std::string fontPath;       // UTF-8, as given
    DWORD pixelSize = 0;
    std::wstring characters;    // empty: the library's default list
    COLORREF ink = 0x00FFFFFF;
    COLORREF key = 0x00FF00FF;
    bool kerning = true;
    DWORD faceIndex = 0;
    std::string outputName;     // NAME: NAME.png, NAME.chars and NAME.kern
};

// Writes the three files and prints a summary line on the standard output;
// returns the exit status, reporting failures on the standard error.
int Bake(const BakeRequest& request);

}  // namespace vexafont

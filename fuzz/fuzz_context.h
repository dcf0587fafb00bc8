// Contexts with an open offscreen display, one per orientation and pixel
// format, each made once per fuzzing process: opening a display is slow.
#pragma once

#include "core/access.h"
#include "vexadraw/classes.h"

namespace vexa::fuzz {

constexpr DWORD kOrientations[] = {VXORIENTATION_0, VXORIENTATION_90, VXORIENTATION_270, VXORIENTATION_180};

struct FuzzContext {
    CVexaDraw draw;
    CVexaDisplay display{&draw};

    CVexaSurface& BackBuffer() { return *display.GetBackBuffer(); }
    bool Is555() { return (VexaAccess::Helper(&draw)->display.dwDisplayFormat & VXFORMAT_555) != 0; }
};

// Bits 0-1 of choice pick the orientation, bit 2 the 5-5-5 format.
inline FuzzContext& Context(uint8_t choice)
{
    static FuzzContext* contexts[8] = {};
    FuzzContext*& context = contexts[choice & 7];
    if (!context) {
        context = new FuzzContext;
        context->display.SetDisplayMode(kOrientations[choice & 3]);
        if (context->display.CreateOffscreenDisplay(0, 64, 48) != VX_OK) __builtin_trap();
        // Only window displays give 5-5-5; the arithmetic follows the format word.
        if (choice & 4) VexaAccess::Helper(&context->draw)->display.dwDisplayFormat = VXFORMAT_555 | VXFORMAT_DIRECT;
    }
    return *context;
}

}  // namespace vexa::fuzz

/*
 * Works out the origin and the two steps that map a logical pixel to its memory element. The signs
 * of the display's pitches and the helper's orientation each become a count of quarter turns, and
 * their sum modulo 4 picks one of four layouts. The two public functions share that step and
 * differ only in the row lengths they pass to it.
 */
#include "surface/geometry.h"

namespace {

// Quarter turns counter-clockwise.
enum Turn { kUpright = 0, kQuarterCounterClockwise = 1, kHalf = 2, kQuarterClockwise = 3 };

// The display memory's own order, read from the signs of its pitches.
int DisplayTurn(const VexaDisplayProperties& display)
{
    const bool xForward = display.lDisplayXPitch >= 0;
    const bool yForward = display.lDisplayYPitch >= 0;
    if (xForward && yForward) return kUpright;
    if (!xForward && !yForward) return kHalf;
    return xForward ? kQuarterClockwise : kQuarterCounterClockwise;
}

int OrientationTurn(DWORD orientation)
{
    switch (orientation) {
    case VXORIENTATION_90: return kQuarterCounterClockwise;
    case VXORIENTATION_270: return kQuarterClockwise;
    case VXORIENTATION_180: return kHalf;
    default: return kUpright;
    }
}

// uprightRow is the row length when the picture is upright or half turned,
// turnedRow the row length when it lies turned by a quarter.
void Layout(VexaSurfaceInfo* info, const CVexaSurfaceHelper* helper, LONG uprightRow, LONG turnedRow)
{
    const LONG w = static_cast<LONG>(info->dwWidth);
    const LONG h = static_cast<LONG>(info->dwHeight);
    // An empty side counts as one pixel here, so the origin does not wrap below zero.
    const LONG lastX = w > 0 ? w - 1 : 0;
    const LONG lastY = h > 0 ? h - 1 : 0;
    // Turns in opposite directions cancel: a clockwise display (3) with a 90 orientation (1) gives
    // 4 % 4 = 0, upright.
    switch ((DisplayTurn(helper->display) + OrientationTurn(helper->dwOrientation)) % 4) {
    case kUpright:
        info->dwOrigin = 0;
        info->lXStep = 1;
        info->lYStep = uprightRow;
        break;
    case kQuarterCounterClockwise:
        // For width 3 and rows of 4, x = 0, 1, 2 lies at elements 8, 4, 0 and y moves along the
        // row.
        info->dwOrigin = static_cast<DWORD>(lastX) * static_cast<DWORD>(turnedRow);
        info->lXStep = -turnedRow;
        info->lYStep = 1;
        break;
    case kQuarterClockwise:
        info->dwOrigin = static_cast<DWORD>(lastY);
        info->lXStep = turnedRow;
        info->lYStep = -1;
        break;
    default:
        // For 3 by 2 pixels and rows of 4, the origin is 6 and pixel (2, 1) lands on 6 - 2 - 4 =
        // 0.
        info->dwOrigin = static_cast<DWORD>(lastY) * static_cast<DWORD>(uprightRow) + static_cast<DWORD>(lastX);
        info->lXStep = -1;
        info->lYStep = -uprightRow;
        break;
    }
    info->dwOrientation = helper->dwOrientation;
}

}  // namespace

void VexaComputeGeometry(VexaSurfaceInfo* info, const CVexaSurfaceHelper* helper)
{
    Layout(info, helper, static_cast<LONG>(VexaEven(info->dwWidth)), static_cast<LONG>(VexaEven(info->dwHeight)));
}

void VexaComputeVideoGeometry(VexaSurfaceInfo* info, const CVexaSurfaceHelper* helper, LONG rowLength)
{
    Layout(info, helper, rowLength, rowLength);
}

// Where logical pixel (x, y) of a surface lies in its memory, for each
// orientation: element dwOrigin + x * lXStep + y * lYStep.
#pragma once

#include "core/surface_helper.h"

// Sizes raised to the next even number: every surface row and column count
// in memory is even.
constexpr DWORD VexaEven(DWORD n) { return (n + 1) & ~1u; }

// Lays out a surface in system memory: rows of even(width) pixels, or of
// even(height) pixels when the picture lies turned by a quarter.
void VexaComputeGeometry(VexaSurfaceInfo* info, const CVexaSurfaceHelper* helper);

// Lays out memory whose rows hold rowLength pixels (a locked video surface or
// the display memory), whatever the turn.
void VexaComputeVideoGeometry(VexaSurfaceInfo* info, const CVexaSurfaceHelper* helper, LONG rowLength);

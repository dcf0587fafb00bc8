// libpng reports errors and warnings by printing them to the standard error
// stream. A library must not write to its program's streams: errors end the
// decode through the jump buffer without a word, and warnings are dropped
// (every problem that matters comes back as the call's result).
#pragma once

#include <png.h>

namespace vexa {

[[noreturn]] inline void PngQuietError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
inline void PngQuietWarning(png_structp, png_const_charp) {}

}  // namespace vexa

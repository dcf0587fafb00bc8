// VX_ALWAYS_INLINE marks the small helpers of the pixel rows: the lanes
// operations, the blends and effects on a pixel or a register, the per-pixel
// alpha steps. Left to the compiler, -O2 keeps some of them out of line and
// a call per register then costs as much as the register's arithmetic; the
// rows must run at the same speed whatever optimisation level a build uses.
#pragma once

#if defined(__GNUC__) || defined(__clang__)
#define VX_ALWAYS_INLINE __attribute__((always_inline)) inline
#else
#define VX_ALWAYS_INLINE inline
#endif

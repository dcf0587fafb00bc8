// The line kernels: a straight run along one axis, Bresenham's line and the
// antialiased line, each instantiated per format and opacity mode. A kernel
// starts at the line's first end point and steps toward the second; every
// pixel it touches lies in the box the two end points span.
#pragma once

#include <cstddef>
#include <cstdint>

#include "render/kernels/fill_kernel.h"
#include "render/kernels/pixel_ops.h"

namespace vexa {

// A line as the kernels walk it: from `start`, `columns` steps of xStep
// elements toward the second end point and `rows` steps of yStep elements
// down to it. Both counts stay far below 2^31: the end points lie inside the
// surface, or at least inside its memory.
struct LineWalk {
    WORD* start;
    ptrdiff_t xStep;
    ptrdiff_t yStep;
    LONG columns;
    LONG rows;
};

template <class Format, OpacityMode kMode>
void DrawLinePixel(WORD* pixel, DWORD color, DWORD opacity)
{
    *pixel = WORD(ApplyOpacity<Format, kMode>(*pixel, color, opacity));
}

// count pixels from start, step elements apart. A run along the memory's
// unit step is a one-row fill, with its pair stores, through the vector part
// of the kernel level's fill row where there is one.
template <class Format, OpacityMode kMode>
void StraightLine(WORD* start, ptrdiff_t step, LONG count, DWORD color, DWORD opacity, FillVectorsFn fillVectors)
{
    if (step == 1 || step == -1) {
        DrawFillRow(&FillRow<Format, kMode>::Row, fillVectors, step > 0 ? start : start - (count - 1), count, color,
                    opacity);
        return;
    }
    for (LONG i = 0; i < count; ++i) DrawLinePixel<Format, kMode>(start + ptrdiff_t(i) * step, color, opacity);
}

// Bresenham's line along its major axis (columns when columns >= rows, else
// rows), with major and minor the two step counts: e = 2 minor - major; for
// each major step: draw the pixel, if e >= 0 step along the minor axis and
// e -= 2 major, step along the major axis and e += 2 minor; then draw the
// last pixel, which is the second end point.
template <class Format, OpacityMode kMode>
void BresenhamLine(const LineWalk& line, DWORD color, DWORD opacity)
{
    const bool xMajor = line.columns >= line.rows;
    const int64_t major = xMajor ? line.columns : line.rows;
    const int64_t minor = xMajor ? line.rows : line.columns;
    const ptrdiff_t majorStep = xMajor ? line.xStep : line.yStep;
    const ptrdiff_t minorStep = xMajor ? line.yStep : line.xStep;
    int64_t error = 2 * minor - major;
    WORD* pixel = line.start;
    for (int64_t i = 0; i < major; ++i) {
        DrawLinePixel<Format, kMode>(pixel, color, opacity);
        if (error >= 0) {
            pixel += minorStep;
            error -= 2 * major;
        }
        pixel += majorStep;
        error += 2 * minor;
    }
    DrawLinePixel<Format, kMode>(pixel, color, opacity);
}

// The blend factors of an antialiased line, by opacity mode, for the end
// points and, from the 8-bit fraction w of a step, for its main pixel and the
// neighbour past it on the minor axis:
//   mode       end point   main pixel              neighbour pixel
//   opaque     31          (255 - w) >> 3          w' >> 3
//   half       16          (255 - w) >> 4          w' >> 4
//   blend v    v >> 3      ((255 - w) * v) >> 11   (w' * v) >> 11
// with w' = 255 - (w ^ 254), which is w ^ 1: the two weights of a step sum
// to 254 or 256, not 255. Every factor lies in 0..31.
template <OpacityMode kMode>
struct AntialiasFactors {
    static constexpr DWORD End(DWORD opacity)
    {
        if constexpr (kMode == OpacityMode::kOpaque) return 31;
        else if constexpr (kMode == OpacityMode::kHalf) return 16;
        else return opacity >> 3;
    }
    static constexpr DWORD Main(DWORD w, DWORD opacity) { return OfWeight(255 - w, opacity); }
    static constexpr DWORD Neighbour(DWORD w, DWORD opacity) { return OfWeight(255 - (w ^ 254), opacity); }

private:
    static constexpr DWORD OfWeight(DWORD weight, DWORD opacity)
    {
        if constexpr (kMode == OpacityMode::kOpaque) return weight >> 3;
        else if constexpr (kMode == OpacityMode::kHalf) return weight >> 4;
        else return (weight * opacity) >> 11;
    }
};

// The antialiased line: every pixel is blended, the end points with the end
// factor. A 45-degree line is its diagonal. Otherwise a 16.16 accumulator
// advances by f = (minor << 16) / major per major step; when it passes
// 0xFFFF it keeps its fraction and the line steps along the minor axis. Each
// of the major - 1 inner steps blends its pixel with the main factor and the
// neighbour one minor step further with the neighbour factor, w being the
// accumulator's top fraction byte. The neighbour never passes the second end
// point's row (x-major) or column (y-major), and no pixel is blended twice.
template <class Format, OpacityMode kMode>
void AntialiasedLine(const LineWalk& line, DWORD color, DWORD opacity)
{
    using Factors = AntialiasFactors<kMode>;
    const DWORD end = Factors::End(opacity);
    auto blend = [color](WORD* pixel, DWORD a) { *pixel = WORD(Blend<Format>(*pixel, color, a)); };

    blend(line.start, end);
    if (line.columns == line.rows) {
        const ptrdiff_t diagonal = line.xStep + line.yStep;
        for (LONG i = 1; i <= line.rows; ++i) blend(line.start + ptrdiff_t(i) * diagonal, end);
        return;
    }
    const bool xMajor = line.columns > line.rows;
    const LONG major = xMajor ? line.columns : line.rows;
    const LONG minor = xMajor ? line.rows : line.columns;
    const ptrdiff_t majorStep = xMajor ? line.xStep : line.yStep;
    const ptrdiff_t minorStep = xMajor ? line.yStep : line.xStep;
    const uint32_t fraction = uint32_t((uint64_t(minor) << 16) / uint64_t(major));
    uint32_t accumulator = 0;
    WORD* pixel = line.start;
    for (LONG i = 1; i < major; ++i) {
        accumulator += fraction;
        if (accumulator > 0xFFFF) {
            accumulator &= 0xFFFF;
            pixel += minorStep;
        }
        pixel += majorStep;
        const DWORD w = accumulator >> 8;
        blend(pixel, Factors::Main(w, opacity));
        blend(pixel + minorStep, Factors::Neighbour(w, opacity));
    }
    blend(line.start + ptrdiff_t(line.columns) * line.xStep + ptrdiff_t(line.rows) * line.yStep, end);
}

}  // namespace vexa

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "render/dispatch.h"
#include "render/kernels/line_kernels.h"
#include "render/kernels/opacity_dispatch.h"
#include "render/kernels/simd/vector_kernels.h"
#include "render/line_clip.h"
#include "render/pipeline.h"
#include "render/validate.h"
#include "surface/key_runs.h"
#include "surface/video_access.h"

using namespace vexa;

namespace {

// Every loop a line can take, chosen once per call:
//   no columns (vertical, or a single point)   StraightLine along yStep
//   no rows (horizontal)                       StraightLine along xStep
//   otherwise, VXLINE_ANTIALIAS                AntialiasedLine
//   otherwise                                  BresenhamLine
// each for the opacity modes half, opaque (no opacity asked for, or 255)
// and blend.
template <class Format>
struct LineKernel {
    static HRESULT Run(const LineWalk& line, COLORREF color, DWORD flags, const _VXLINEFX* fx)
    {
        Opacity opacity;
        if (flags & VXLINE_OPACITY) {
            if (!fx || FAILED(DecodeOpacity(fx->dwOpacity, opacity))) return E_INVALIDARG;
            if (opacity.mode == OpacityMode::kInvisible) return VX_OK;
        }
        const DWORD native = Format::FromColorref(color);
        const FormatVectors* vectors = ActiveFormatVectors<Format>();
        const FillVectorsFn fillVectors = vectors ? vectors->fill[opacity.mode] : nullptr;
        WithDrawingMode(opacity.mode, [&](auto kMode) {
            constexpr OpacityMode mode = decltype(kMode)::value;
            if (line.columns == 0)
                StraightLine<Format, mode>(line.start, line.yStep, line.rows + 1, native, opacity.value, fillVectors);
            else if (line.rows == 0)
                StraightLine<Format, mode>(line.start, line.xStep, line.columns + 1, native, opacity.value,
                                           fillVectors);
            else if (flags & VXLINE_ANTIALIAS)
                AntialiasedLine<Format, mode>(line, native, opacity.value);
            else
                BresenhamLine<Format, mode>(line, native, opacity.value);
        });
        return VX_OK;
    }
};

// Bounds verification of a line: its end points lie inside the surface, or,
// without bounds checks, the box they span lies inside the surface's memory
// (every pixel a kernel touches lies in that box). The box's exclusive edges
// must fit 32 bits: a point on the last coordinate lies outside every
// surface.
HRESULT CheckLineBounds(const VexaSurfaceInfo& info, const LineEnds& line)
{
    constexpr LONG kLast = std::numeric_limits<LONG>::max();
    const LONG left = std::min(line.x1, line.x2), right = std::max(line.x1, line.x2);
    if (right == kLast || line.y2 == kLast) return VXERR_OUTOFBOUNDS;
    return CheckBounds(info, info, RECT{left, line.y1, right + 1, line.y2 + 1});
}

// The walk of a downward line that has passed CheckLineBounds.
LineWalk WalkOf(const VexaSurfaceInfo& info, const LineEnds& line)
{
    const int64_t first = int64_t{info.dwOrigin} + int64_t{line.x1} * info.lXStep + int64_t{line.y1} * info.lYStep;
    const int64_t columns = int64_t{line.x2} - line.x1;
    const bool leftward = columns < 0;
    return LineWalk{info.pBuffer + first, leftward ? -ptrdiff_t{info.lXStep} : ptrdiff_t{info.lXStep},
                    ptrdiff_t{info.lYStep}, LONG(leftward ? -columns : columns), LONG(int64_t{line.y2} - line.y1)};
}

}  // namespace

HRESULT CVexaSurface::DrawLine(LONG x1, LONG y1, LONG x2, LONG y2, COLORREF dwColor, DWORD dwFlags,
                               _VXLINEFX* pLineFx)
{
    DropKeyRuns(this);
    CVexaSurfaceHelper* helper = VexaAccess::Helper(pDraw);
    // Lines run downward, so both directions of a line draw the same pixels.
    LineEnds line = y2 < y1 ? LineEnds{x2, y2, x1, y1} : LineEnds{x1, y1, x2, y2};
    if (ClipLine(info.rcClip, &line) != VX_OK) return VX_OK;
    if (HRESULT hr = ValidateSurfaces(helper, {&info}); FAILED(hr)) return hr;
    if (HRESULT hr = CheckLineBounds(info, line); FAILED(hr)) return hr;

    CVexaVideoAccess access(helper, &info);
    if (HRESULT hr = access.BeginSoftware(); FAILED(hr)) return hr;
    return DispatchByFormat<LineKernel>(helper, WalkOf(info, line), dwColor, dwFlags, pLineFx);
}

HRESULT CVexaSurface::DrawRect(RECT* pRect, COLORREF dwColor, DWORD dwFlags, _VXLINEFX* pLineFx)
{
    DropKeyRuns(this);
    CVexaSurfaceHelper* helper = VexaAccess::Helper(pDraw);
    if (HRESULT hr = ValidateSurfaces(helper, {&info}); FAILED(hr)) return hr;
    // Mapped once for the whole outline; the edges find the surface mapped.
    CVexaVideoAccess access(helper, &info);
    if (HRESULT hr = access.BeginSoftware(); FAILED(hr)) return hr;

    RECT rect = DefaultRect(pRect, info.dwWidth, info.dwHeight);
    if (rect.right < rect.left) std::swap(rect.left, rect.right);
    if (rect.bottom < rect.top) std::swap(rect.top, rect.bottom);
    const int64_t width = RectWidth(rect), height = RectHeight(rect);
    if (width == 0 || height == 0) return VXERR_OUTOFBOUNDS;

    // The edges share no pixel, so a translucent outline blends each pixel
    // once. Each edge is clipped and checked on its own; the first that fails
    // ends the outline with its result, and the edges before it stay drawn.
    const LONG right = rect.right - 1, bottom = rect.bottom - 1;
    HRESULT hr = DrawLine(rect.left, rect.top, right, rect.top, dwColor, dwFlags, pLineFx);
    if (FAILED(hr) || height == 1) return hr;
    hr = DrawLine(rect.left, bottom, right, bottom, dwColor, dwFlags, pLineFx);
    if (FAILED(hr) || height == 2) return hr;
    hr = DrawLine(rect.left, rect.top + 1, rect.left, bottom - 1, dwColor, dwFlags, pLineFx);
    if (FAILED(hr) || width == 1) return hr;
    return DrawLine(right, rect.top + 1, right, bottom - 1, dwColor, dwFlags, pLineFx);
}

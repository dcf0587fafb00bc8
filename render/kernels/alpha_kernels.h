// The alpha blit kernels: the stretching kernels of AlphaBlt and the offset
// kernels of AlphaBltFast, each for an alpha surface, an RGBA surface in its
// 16-bit layout and one in its 32-bit layout. What a pixel becomes is decided
// by the per-pixel rules of alpha_sources.h alone; the kernels only walk.
//
// Every loop of the family, each instantiated per format and per opacity
// mode (opaque, half, blend; WithDrawingMode picks one per call); the
// stretching kernels take their walk and sampling from the Stretch kernel:
//   AlphaSurfaceStretchKernel  single pixels at 16.16 sample positions
//   Rgba16StretchKernel        single pixels at 16.16 sample positions
//   Rgba32StretchKernel        single pixels at 16.16 sample positions
//   AlphaSurfaceOffsetKernel   pairs, source pairs or single pixels per row
//   Rgba16OffsetKernel         pairs, source pairs or single pixels per row
//   Rgba32OffsetKernel         single pixels
// The row forms of the offset kernels follow the rows' alignment: pairs of
// pixels as 32-bit words when the destination and every source start on the
// same side of a word (a leading single pixel when that side is odd), source
// pairs written pixel by pixel when only the sources start a word, single
// pixels otherwise. Each half of a pair has its own alpha, and every form
// gives the pixels of the single-pixel loop. At a vector kernel level the
// leading whole registers of each row are drawn by the level's rows
// (simd/alpha_rows.h) and these loops draw the rest.
#pragma once

#include <cstdint>

#include "render/kernels/alpha_sources.h"
#include "render/kernels/always_inline.h"
#include "render/kernels/opacity_dispatch.h"
#include "render/kernels/plane.h"
#include "render/kernels/simd/alpha_vectors.h"
#include "render/kernels/simd/vector_kernels.h"
#include "render/kernels/stretch_kernel.h"

namespace vexa {

// The opacity an alpha blit asks for: opaque without its flag; with it, the
// FX record must be given and its value be at most 255.
template <class Fx>
HRESULT DecodeAlphaOpacity(bool requested, const Fx* fx, Opacity* opacity)
{
    if (!requested) return VX_OK;
    if (!fx) return E_INVALIDARG;
    return DecodeOpacity(fx->dwOpacity, *opacity);
}

// Where the row starts of a source lie relative to 32-bit words.
enum class RowAlignment { kWord, kHalfWord, kMixed };

VX_ALWAYS_INLINE RowAlignment AlignmentOf(const void* pixel)
{
    return IsWordAligned(pixel) ? RowAlignment::kWord : RowAlignment::kHalfWord;
}

// The sources of the alpha kernels, one row at a time: the new destination
// pixel for element i, and for the 16-bit sources the same for the two
// elements of a pair read as 32-bit words (the offset kernels' pairs).
template <class Format, OpacityMode kMode>
struct AlphaSurfaceRow : AlphaSurfaceSources {
    using Sources = AlphaSurfaceSources;
    static constexpr bool kPairs = true;
    struct Words {
        uint32_t colour;
        uint32_t alpha;
    };

    DWORD opacity;

    VX_ALWAYS_INLINE DWORD Draw(DWORD d, LONG i) const
    {
        return BlendAlphaSurfacePixel<Format, kMode>(d, colour[i], alpha[i], opacity);
    }
    VX_ALWAYS_INLINE Words Load(LONG i) const { return {LoadPair(colour + i), LoadPair(alpha + i)}; }
    VX_ALWAYS_INLINE static bool Transparent(const Words& w) { return w.alpha == 0; }
    VX_ALWAYS_INLINE DWORD Draw(DWORD d, const Words& w, unsigned half) const
    {
        const unsigned shift = 16 * half;
        return BlendAlphaSurfacePixel<Format, kMode>(d, w.colour >> shift & 0xFFFF, w.alpha >> shift & 0xFFFF, opacity);
    }
    VX_ALWAYS_INLINE RowAlignment Alignment() const
    {
        const RowAlignment first = AlignmentOf(colour);
        return first == AlignmentOf(alpha) ? first : RowAlignment::kMixed;
    }
};

template <class Format, OpacityMode kMode>
struct Rgba16Row : Rgba16Sources {
    using Sources = Rgba16Sources;
    static constexpr bool kPairs = true;
    struct Words {
        uint32_t elements;
    };

    DWORD opacity;

    VX_ALWAYS_INLINE DWORD Draw(DWORD d, LONG i) const
    {
        return BlendRgba16Pixel<Format, kMode>(d, elements[i], opacity);
    }
    VX_ALWAYS_INLINE Words Load(LONG i) const { return {LoadPair(elements + i)}; }
    // Both alphas (bits 0-3 of each half) zero.
    VX_ALWAYS_INLINE static bool Transparent(const Words& w) { return (w.elements & 0x000F000F) == 0; }
    VX_ALWAYS_INLINE DWORD Draw(DWORD d, const Words& w, unsigned half) const
    {
        return BlendRgba16Pixel<Format, kMode>(d, w.elements >> (16 * half) & 0xFFFF, opacity);
    }
    VX_ALWAYS_INLINE RowAlignment Alignment() const { return AlignmentOf(elements); }
};

template <class Format, OpacityMode kMode>
struct Rgba32Row : Rgba32Sources {
    using Sources = Rgba32Sources;
    static constexpr bool kPairs = false;

    DWORD opacity;

    VX_ALWAYS_INLINE DWORD Draw(DWORD d, LONG i) const
    {
        return BlendRgba32Pixel<Format, kMode>(d, elements[i], opacity);
    }
};

template <class Source>
void OffsetSingles(WORD* d, const Source& source, LONG count)
{
    for (LONG i = 0; i < count; ++i) d[i] = WORD(source.Draw(d[i], i));
}

// Destination and sources start on the same side of a word. A pair whose two
// alphas are zero is skipped without touching the destination.
template <class Source>
void OffsetPairs(WORD* d, const Source& source, LONG count)
{
    LONG i = 0;
    if (count > 0 && !IsWordAligned(d)) {
        d[0] = WORD(source.Draw(d[0], 0));
        i = 1;
    }
    for (; i + 1 < count; i += 2) {
        const auto words = source.Load(i);
        if (Source::Transparent(words)) continue;
        const uint32_t pair = LoadPair(d + i);
        StorePair(d + i, source.Draw(pair & 0xFFFF, words, 0) | source.Draw(pair >> 16, words, 1) << 16);
    }
    if (i < count) d[i] = WORD(source.Draw(d[i], i));
}

// Only the sources start a word: source pairs, destination pixels.
template <class Source>
void OffsetSourcePairs(WORD* d, const Source& source, LONG count)
{
    LONG i = 0;
    for (; i + 1 < count; i += 2) {
        const auto words = source.Load(i);
        if (Source::Transparent(words)) continue;
        d[i] = WORD(source.Draw(d[i], words, 0));
        d[i + 1] = WORD(source.Draw(d[i + 1], words, 1));
    }
    if (i < count) d[i] = WORD(source.Draw(d[i], i));
}

template <class Source>
void OffsetRow(WORD* d, const Source& source, LONG count)
{
    if constexpr (Source::kPairs) {
        const RowAlignment sources = source.Alignment();
        if (sources == AlignmentOf(d))
            OffsetPairs(d, source, count);
        else if (sources == RowAlignment::kWord)
            OffsetSourcePairs(d, source, count);
        else
            OffsetSingles(d, source, count);
    } else {
        OffsetSingles(d, source, count);
    }
}

// An offset row through the vector part of the level, where there is one,
// and the scalar row for the pixels it leaves.
template <class Row>
void DrawOffsetRow(WORD* d, const Row& row, LONG count, AlphaOffsetVectorsFn<typename Row::Sources> vectors)
{
    const LONG done = vectors ? vectors(d, row, count, row.opacity) : 0;
    if (done < count) OffsetRow(d + done, Row{row.At(done), row.opacity}, count - done);
}

// A source row as the stretch walk draws it: in place, at a sampled column.
template <class RowSource>
struct StretchedRow {
    RowSource row;

    VX_ALWAYS_INLINE void Draw(WORD& d, ptrdiff_t column) const { d = WORD(row.Draw(d, LONG(column))); }
};

// The entries of the active level for a source kind and format; null at the
// scalar level.
template <template <class, OpacityMode> class RowSource, class Format>
const auto* ActiveAlphaVectors()
{
    using Sources = typename RowSource<Format, OpacityMode::kOpaque>::Sources;
    const FormatVectors* vectors = ActiveFormatVectors<Format>();
    return vectors ? &vectors->alpha.Of<Sources>() : nullptr;
}

// The kernel of a source kind for DispatchByFormat: the opacity is decoded
// (and an invisible one has returned) before it runs; the planes are those of
// the kind's sources, in the order of its fields, walked like the destination.
template <template <class, OpacityMode> class RowSource>
struct StretchKernel {
    template <class Format>
    struct For {
        template <class... Planes>
        static HRESULT Run(const MirroredPlane<WORD>& destination, Extent extent, StretchSteps steps, Opacity opacity,
                           const Planes&... planes)
        {
            const auto* vectors = ActiveAlphaVectors<RowSource, Format>();
            WithDrawingMode(opacity.mode, [&](auto kMode) {
                using Row = RowSource<Format, kMode()>;
                const auto rowVectors = vectors ? vectors->stretch[ModeColumn(kMode())] : nullptr;
                // The leading registers of each row, where the level has them.
                auto leading = [&](WORD* row, const StretchedRow<Row>& source) {
                    return rowVectors ? rowVectors(row, destination.innerStep, source.row, extent.inner, steps.xStep,
                                                   opacity.value)
                                      : 0;
                };
                StretchRows(
                    destination, extent, steps,
                    [&](LONG r) { return StretchedRow<Row>{{planes.Row(r)..., opacity.value}}; }, leading);
            });
            return VX_OK;
        }
    };
};

template <template <class, OpacityMode> class RowSource>
struct OffsetKernel {
    template <class Format>
    struct For {
        template <class... Planes>
        static HRESULT Run(const Plane<WORD>& destination, Extent extent, Opacity opacity, const Planes&... planes)
        {
            const auto* vectors = ActiveAlphaVectors<RowSource, Format>();
            WithDrawingMode(opacity.mode, [&](auto kMode) {
                const auto rowVectors = vectors ? vectors->offset[ModeColumn(kMode())] : nullptr;
                for (LONG r = 0; r < extent.outer; ++r)
                    DrawOffsetRow(destination.Row(r), RowSource<Format, kMode()>{planes.Row(r)..., opacity.value},
                                  extent.inner, rowVectors);
            });
            return VX_OK;
        }
    };
};

template <class Format>
using AlphaSurfaceStretchKernel = StretchKernel<AlphaSurfaceRow>::For<Format>;
template <class Format>
using Rgba16StretchKernel = StretchKernel<Rgba16Row>::For<Format>;
template <class Format>
using Rgba32StretchKernel = StretchKernel<Rgba32Row>::For<Format>;
template <class Format>
using AlphaSurfaceOffsetKernel = OffsetKernel<AlphaSurfaceRow>::For<Format>;
template <class Format>
using Rgba16OffsetKernel = OffsetKernel<Rgba16Row>::For<Format>;
template <class Format>
using Rgba32OffsetKernel = OffsetKernel<Rgba32Row>::For<Format>;

}  // namespace vexa

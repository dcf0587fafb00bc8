// The alpha blit kernels: the stretching kernels of AlphaBlt and the offset
// kernels of AlphaBltFast, each for an alpha surface, an RGBA surface in its
// 16-bit layout and one in its 32-bit layout. What a pixel becomes is decided
// by the per-pixel rules of alpha_sources.h alone; the kernels only walk.
//
// Every loop of the family, each instantiated per format and per opacity
// mode (opaque, half, blend; WithDrawingMode picks one per call):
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
// gives the pixels of the single-pixel loop.
#pragma once

#include <cstdint>

#include "render/kernels/alpha_sources.h"
#include "render/kernels/opacity_dispatch.h"
#include "render/kernels/plane.h"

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

// A surface as a stretching kernel sees it: the pixel where sampling (or, for
// the destination, drawing) starts, and the signed steps along a kernel row
// and from row to row. The row step is one element, negated where the walk
// runs against memory order: sources are always sampled from their logical
// top-left corner, and a mirrored destination is drawn from its far end.
template <class Pixel>
struct StretchPlane {
    Pixel* start;
    ptrdiff_t innerStep;
    ptrdiff_t outerStep;

    Pixel& At(ptrdiff_t column, ptrdiff_t row) const { return start[row * outerStep + column * innerStep]; }
};

// Pixels per kernel row and rows, and the source pixels per destination
// pixel along each, in 16.16 fixed point (at most kMaxStretchStep, so that a
// 16-bit fraction plus a step fits 32 bits).
struct StretchExtent {
    LONG inner;
    LONG outer;
    DWORD innerStep;
    DWORD outerStep;
};

// Destination pixel (i, j) takes the sample at offset (floor(i * innerStep /
// 65536), floor(j * outerStep / 65536)). Both offsets come from accumulators
// that start at zero for every call and every row: the fraction keeps its low
// 16 bits and gains a step, and the offset advances by what passes 16 bits.
template <class Samples>
void StretchRows(const StretchPlane<WORD>& destination, const StretchExtent& extent, const Samples& samples)
{
    DWORD rowFraction = 0;
    ptrdiff_t sampleRow = 0;
    for (LONG j = 0; j < extent.outer; ++j) {
        DWORD fraction = 0;
        ptrdiff_t sampleColumn = 0;
        for (LONG i = 0; i < extent.inner; ++i) {
            WORD& d = destination.At(i, j);
            d = WORD(samples.Draw(d, sampleColumn, sampleRow));
            fraction = (fraction & 0xFFFF) + extent.innerStep;
            sampleColumn += fraction >> 16;
        }
        rowFraction = (rowFraction & 0xFFFF) + extent.outerStep;
        sampleRow += rowFraction >> 16;
    }
}

// The sources of the stretching kernels: the new destination pixel for the
// sample at (column, row) of the clipped source rectangles.
template <class Format, OpacityMode kMode>
struct AlphaSurfaceSamples {
    StretchPlane<const WORD> colour;
    StretchPlane<const WORD> alpha;
    DWORD opacity;

    DWORD Draw(DWORD d, ptrdiff_t column, ptrdiff_t row) const
    {
        return BlendAlphaSurfacePixel<Format, kMode>(d, colour.At(column, row), alpha.At(column, row), opacity);
    }
};

template <class Format, OpacityMode kMode>
struct Rgba16Samples {
    StretchPlane<const WORD> elements;
    DWORD opacity;

    DWORD Draw(DWORD d, ptrdiff_t column, ptrdiff_t row) const
    {
        return BlendRgba16Pixel<Format, kMode>(d, elements.At(column, row), opacity);
    }
};

template <class Format, OpacityMode kMode>
struct Rgba32Samples {
    StretchPlane<const uint32_t> elements;
    DWORD opacity;

    DWORD Draw(DWORD d, ptrdiff_t column, ptrdiff_t row) const
    {
        return BlendRgba32Pixel<Format, kMode>(d, elements.At(column, row), opacity);
    }
};

// Where the row starts of a source lie relative to 32-bit words.
enum class RowAlignment { kWord, kHalfWord, kMixed };

inline RowAlignment AlignmentOf(const void* pixel)
{
    return IsWordAligned(pixel) ? RowAlignment::kWord : RowAlignment::kHalfWord;
}

// The sources of the offset kernels, one row at a time: the new destination
// pixel for element i, and for the 16-bit sources the same for the two
// elements of a pair read as 32-bit words.
template <class Format, OpacityMode kMode>
struct AlphaSurfaceRow {
    static constexpr bool kPairs = true;
    struct Words {
        uint32_t colour;
        uint32_t alpha;
    };

    const WORD* colour;
    const WORD* alpha;
    DWORD opacity;

    DWORD Draw(DWORD d, LONG i) const { return BlendAlphaSurfacePixel<Format, kMode>(d, colour[i], alpha[i], opacity); }
    Words Load(LONG i) const { return {LoadPair(colour + i), LoadPair(alpha + i)}; }
    static bool Transparent(const Words& w) { return w.alpha == 0; }
    DWORD Draw(DWORD d, const Words& w, unsigned half) const
    {
        const unsigned shift = 16 * half;
        return BlendAlphaSurfacePixel<Format, kMode>(d, w.colour >> shift & 0xFFFF, w.alpha >> shift & 0xFFFF, opacity);
    }
    RowAlignment Alignment() const
    {
        const RowAlignment first = AlignmentOf(colour);
        return first == AlignmentOf(alpha) ? first : RowAlignment::kMixed;
    }
};

template <class Format, OpacityMode kMode>
struct Rgba16Row {
    static constexpr bool kPairs = true;
    struct Words {
        uint32_t elements;
    };

    const WORD* elements;
    DWORD opacity;

    DWORD Draw(DWORD d, LONG i) const { return BlendRgba16Pixel<Format, kMode>(d, elements[i], opacity); }
    Words Load(LONG i) const { return {LoadPair(elements + i)}; }
    // Both alphas (bits 0-3 of each half) zero.
    static bool Transparent(const Words& w) { return (w.elements & 0x000F000F) == 0; }
    DWORD Draw(DWORD d, const Words& w, unsigned half) const
    {
        return BlendRgba16Pixel<Format, kMode>(d, w.elements >> (16 * half) & 0xFFFF, opacity);
    }
    RowAlignment Alignment() const { return AlignmentOf(elements); }
};

template <class Format, OpacityMode kMode>
struct Rgba32Row {
    static constexpr bool kPairs = false;

    const uint32_t* elements;
    DWORD opacity;

    DWORD Draw(DWORD d, LONG i) const { return BlendRgba32Pixel<Format, kMode>(d, elements[i], opacity); }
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

// The kernel of a source kind for DispatchByFormat: the opacity is decoded
// (and an invisible one has returned) before it runs; the planes are those of
// the kind's sources, in the order of its fields.
template <template <class, OpacityMode> class Samples>
struct StretchKernel {
    template <class Format>
    struct For {
        template <class... Planes>
        static HRESULT Run(const StretchPlane<WORD>& destination, const StretchExtent& extent, Opacity opacity,
                           const Planes&... planes)
        {
            WithDrawingMode(opacity.mode, [&](auto kMode) {
                StretchRows(destination, extent, Samples<Format, kMode()>{planes..., opacity.value});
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
            WithDrawingMode(opacity.mode, [&](auto kMode) {
                for (LONG r = 0; r < extent.outer; ++r)
                    OffsetRow(destination.Row(r), RowSource<Format, kMode()>{planes.Row(r)..., opacity.value},
                              extent.inner);
            });
            return VX_OK;
        }
    };
};

template <class Format>
using AlphaSurfaceStretchKernel = StretchKernel<AlphaSurfaceSamples>::For<Format>;
template <class Format>
using Rgba16StretchKernel = StretchKernel<Rgba16Samples>::For<Format>;
template <class Format>
using Rgba32StretchKernel = StretchKernel<Rgba32Samples>::For<Format>;
template <class Format>
using AlphaSurfaceOffsetKernel = OffsetKernel<AlphaSurfaceRow>::For<Format>;
template <class Format>
using Rgba16OffsetKernel = OffsetKernel<Rgba16Row>::For<Format>;
template <class Format>
using Rgba32OffsetKernel = OffsetKernel<Rgba32Row>::For<Format>;

}  // namespace vexa

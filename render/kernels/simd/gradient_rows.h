// The vector parts of the gradient rows that are not fills: dithered rows
// across the gradient, and rows along it, plain and dithered. Like
// pixel_lanes.h, everything is a template over lanes types local to one
// instruction-set source, widest first.
#pragma once

#include <cstdint>
#include <cstring>

#include "render/kernels/always_inline.h"
#include "render/kernels/gradient_kernels.h"
#include "render/kernels/simd/opacity_lanes.h"
#include "render/kernels/simd/vector_kernels.h"

namespace vexa::simd {

// All ones in the lanes of odd position, for as many lanes as the widest
// register holds.
alignas(32) inline constexpr WORD kOddLanes[16] = {0, 0xFFFF, 0, 0xFFFF, 0, 0xFFFF, 0, 0xFFFF,
                                                    0, 0xFFFF, 0, 0xFFFF, 0, 0xFFFF, 0, 0xFFFF};

// Entries c - 1 .. c + kPixels - 2 of the table; at c = 0 the first lane,
// which has no entry before it, repeats entry 0.
template <class V>
VX_ALWAYS_INLINE typename V::Reg EntriesBefore(const WORD* table, LONG c)
{
    if (c > 0) return V::Load(table + c - 1);
    WORD shifted[V::kPixels];
    shifted[0] = table[0];
    std::memcpy(shifted + 1, table, sizeof(WORD) * (V::kPixels - 1));
    return V::Load(shifted);
}

// The colours of positions c .. c + kPixels - 1 of a row of form kForm (see
// gradient_kernels.h for the rules); `oddFirst` tells whether the row's
// first pixel is the second half of a word. Only called where every entry
// read lies in the table. Like everything here it calls nothing but the
// lanes type: the across entries come from the scalar row.
template <class V, GradientForm kForm>
struct GradientColors {
    using Reg = typename V::Reg;

    const GradientParams& p;
    Reg odd;                 // odd lanes
    Reg secondHalves;        // lanes that are the second half of their word
    Reg even{}, oddColor{};  // across rows: the two entries
    // Along rows, dithered: the entry offsets of even and odd positions; the
    // pattern term reaches 2 << 31.
    uint64_t evenOffset = 0, oddOffset = 0;

    VX_ALWAYS_INLINE GradientColors(const GradientParams& params, LONG row, bool oddFirst, DWORD acrossEntries)
        : p(params), odd(V::Load(kOddLanes)), secondHalves(oddFirst ? V::Equal(odd, V::Splat(0)) : odd)
    {
        if constexpr (kForm == GradientForm::kAcrossDithered) {
            even = V::Splat(acrossEntries & 0xFFFF);
            oddColor = V::Splat(acrossEntries >> 16);
        } else if constexpr (kForm == GradientForm::kAlongDithered) {
            evenOffset = uint64_t(row & 1) << p.ditherShift;
            oddOffset = uint64_t(1 + (row & 1)) << p.ditherShift;
        }
    }

    // How many leading pixels of a row of `count` the registers may cover
    // without reading past the table: along dithered rows, the odd positions
    // read furthest ahead, and positions whose entry would pass the last are
    // left to the scalar row, which limits them.
    VX_ALWAYS_INLINE LONG Reach(LONG count) const
    {
        if constexpr (kForm != GradientForm::kAlongDithered) return count;
        if (oddOffset >= p.count) return 0;
        const uint64_t unlimited = p.count - oddOffset;
        return unlimited < uint64_t(count) ? LONG(unlimited) : count;
    }

    VX_ALWAYS_INLINE Reg At(LONG c) const
    {
        if constexpr (kForm == GradientForm::kAcrossDithered) {
            return V::Select(odd, oddColor, even);
        } else if constexpr (kForm == GradientForm::kAlongDithered) {
            return V::Select(odd, V::Load(p.table + c + ptrdiff_t(oddOffset)),
                             V::Load(p.table + c + ptrdiff_t(evenOffset)));
        } else {
            // Both pixels of a word take the entry of its first; a first
            // pixel alone in its word (position 0) keeps its own entry,
            // which EntriesBefore repeats there.
            return V::Select(secondHalves, EntriesBefore<V>(p.table, c), V::Load(p.table + c));
        }
    }
};

template <class Format, GradientForm kForm, OpacityMode kMode, class V, class... Narrower>
LONG GradientVectorsFrom(WORD* d, LONG from, LONG count, LONG row, const GradientParams& p, DWORD acrossEntries)
{
    // A row that starts 2 bytes into a word starts with a second half.
    const GradientColors<V, kForm> colors(p, row, (reinterpret_cast<uintptr_t>(d) & 3) != 0, acrossEntries);
    const LONG reach = colors.Reach(count);
    const DWORD opacity = p.opacity;
    LONG c = from;
    for (; reach - c >= V::kPixels; c += V::kPixels) {
        const typename V::Reg color = colors.At(c);
        if constexpr (kMode == OpacityMode::kOpaque)
            V::Store(d + c, color);
        else
            V::Store(d + c, ApplyOpacityLanes<V, Format, kMode>(V::Load(d + c), color, opacity));
    }
    if constexpr (sizeof...(Narrower) > 0)
        c = GradientVectorsFrom<Format, kForm, kMode, Narrower...>(d, c, count, row, p, acrossEntries);
    return c;
}

template <class Format, GradientForm kForm, OpacityMode kMode, class... Lanes>
LONG GradientVectors(WORD* d, LONG count, LONG row, const GradientParams& p, DWORD acrossEntries)
{
    return GradientVectorsFrom<Format, kForm, kMode, Lanes...>(d, 0, count, row, p, acrossEntries);
}

template <class Format, GradientForm kForm, class... Lanes>
constexpr void SetGradientModes(GradientVectorsFn (&modes)[3])
{
    modes[ModeColumn(OpacityMode::kHalf)] = &GradientVectors<Format, kForm, OpacityMode::kHalf, Lanes...>;
    modes[ModeColumn(OpacityMode::kOpaque)] = &GradientVectors<Format, kForm, OpacityMode::kOpaque, Lanes...>;
    modes[ModeColumn(OpacityMode::kBlend)] = &GradientVectors<Format, kForm, OpacityMode::kBlend, Lanes...>;
}

template <class Format, class... Lanes>
constexpr void SetGradientVectors(GradientVectorsFn (&forms)[3][3])
{
    SetGradientModes<Format, GradientForm::kAcrossDithered, Lanes...>(forms[int(GradientForm::kAcrossDithered)]);
    SetGradientModes<Format, GradientForm::kAlongPlain, Lanes...>(forms[int(GradientForm::kAlongPlain)]);
    SetGradientModes<Format, GradientForm::kAlongDithered, Lanes...>(forms[int(GradientForm::kAlongDithered)]);
}

}  // namespace vexa::simd

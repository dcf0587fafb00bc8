// The vector parts of the BltFast rows (render/kernels/blt_fast_kernel.h is
// their scalar reference), over the lanes types of
// one instruction set, widest first: a row runs whole registers of the widest
// lanes, then at most one of each narrower lanes type, and returns how many
// pixels that was (the scalar row draws the rest). Loads and stores need no
// alignment.
// Like pixel_lanes.h, everything is a template over lanes types local to
// one source.
#pragma once

#include <algorithm>
#include <cstdint>

#include "render/kernels/always_inline.h"
#include "render/kernels/simd/opacity_lanes.h"
#include "render/kernels/simd/pixel_lanes.h"
#include "render/kernels/simd/row_overlap.h"
#include "render/kernels/simd/vector_kernels.h"

namespace vexa::simd {

// The registers a BltFast row draws with, in the lanes types Lanes, widest
// first: the key, the fill colour and the opacity, made once per call.
template <class Format, OpacityMode kMode, class... Lanes>
struct BltFastRegisters {
    VX_ALWAYS_INLINE explicit BltFastRegisters(const BltFastParams&) {}
};

template <class Format, OpacityMode kMode, class V, class... Narrower>
struct BltFastRegisters<Format, kMode, V, Narrower...> {
    VX_ALWAYS_INLINE explicit BltFastRegisters(const BltFastParams& p)
        : key(V::Splat(p.key)), fill(V::Splat(p.fill)), opacity(p.opacity), narrower(p)
    {
    }

    typename V::Reg key, fill;
    OpacityLanes<V, Format, kMode> opacity;
    BltFastRegisters<Format, kMode, Narrower...> narrower;
};

// One register of a BltFast row. A register whose every source pixel is the
// key is skipped; one without a key is drawn like an unkeyed one (an opaque
// store needs no destination); otherwise the keyed lanes keep the
// destination pixel.
template <class V, class Format, bool kKey, bool kFill, OpacityMode kMode>
VX_ALWAYS_INLINE void BltFastRegister(WORD* d, const WORD* s, typename V::Reg key, typename V::Reg fill,
                                      const OpacityLanes<V, Format, kMode>& opacity)
{
    using Reg = typename V::Reg;
    const Reg source = V::Load(s);
    const Reg value = kFill ? fill : source;
    if constexpr (kKey) {
        const Reg keyed = V::Equal(source, key);
        if (V::AllSet(keyed)) return;
        if (!V::NoneSet(keyed)) {
            const Reg destination = V::Load(d);
            const Reg drawn = ApplyOpacityLanes<V, Format, kMode>(destination, value, opacity);
            V::Store(d, V::Select(keyed, destination, drawn));
            return;
        }
    }
    if constexpr (kMode == OpacityMode::kOpaque)
        V::Store(d, value);
    else
        V::Store(d, ApplyOpacityLanes<V, Format, kMode>(V::Load(d), value, opacity));
}

// Whole registers of the widest lanes; an opaque row that is at least one
// register wide then ends with a register that overlaps the last one drawn
// (MayRedrawRegister), the others with the narrower lanes. The caller has
// checked ReadsAheadOfWrites for the widest lanes, which covers the
// narrower ones. Always inlined: in the rows of a rectangle, the registers
// and masks then stay in registers from one row to the next rather than
// being made again for every row.
template <class Format, bool kKey, bool kFill, OpacityMode kMode, class V, class... Narrower>
VX_ALWAYS_INLINE LONG BltFastRun(WORD* d, const WORD* s, LONG count,
                                 const BltFastRegisters<Format, kMode, V, Narrower...>& r)
{
    // Copies: the stores may alias r, which would otherwise be read again
    // after each of them.
    const typename V::Reg key = r.key, fill = r.fill;
    const OpacityLanes<V, Format, kMode> opacity = r.opacity;
    LONG i = 0;
    for (; count - i >= V::kPixels; i += V::kPixels)
        BltFastRegister<V, Format, kKey, kFill, kMode>(d + i, s + i, key, fill, opacity);
    if (i == count) return i;
    if (i > 0 && MayRedrawRegister<V, kMode>(d, s)) {
        BltFastRegister<V, Format, kKey, kFill, kMode>(d + count - V::kPixels, s + count - V::kPixels, key, fill,
                                                       opacity);
        return count;
    }
    if constexpr (sizeof...(Narrower) > 0)
        i += BltFastRun<Format, kKey, kFill, kMode, Narrower...>(d + i, s + i, count - i, r.narrower);
    return i;
}

// Calls draw(d, s) with each row of a rectangle, from copies of the planes:
// the stores through d may alias the caller's planes, which would otherwise
// be read again after each of them (as BltFastRun copies its registers).
template <class Draw>
VX_ALWAYS_INLINE void ForEachRowOf(const Plane<WORD>& destination, const Plane<const WORD>& source,
                                   Extent extent, Draw draw)
{
    const Plane<WORD> destinationRows = destination;
    const Plane<const WORD> sourceRows = source;
    for (LONG row = 0; row < extent.outer; ++row) draw(destinationRows.Row(row), sourceRows.Row(row));
}

// The opaque rows of a rectangle at least a register wide whose planes are
// apart: every row is what BltFastVectors draws of it, whole registers and a
// last one that overlaps them, so the scalar row has nothing left. The checks
// BltFastVectors makes per row hold for every row here, and the last
// register has its own key tests, outside the loop, also when the row is a
// whole number of registers: the branches of a sprite's right edge are then
// predicted apart from those of the registers before it. Sprites are many
// short rows, where a call per row with its checks costs about as much as
// drawing the row.
template <class Format, bool kKey, bool kFill, class V>
void OpaqueRectRegisters(const Plane<WORD>& destination, const Plane<const WORD>& source, Extent extent,
                         const BltFastParams& p)
{
    using Reg = typename V::Reg;
    const Reg key = V::Splat(p.key), fill = V::Splat(p.fill);
    const OpacityLanes<V, Format, OpacityMode::kOpaque> opaque(p.opacity);
    const LONG count = extent.inner;
    ForEachRowOf(destination, source, extent, [&](WORD* d, const WORD* s) {
        for (LONG i = 0; count - i > V::kPixels; i += V::kPixels)
            BltFastRegister<V, Format, kKey, kFill, OpacityMode::kOpaque>(d + i, s + i, key, fill, opaque);
        BltFastRegister<V, Format, kKey, kFill, OpacityMode::kOpaque>(d + count - V::kPixels, s + count - V::kPixels,
                                                                      key, fill, opaque);
    });
}

template <class Format, bool kKey, bool kFill, OpacityMode kMode, class V, class... Narrower>
LONG BltFastVectors(WORD* d, const WORD* s, LONG count, const BltFastParams& p)
{
    if (ReadsAheadOfWrites<V>(d, s)) return 0;
    return BltFastRun<Format, kKey, kFill, kMode, V, Narrower...>(
        d, s, count, BltFastRegisters<Format, kMode, V, Narrower...>(p));
}

// The rows of a rectangle, with the registers made once for all of them.
template <class Format, bool kKey, bool kFill, OpacityMode kMode, class V, class... Narrower>
void BltFastRectVectors(const Plane<WORD>& destination, const Plane<const WORD>& source, Extent extent,
                        const BltFastParams& p, BltFastRowFn scalar)
{
    if constexpr (kMode == OpacityMode::kOpaque) {
        if (extent.inner >= V::kPixels && extent.outer > 0 && PlanesApart(destination, source, extent))
            return OpaqueRectRegisters<Format, kKey, kFill, V>(destination, source, extent, p);
    }
    const BltFastRegisters<Format, kMode, V, Narrower...> registers(p);
    const LONG count = extent.inner;
    ForEachRowOf(destination, source, extent, [&](WORD* d, const WORD* s) {
        const LONG done = ReadsAheadOfWrites<V>(d, s)
                              ? 0
                              : BltFastRun<Format, kKey, kFill, kMode, V, Narrower...>(d, s, count, registers);
        if (done < count) scalar(d + done, s + done, count - done, p);
    });
}

}  // namespace vexa::simd

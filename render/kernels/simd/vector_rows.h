// The vector parts of the BltFast, effects and Fill rows, over the lanes types of one
// instruction set, widest first: a row runs whole registers of the widest
// lanes, then at most one of each narrower lanes type, and returns how many
// pixels that was (the scalar row draws the rest). Loads and stores need no
// alignment. Like pixel_lanes.h, everything is a template over lanes types
// local to one source.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>

#include "render/kernels/always_inline.h"
#include "render/kernels/simd/effect_lanes.h"
#include "render/kernels/simd/pixel_lanes.h"
#include "render/kernels/simd/vector_kernels.h"

namespace vexa::simd {

// What ApplyOpacityLanes needs of the opacity in mode kMode, made once for
// a run of registers: the blend's factors, nothing for the other modes.
template <class V, class Format, OpacityMode kMode>
struct OpacityLanes {
    VX_ALWAYS_INLINE explicit OpacityLanes(DWORD) {}
};

template <class V, class Format>
struct OpacityLanes<V, Format, OpacityMode::kBlend> : BlendFactors<V, Format> {
    VX_ALWAYS_INLINE explicit OpacityLanes(DWORD opacity) : BlendFactors<V, Format>(V::Splat(opacity >> 3)) {}
};

// ApplyOpacity on every lane.
template <class V, class Format, OpacityMode kMode>
VX_ALWAYS_INLINE typename V::Reg ApplyOpacityLanes(typename V::Reg d, typename V::Reg s, const OpacityLanes<V, Format,
                                                   kMode>& opacity)
{
    static_assert(kMode != OpacityMode::kInvisible, "opacity 0 draws nothing, and strength 0 is a blend");
    if constexpr (kMode == OpacityMode::kHalf)
        return HalfLanes<V, Format>(d, s);
    else if constexpr (kMode == OpacityMode::kOpaque)
        return s;
    else
        return BlendLanes<V, Format>(d, s, opacity);
}

template <class V, class Format, OpacityMode kMode>
VX_ALWAYS_INLINE typename V::Reg ApplyOpacityLanes(typename V::Reg d, typename V::Reg s, DWORD opacity)
{
    return ApplyOpacityLanes<V, Format, kMode>(d, s, OpacityLanes<V, Format, kMode>(opacity));
}

// The scalar row reads each source pixel after it has written the pixels
// before it. When the destination row starts fewer than a register's pixels
// after its source row in the same memory, a register of source pixels would
// be read before some of them are written: such rows are left to the scalar
// row. From any other distance, or from another surface, the pixels are the
// same.
template <class V>
VX_ALWAYS_INLINE bool ReadsAheadOfWrites(const WORD* d, const WORD* s)
{
    const uintptr_t gap = reinterpret_cast<uintptr_t>(d) - reinterpret_cast<uintptr_t>(s);
    return gap != 0 && gap < sizeof(WORD) * V::kPixels;
}

// Whether a register of the row may be drawn a second time over pixels it
// has already drawn: only opaque stores give the same pixels again (a blend
// would blend twice), and only while the source pixels read again are still
// the ones first read, which holds when destination and source are at least
// a register apart or in different memory.
template <class V, OpacityMode kMode>
VX_ALWAYS_INLINE bool MayRedrawRegister(const WORD* d, const WORD* s)
{
    if constexpr (kMode != OpacityMode::kOpaque) {
        return false;
    } else {
        const uintptr_t reach = sizeof(WORD) * V::kPixels;
        const uintptr_t ahead = reinterpret_cast<uintptr_t>(d) - reinterpret_cast<uintptr_t>(s);
        const uintptr_t behind = reinterpret_cast<uintptr_t>(s) - reinterpret_cast<uintptr_t>(d);
        return ahead >= reach && behind >= reach;
    }
}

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

// EffectRow on whole registers.
template <class Format, class Effect, bool kKey, OpacityMode kStrength, OpacityMode kMode, class V, class... Narrower>
LONG EffectVectors(WORD* d, const WORD* s, LONG count, const EffectRowParams& p)
{
    using Reg = typename V::Reg;
    if (ReadsAheadOfWrites<V>(d, s)) return 0;
    const Reg key = V::Splat(p.key);
    const DWORD strength = p.strength, opacity = p.opacity;
    const EffectLanes<V, Format, Effect> effect(p);
    LONG i = 0;
    for (; count - i >= V::kPixels; i += V::kPixels) {
        const Reg source = V::Load(s + i);
        Reg keyed{};
        if constexpr (kKey) {
            keyed = V::Equal(source, key);
            if (V::AllSet(keyed)) continue;
        }
        const Reg result = ApplyOpacityLanes<V, Format, kStrength>(source, effect.Pixels(source), strength);
        if constexpr (kMode == OpacityMode::kOpaque && !kKey) {
            V::Store(d + i, result);
        } else {
            const Reg destination = V::Load(d + i);
            const Reg drawn = ApplyOpacityLanes<V, Format, kMode>(destination, result, opacity);
            V::Store(d + i, kKey ? V::Select(keyed, destination, drawn) : drawn);
        }
    }
    if constexpr (sizeof...(Narrower) > 0)
        i += EffectVectors<Format, Effect, kKey, kStrength, kMode, Narrower...>(d + i, s + i, count - i, p);
    return i;
}

// Stores color into the pixels from p up to at most last, as whole 64-bit
// words with the string store; returns where it stopped. A template for the
// reason pixel_lanes.h gives, though it uses no lanes.
template <class V>
VX_ALWAYS_INLINE WORD* StoreString(WORD* p, const WORD* last, WORD color)
{
    const uint64_t quad = uint64_t(color) * 0x0001000100010001u;
    size_t quads = size_t(last - p) / 4;
    asm volatile("rep stosq" : "+D"(p), "+c"(quads) : "a"(quad) : "memory");
    return p;
}

// A span at least one register wide is stored as a first register, whole
// registers from the next register boundary on (or the string store, for a
// span of kStringFillPixels or more), and a last register ending with the
// span: the overlapping stores hold the same colour, so storing a pixel
// twice is exact. Shorter spans go to the narrower lanes.
template <class V, class... Narrower>
size_t FillSpanVectors(WORD* pixel, size_t count, WORD color)
{
    constexpr size_t kPixels = size_t(V::kPixels);
    if (count < kPixels) {
        if constexpr (sizeof...(Narrower) > 0)
            return FillSpanVectors<Narrower...>(pixel, count, color);
        else
            return 0;
    }
    const typename V::Reg value = V::Splat(color);
    WORD* const last = pixel + count - kPixels;
    V::Store(pixel, value);
    constexpr uintptr_t kBytes = sizeof(WORD) * kPixels;
    WORD* p = reinterpret_cast<WORD*>((reinterpret_cast<uintptr_t>(pixel) + kBytes) & ~(kBytes - 1));
    if (count >= kStringFillPixels) p = StoreString<V>(p, last, color);
    // Four stores a round: a one-store loop ran at two thirds of memset's
    // speed or at its full speed depending on where the linker placed it.
    for (; last - p > ptrdiff_t(4 * kPixels); p += 4 * kPixels) {
        V::Store(p, value);
        V::Store(p + kPixels, value);
        V::Store(p + 2 * kPixels, value);
        V::Store(p + 3 * kPixels, value);
    }
    for (; p < last; p += kPixels) V::Store(p, value);
    V::Store(last, value);
    return count;
}

// A span of runs that do not overlap, at least one register wide, copied as
// FillSpanVectors stores: a first register, whole registers from the next
// destination register boundary on, and a last register ending with the
// span; pixels copied twice are the same source pixels.
template <class V, class... Narrower>
size_t CopySpanVectors(WORD* d, const WORD* s, size_t count)
{
    constexpr size_t kPixels = size_t(V::kPixels);
    if (count < kPixels) {
        if constexpr (sizeof...(Narrower) > 0)
            return CopySpanVectors<Narrower...>(d, s, count);
        else
            return 0;
    }
    const size_t last = count - kPixels;
    V::Store(d, V::Load(s));
    constexpr uintptr_t kBytes = sizeof(WORD) * kPixels;
    const uintptr_t start = (reinterpret_cast<uintptr_t>(d) + kBytes) & ~(kBytes - 1);
    size_t i = (start - reinterpret_cast<uintptr_t>(d)) / sizeof(WORD);
    for (; i + kPixels < last; i += 2 * kPixels) {
        const typename V::Reg first = V::Load(s + i), second = V::Load(s + i + kPixels);
        V::Store(d + i, first);
        V::Store(d + i + kPixels, second);
    }
    if (i < last) V::Store(d + i, V::Load(s + i));
    V::Store(d + last, V::Load(s + last));
    return count;
}

// Always inlined, also into the rows of a rectangle: a call per row costs
// as much as drawing a 100-pixel row.
template <class Format, OpacityMode kMode, class V, class... Narrower>
VX_ALWAYS_INLINE LONG FillVectors(WORD* d, LONG count, DWORD color, DWORD opacity)
{
    if constexpr (kMode == OpacityMode::kOpaque) {
        return LONG(FillSpanVectors<V, Narrower...>(d, size_t(count), WORD(color)));
    } else {
        const typename V::Reg value = V::Splat(color);
        LONG i = 0;
        for (; count - i >= V::kPixels; i += V::kPixels)
            V::Store(d + i, ApplyOpacityLanes<V, Format, kMode>(V::Load(d + i), value, opacity));
        if constexpr (sizeof...(Narrower) > 0)
            i += FillVectors<Format, kMode, Narrower...>(d + i, count - i, color, opacity);
        return i;
    }
}

template <class Format, OpacityMode kMode, class... Lanes>
void FillRectVectors(const Plane<WORD>& destination, Extent extent, DWORD color, DWORD opacity, FillRowFn scalar)
{
    for (LONG row = 0; row < extent.outer; ++row)
        DrawFillRow(scalar, &FillVectors<Format, kMode, Lanes...>, destination.Row(row), extent.inner, color, opacity);
}

template <class Format, class Effect, bool kKey, OpacityMode kStrength, class... Lanes>
constexpr void SetEffectModes(EffectVectorsFn (&modes)[3])
{
    modes[ModeColumn(OpacityMode::kHalf)] =
        &EffectVectors<Format, Effect, kKey, kStrength, OpacityMode::kHalf, Lanes...>;
    modes[ModeColumn(OpacityMode::kOpaque)] =
        &EffectVectors<Format, Effect, kKey, kStrength, OpacityMode::kOpaque, Lanes...>;
    modes[ModeColumn(OpacityMode::kBlend)] =
        &EffectVectors<Format, Effect, kKey, kStrength, OpacityMode::kBlend, Lanes...>;
}

template <class Format, class Effect, bool kKey, class... Lanes>
constexpr void SetEffectStrengths(EffectVectorsFn (&strengths)[3][3])
{
    SetEffectModes<Format, Effect, kKey, OpacityMode::kHalf, Lanes...>(strengths[ModeColumn(OpacityMode::kHalf)]);
    SetEffectModes<Format, Effect, kKey, OpacityMode::kOpaque, Lanes...>(strengths[ModeColumn(OpacityMode::kOpaque)]);
    SetEffectModes<Format, Effect, kKey, OpacityMode::kBlend, Lanes...>(strengths[ModeColumn(OpacityMode::kBlend)]);
}

template <class Format, class... Lanes, size_t... kEffects>
constexpr void SetEffects(FormatVectors& vectors, std::index_sequence<kEffects...>)
{
    (SetEffectStrengths<Format, EffectAt<kEffects>, false, Lanes...>(
         vectors.effects[kEffects][0]),
     ...);
    (SetEffectStrengths<Format, EffectAt<kEffects>, true, Lanes...>(
         vectors.effects[kEffects][1]),
     ...);
}

// Defined in geometry_rows.h, included at the end of this file.
template <class Format, class... Lanes>
constexpr void SetGeometryVectors(GeometryVectors& vectors);

template <class Format, class... Lanes>
constexpr FormatVectors MakeFormatVectors()
{
    FormatVectors vectors{};
    vectors.bltFast = MakeCopyTable<BltFastVectorsFn>(
        [](auto key, auto fill, auto mode) { return &BltFastVectors<Format, key(), fill(), mode(), Lanes...>; });
    vectors.bltFastRects = MakeCopyTable<BltFastRectVectorsFn>(
        [](auto key, auto fill, auto mode) { return &BltFastRectVectors<Format, key(), fill(), mode(), Lanes...>; });
    vectors.fill = MakeModeTable<FillVectorsFn>([](auto mode) { return &FillVectors<Format, mode(), Lanes...>; });
    vectors.fillRects =
        MakeModeTable<FillRectVectorsFn>([](auto mode) { return &FillRectVectors<Format, mode(), Lanes...>; });
    SetEffects<Format, Lanes...>(vectors, std::make_index_sequence<kEffectCount>{});
    SetGeometryVectors<Format, Lanes...>(vectors.geometry);
    return vectors;
}

// The table of a level whose lanes types are Lanes, widest first.
template <class... Lanes>
constexpr VectorKernels MakeVectorKernels(KernelLevel level)
{
    return {level, &FillSpanVectors<Lanes...>, &CopySpanVectors<Lanes...>, MakeFormatVectors<CVexaDisplay555, Lanes...>(),
            MakeFormatVectors<CVexaDisplay565, Lanes...>()};
}

}  // namespace vexa::simd

#include "render/kernels/simd/geometry_rows.h"

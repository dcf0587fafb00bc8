// The vector parts of the BltFast, effects and Fill rows, over the lanes types of one
// instruction set, widest first: a row runs whole registers of the widest
// lanes, then at most one of each narrower lanes type, and returns how many
// pixels that was (the scalar row draws the rest). Loads and stores need no
// alignment. Like pixel_lanes.h, everything is a template over lanes types
// local to one source.
#pragma once

#include <cstdint>
#include <utility>

#include "render/kernels/simd/effect_lanes.h"
#include "render/kernels/simd/pixel_lanes.h"
#include "render/kernels/simd/vector_kernels.h"

namespace vexa::simd {

// ApplyOpacity on every lane.
template <class V, class Format, OpacityMode kMode>
typename V::Reg ApplyOpacityLanes(typename V::Reg d, typename V::Reg s, DWORD opacity)
{
    if constexpr (kMode == OpacityMode::kInvisible)
        return d;
    else if constexpr (kMode == OpacityMode::kHalf)
        return HalfLanes<V, Format>(d, s);
    else if constexpr (kMode == OpacityMode::kOpaque)
        return s;
    else
        return BlendLanes<V, Format>(d, s, opacity >> 3);
}

// The scalar row reads each source pixel after it has written the pixels
// before it. When the destination row starts fewer than a register's pixels
// after its source row in the same memory, a register of source pixels would
// be read before some of them are written: such rows are left to the scalar
// row. From any other distance, or from another surface, the pixels are the
// same.
template <class V>
bool ReadsAheadOfWrites(const WORD* d, const WORD* s)
{
    const uintptr_t gap = reinterpret_cast<uintptr_t>(d) - reinterpret_cast<uintptr_t>(s);
    return gap != 0 && gap < sizeof(WORD) * V::kPixels;
}

// A register whose every source pixel is the key is skipped; otherwise the
// keyed lanes keep the destination pixel.
template <class Format, bool kKey, bool kFill, OpacityMode kMode, class V, class... Narrower>
LONG BltFastVectors(WORD* d, const WORD* s, LONG count, const BltFastParams& p)
{
    using Reg = typename V::Reg;
    if (ReadsAheadOfWrites<V>(d, s)) return 0;
    // Copies: the stores may alias p, which would otherwise be read again
    // after each of them.
    const Reg key = V::Splat(p.key), fill = V::Splat(p.fill);
    const DWORD opacity = p.opacity;
    LONG i = 0;
    for (; count - i >= V::kPixels; i += V::kPixels) {
        const Reg source = V::Load(s + i);
        Reg keyed{};
        if constexpr (kKey) {
            keyed = V::Equal(source, key);
            if (V::AllSet(keyed)) continue;
        }
        const Reg value = kFill ? fill : source;
        if constexpr (kMode == OpacityMode::kOpaque && !kKey) {
            V::Store(d + i, value);
        } else {
            const Reg destination = V::Load(d + i);
            const Reg drawn = ApplyOpacityLanes<V, Format, kMode>(destination, value, opacity);
            V::Store(d + i, kKey ? V::Select(keyed, destination, drawn) : drawn);
        }
    }
    if constexpr (sizeof...(Narrower) > 0)
        i += BltFastVectors<Format, kKey, kFill, kMode, Narrower...>(d + i, s + i, count - i, p);
    return i;
}

// EffectRow of a channel effect on whole registers.
template <class Format, class Effect, bool kKey, OpacityMode kStrength, OpacityMode kMode, class V, class... Narrower>
LONG EffectVectors(WORD* d, const WORD* s, LONG count, const EffectRowParams& p)
{
    using Reg = typename V::Reg;
    if (ReadsAheadOfWrites<V>(d, s)) return 0;
    const Reg key = V::Splat(p.key);
    const DWORD strength = p.strength, opacity = p.opacity;
    const EffectColorLanes<V> color(p.color);
    LONG i = 0;
    for (; count - i >= V::kPixels; i += V::kPixels) {
        const Reg source = V::Load(s + i);
        Reg keyed{};
        if constexpr (kKey) {
            keyed = V::Equal(source, key);
            if (V::AllSet(keyed)) continue;
        }
        const Reg effect = ChannelEffectPixels<V, Format, Effect>(source, color);
        const Reg result = ApplyOpacityLanes<V, Format, kStrength>(source, effect, strength);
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

template <class V, class... Narrower>
size_t FillSpanVectors(WORD* pixel, size_t count, WORD color)
{
    const typename V::Reg value = V::Splat(color);
    size_t i = 0;
    for (; count - i >= size_t(V::kPixels); i += size_t(V::kPixels)) V::Store(pixel + i, value);
    if constexpr (sizeof...(Narrower) > 0) i += FillSpanVectors<Narrower...>(pixel + i, count - i, color);
    return i;
}

template <class Format, OpacityMode kMode, class V, class... Narrower>
LONG FillVectors(WORD* d, LONG count, DWORD color, DWORD opacity)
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

template <class Format, bool kKey, bool kFill, class... Lanes>
constexpr void SetBltFastModes(BltFastVectorsFn (&modes)[3])
{
    modes[ModeColumn(OpacityMode::kHalf)] = &BltFastVectors<Format, kKey, kFill, OpacityMode::kHalf, Lanes...>;
    modes[ModeColumn(OpacityMode::kOpaque)] = &BltFastVectors<Format, kKey, kFill, OpacityMode::kOpaque, Lanes...>;
    modes[ModeColumn(OpacityMode::kBlend)] = &BltFastVectors<Format, kKey, kFill, OpacityMode::kBlend, Lanes...>;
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
constexpr void SetEffectStrengths(EffectVectorsFn (&strengths)[4][3])
{
    SetEffectModes<Format, Effect, kKey, OpacityMode::kHalf, Lanes...>(strengths[StrengthColumn(OpacityMode::kHalf)]);
    SetEffectModes<Format, Effect, kKey, OpacityMode::kOpaque, Lanes...>(
        strengths[StrengthColumn(OpacityMode::kOpaque)]);
    SetEffectModes<Format, Effect, kKey, OpacityMode::kBlend, Lanes...>(strengths[StrengthColumn(OpacityMode::kBlend)]);
    SetEffectModes<Format, Effect, kKey, OpacityMode::kInvisible, Lanes...>(
        strengths[StrengthColumn(OpacityMode::kInvisible)]);
}

template <class Format, class... Lanes, size_t... kEffects>
constexpr void SetEffects(FormatVectors& vectors, std::index_sequence<kEffects...>)
{
    (SetEffectStrengths<Format, std::tuple_element_t<kEffects, VectorEffects>, false, Lanes...>(
         vectors.effects[kEffects][0]),
     ...);
    (SetEffectStrengths<Format, std::tuple_element_t<kEffects, VectorEffects>, true, Lanes...>(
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
    SetBltFastModes<Format, false, false, Lanes...>(vectors.bltFast[0]);
    SetBltFastModes<Format, true, false, Lanes...>(vectors.bltFast[1]);
    SetBltFastModes<Format, true, true, Lanes...>(vectors.bltFast[2]);
    vectors.fill[ModeColumn(OpacityMode::kHalf)] = &FillVectors<Format, OpacityMode::kHalf, Lanes...>;
    vectors.fill[ModeColumn(OpacityMode::kOpaque)] = &FillVectors<Format, OpacityMode::kOpaque, Lanes...>;
    vectors.fill[ModeColumn(OpacityMode::kBlend)] = &FillVectors<Format, OpacityMode::kBlend, Lanes...>;
    SetEffects<Format, Lanes...>(vectors, std::make_index_sequence<std::tuple_size_v<VectorEffects>>{});
    SetGeometryVectors<Format, Lanes...>(vectors.geometry);
    return vectors;
}

// The table of a level whose lanes types are Lanes, widest first.
template <class... Lanes>
constexpr VectorKernels MakeVectorKernels(KernelLevel level)
{
    return {level, &FillSpanVectors<Lanes...>, MakeFormatVectors<CVexaDisplay555, Lanes...>(),
            MakeFormatVectors<CVexaDisplay565, Lanes...>()};
}

}  // namespace vexa::simd

#include "render/kernels/simd/geometry_rows.h"

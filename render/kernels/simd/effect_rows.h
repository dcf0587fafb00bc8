// The vector parts of the effects rows (render/kernels/blt_fast_kernel.h and
// effects.h are their scalar reference), over the lanes types of one
// instruction set, widest first, and their table in the order of
// render/kernels/effect_list.h.
// Like pixel_lanes.h, everything is a template over lanes types local to
// one source.
#pragma once

#include <utility>

#include "render/kernels/always_inline.h"
#include "render/kernels/effect_list.h"
#include "render/kernels/simd/effect_lanes.h"
#include "render/kernels/simd/opacity_lanes.h"
#include "render/kernels/simd/pixel_lanes.h"
#include "render/kernels/simd/row_overlap.h"
#include "render/kernels/simd/vector_kernels.h"

namespace vexa::simd {

// EffectRow on whole registers.
template <class Format, class Effect, bool kKey, OpacityMode kStrength, OpacityMode kMode, class V, class... Narrower>
LONG EffectVectors(WORD* d, const WORD* s, LONG count, const EffectRowParams& p)
{
    using Reg = typename V::Reg;
    // Zero tells the caller that nothing was drawn. The narrower call below makes this test again
    // for its own lanes and its own start.
    if (ReadsAheadOfWrites<V>(d, s)) return 0;
    const Reg key = V::Splat(p.key);
    const DWORD strength = p.strength, opacity = p.opacity;
    const EffectLanes<V, Format, Effect> effect(p);
    LONG i = 0;
    // With lanes of sixteen and then eight pixels, a count of 45 draws 32 here and 8 in the
    // narrower call, so 40 is returned and 5 pixels are left.
    for (; count - i >= V::kPixels; i += V::kPixels) {
        const Reg source = V::Load(s + i);
        // Zeroed because the Select below names it in unkeyed rows too, where nothing else sets
        // it.
        Reg keyed{};
        if constexpr (kKey) {
            keyed = V::Equal(source, key);
            // The key is compared with the source pixel before the effect, so a result that
            // happens to equal the key is still drawn.
            if (V::AllSet(keyed)) continue;
        }
        // Strength mixes the effect with the source pixel, which stands in the destination's place
        // here; opacity then mixes that result with the real destination.
        const Reg result = ApplyOpacityLanes<V, Format, kStrength>(source, effect.Pixels(source), strength);
        // Only this case can store without loading the destination: a keyed register, even an
        // opaque one, has to write the old pixels back in its keyed lanes.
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

// ModeColumn gives each entry's index, so the order of these assignments does not matter.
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

// The table is indexed by effect, key (0 without, 1 with), strength and then opacity mode. Lanes
// are named by the caller, while kEffects is deduced from the index sequence.
template <class Format, class... Lanes, size_t... kEffects>
constexpr void SetEffects(FormatVectors& vectors, std::index_sequence<kEffects...>)
{
    (SetEffectStrengths<Format, EffectAt<kEffects>, false, Lanes...>(vectors.effects[kEffects][0]), ...);
    (SetEffectStrengths<Format, EffectAt<kEffects>, true, Lanes...>(vectors.effects[kEffects][1]), ...);
}

}  // namespace vexa::simd

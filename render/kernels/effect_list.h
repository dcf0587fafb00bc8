// The effects of BltFast in one list, in priority order: a call applies the
// first effect of the list whose flag it sets. The flag test of BltFast and
// the vector table of every instruction set are made from this list.
#pragma once

#include <cstddef>
#include <tuple>
#include <type_traits>

#include "render/kernels/effects.h"
#include "vexadraw/drawing.h"

namespace vexa {

// An effect and the BltFast flag that asks for it; Make builds it from the
// call's record.
template <class E, DWORD kBit>
struct EffectFlag {
    using Effect = E;
    static constexpr DWORD kFlag = kBit;

    static Effect Make(const _VXBLTFASTFX& fx)
    {
        if constexpr (std::is_same_v<Effect, HueEffect>)
            return HueEffect(fx.lHueAngle);
        else
            return Effect(fx.dwEffectColor);
    }
};

using EffectsByPriority =
    std::tuple<EffectFlag<HueEffect, VXBLTFAST_HUE>, EffectFlag<ColorizeEffect, VXBLTFAST_COLORIZE>,
               EffectFlag<MultiplyEffect, VXBLTFAST_MULTIPLY>, EffectFlag<ScreenEffect, VXBLTFAST_SCREEN>,
               EffectFlag<OverlayEffect, VXBLTFAST_OVERLAY>>;

inline constexpr size_t kEffectCount = std::tuple_size_v<EffectsByPriority>;

template <size_t kIndex>
using EffectAt = typename std::tuple_element_t<kIndex, EffectsByPriority>::Effect;

namespace detail {

template <size_t... kIndices>
constexpr DWORD EffectFlagsOf(std::index_sequence<kIndices...>)
{
    return (std::tuple_element_t<kIndices, EffectsByPriority>::kFlag | ...);
}

template <class Effect, size_t kIndex = 0>
constexpr size_t EffectIndex()
{
    static_assert(kIndex < kEffectCount, "not an effect of the list");
    if constexpr (std::is_same_v<Effect, EffectAt<kIndex>>)
        return kIndex;
    else
        return EffectIndex<Effect, kIndex + 1>();
}

template <size_t kIndex, class Fn>
void WithFirstEffectFrom(DWORD flags, const _VXBLTFASTFX& fx, Fn& fn)
{
    using Entry = std::tuple_element_t<kIndex, EffectsByPriority>;
    if constexpr (kIndex + 1 == kEffectCount)
        fn(Entry::Make(fx));
    else if (flags & Entry::kFlag)
        fn(Entry::Make(fx));
    else
        WithFirstEffectFrom<kIndex + 1>(flags, fx, fn);
}

}  // namespace detail

// Every effect flag.
inline constexpr DWORD kEffectFlags = detail::EffectFlagsOf(std::make_index_sequence<kEffectCount>{});

// The position of an effect in the list, and so in the vector table.
template <class Effect>
inline constexpr size_t kEffectIndex = detail::EffectIndex<Effect>();

// Calls fn with the first effect of the list that flags asks for; the last
// one when flags asks for none before it (the caller has checked that flags
// holds an effect).
template <class Fn>
void WithFirstEffect(DWORD flags, const _VXBLTFASTFX& fx, Fn&& fn)
{
    detail::WithFirstEffectFrom<0>(flags, fx, fn);
}

}  // namespace vexa

// Turns a run-time opacity mode into a compile-time one, so that a kernel
// instantiated per mode never tests the mode inside its loop.
#pragma once

#include <type_traits>

#include "render/kernels/pixel_ops.h"

namespace vexa {

template <OpacityMode kMode>
using OpacityTag = std::integral_constant<OpacityMode, kMode>;

// Calls fn(OpacityTag<mode>{}) for a drawing mode (half, opaque, blend): the
// invisible mode returns before any kernel runs.
template <class Fn>
void WithDrawingMode(OpacityMode mode, Fn&& fn)
{
    switch (mode) {
    case OpacityMode::kHalf: fn(OpacityTag<OpacityMode::kHalf>{}); break;
    case OpacityMode::kBlend: fn(OpacityTag<OpacityMode::kBlend>{}); break;
    default: fn(OpacityTag<OpacityMode::kOpaque>{}); break;
    }
}

template <class Fn>
void WithBool(bool value, Fn&& fn)
{
    if (value)
        fn(std::true_type{});
    else
        fn(std::false_type{});
}

}  // namespace vexa

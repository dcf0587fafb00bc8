// The BltFast kernels: copies with an optional colour key, an optional fill
// colour and an opacity, and the effects kernel. Each row is walked in one of
// three ways chosen by the alignment of its start addresses: pairs of pixels
// as 32-bit words when destination and source share their alignment, source
// pairs written pixel by pixel when only the source starts a word, and single
// pixels otherwise. Every way gives the pixels of the single-pixel loop.
#pragma once

#include "render/kernels/always_inline.h"
#include "render/kernels/copy_pixel.h"
#include "render/kernels/copy_table.h"
#include "render/kernels/effect_list.h"
#include "render/kernels/opacity_dispatch.h"
#include "render/kernels/plane.h"

namespace vexa {

// What a BltFast row needs besides its pixels, converted once per call: the
// per-pixel rule and the key and fill colour doubled for pairs.
struct BltFastParams : CopyRule {
    uint32_t keyPair;
    uint32_t fillPair;
};

template <class Format, bool kKey, bool kFill, OpacityMode kMode>
struct BltFastRow {
    static void Pixel(WORD* d, const WORD* s, const BltFastParams& p) { CopyPixel<Format, kKey, kFill, kMode>(*d, *s, p); }

    static void Singles(WORD* d, const WORD* s, LONG count, const BltFastParams& p)
    {
        for (LONG i = 0; i < count; ++i) Pixel(d + i, s + i, p);
    }

    // A source pair that holds the key in one half is drawn pixel by pixel;
    // one that holds it in both halves is skipped whole.
    static bool SkipOrSplit(uint32_t sourcePair, const BltFastParams& p, bool& split)
    {
        split = false;
        if (!kKey) return false;
        if (sourcePair == p.keyPair) return true;
        split = (sourcePair & 0xFFFF) == p.key || (sourcePair >> 16) == p.key;
        return false;
    }

    // Destination and source start on the same side of a word.
    static void Pairs(WORD* d, const WORD* s, LONG count, const BltFastParams& p)
    {
        LONG i = 0;
        if (count > 0 && !IsWordAligned(d)) Pixel(d, s, p), i = 1;
        for (; i + 1 < count; i += 2) {
            const uint32_t sourcePair = LoadPair(s + i);
            bool split;
            if (SkipOrSplit(sourcePair, p, split)) continue;
            if (split) {
                Singles(d + i, s + i, 2, p);
                continue;
            }
            const uint32_t value = kFill ? p.fillPair : sourcePair;
            StorePair(d + i, ApplyOpacityPair<Format, kMode>(LoadPair(d + i), value, p.opacity));
        }
        if (i < count) Pixel(d + i, s + i, p);
    }

    // Only the source starts a word: source pairs, destination pixels.
    static void SourcePairs(WORD* d, const WORD* s, LONG count, const BltFastParams& p)
    {
        LONG i = 0;
        for (; i + 1 < count; i += 2) {
            const uint32_t sourcePair = LoadPair(s + i);
            if (kKey && sourcePair == p.keyPair) continue;
            CopyPixel<Format, kKey, kFill, kMode>(d[i], sourcePair & 0xFFFF, p);
            CopyPixel<Format, kKey, kFill, kMode>(d[i + 1], sourcePair >> 16, p);
        }
        if (i < count) Pixel(d + i, s + i, p);
    }

    static void Row(WORD* d, const WORD* s, LONG count, const BltFastParams& p)
    {
        if (IsWordAligned(d) == IsWordAligned(s))
            Pairs(d, s, count, p);
        else if (IsWordAligned(s))
            SourcePairs(d, s, count, p);
        else
            Singles(d, s, count, p);
    }
};

using BltFastRowFn = void (*)(WORD* d, const WORD* s, LONG count, const BltFastParams& p);

// Every row loop of the BltFast kernel. A fill without a key never reaches
// the kernel: BltFast hands it to FillRect.
template <class Format>
inline constexpr CopyTable<BltFastRowFn> kBltFastRows = MakeCopyTable<BltFastRowFn>(
    [](auto key, auto fill, auto mode) { return &BltFastRow<Format, key(), fill(), mode()>::Row; });

// The vector part of a row at one kernel level (simd/vector_kernels.h): draws
// the leading whole registers and returns how many pixels they held.
using BltFastVectorsFn = LONG (*)(WORD* d, const WORD* s, LONG count, const BltFastParams& p);

// A row through the vector part of the level, where there is one, and the
// scalar row for the pixels it leaves.
VX_ALWAYS_INLINE void DrawBltFastRow(BltFastRowFn scalar, BltFastVectorsFn vectors, WORD* d, const WORD* s, LONG count,
                                     const BltFastParams& p)
{
    const LONG done = vectors ? vectors(d, s, count, p) : 0;
    if (done < count) scalar(d + done, s + done, count - done, p);
}

// The vector rows of a whole rectangle at one kernel level: DrawBltFastRow
// on every row with the level's vector part, in one call rather than one
// indirect call per row.
using BltFastRectVectorsFn = void (*)(const Plane<WORD>& destination, const Plane<const WORD>& source, Extent extent,
                                      const BltFastParams& p, BltFastRowFn scalar);

// What an effects row needs besides its pixels and the effect, converted
// once per call; `color` is the effect colour, which the vector rows of the
// channel effects combine each channel with. The vector rows of the hue and
// colourise effects take the effect's own constants as well, set by
// WithEffectConstants: s and c; kY, i1 and i2.
struct EffectRowParams {
    DWORD key;
    DWORD strength;
    DWORD opacity;
    Rgb8 color;
    LONG sine = 0;
    LONG cosine = 0;
    DWORD colorLuminance = 0;
    DWORD belowStep = 0;
    DWORD aboveStep = 0;
};

// p with the constants of `effect` that its vector rows take.
template <class Effect>
EffectRowParams WithEffectConstants(EffectRowParams p, const Effect&)
{
    return p;
}

inline EffectRowParams WithEffectConstants(EffectRowParams p, const HueEffect& hue)
{
    p.sine = hue.Sine();
    p.cosine = hue.Cosine();
    return p;
}

inline EffectRowParams WithEffectConstants(EffectRowParams p, const ColorizeEffect& colorize)
{
    p.colorLuminance = colorize.ColorLuminance();
    p.belowStep = colorize.BelowStep();
    p.aboveStep = colorize.AboveStep();
    return p;
}

// The vector part of an effects row at one kernel level (simd/vector_kernels.h):
// draws the leading whole registers and returns how many pixels they held.
using EffectVectorsFn = LONG (*)(WORD* d, const WORD* s, LONG count, const EffectRowParams& p);

// The effects kernel: one source pixel at a time through the effect, mixed
// back onto the source at the effect strength, then drawn at the opacity.
template <class Format, class Effect, bool kKey, OpacityMode kStrength, OpacityMode kMode>
void EffectRow(WORD* d, const WORD* s, LONG count, const Effect& effect, const EffectRowParams& p)
{
    for (LONG i = 0; i < count; ++i) {
        if (kKey && s[i] == p.key) continue;
        const DWORD result = EffectPixel<Format, kStrength>(s[i], effect, p.strength);
        d[i] = WORD(ApplyOpacity<Format, kMode>(d[i], result, p.opacity));
    }
}

// Each row through the vector part of the level, where there is one, and the
// scalar row for the pixels it leaves.
template <class Format, class Effect, bool kKey, OpacityMode kStrength, OpacityMode kMode>
void EffectRows(const Plane<WORD>& destination, const Plane<const WORD>& source, Extent extent, const Effect& effect,
                const EffectRowParams& p, EffectVectorsFn vectors)
{
    for (LONG row = 0; row < extent.outer; ++row) {
        WORD* d = destination.Row(row);
        const WORD* s = source.Row(row);
        const LONG done = vectors ? vectors(d, s, extent.inner, p) : 0;
        EffectRow<Format, Effect, kKey, kStrength, kMode>(d + done, s + done, extent.inner - done, effect, p);
    }
}

}  // namespace vexa

// The one layout of every table of copy and fill rows: a row per way the
// source is used (CopyForm) and a column per drawn opacity mode. The scalar
// rows of BltFast, the stretch, the rotation and FillRect, and the vector rows
// of every instruction set, are all built here from one template each, so
// that no table can put an entry where another looks for a different one.
#pragma once

#include <cstddef>
#include <iterator>
#include <type_traits>

#include "render/kernels/pixel_ops.h"

namespace vexa {

// How a copy uses its source pixels.
enum class CopyForm {
    kPlain,      // every source pixel is drawn
    kKeyed,      // pixels equal to the colour key are skipped
    kKeyedFill,  // as kKeyed, and the fill colour replaces the others
    kFill,       // the fill colour alone without reading a source (the rotation only)
};

// The forms of a copy that reads its source; a plain fill is FillRect's.
inline constexpr CopyForm kSourceForms[] = {CopyForm::kPlain, CopyForm::kKeyed, CopyForm::kKeyedFill};
inline constexpr size_t kSourceFormCount = std::size(kSourceForms);
// Every form, the plain fill included.
inline constexpr size_t kAllForms = kSourceFormCount + 1;

// The form the colour-key and fill flags ask for.
constexpr CopyForm CopyFormOf(bool keyed, bool filled)
{
    return keyed ? (filled ? CopyForm::kKeyedFill : CopyForm::kKeyed) : (filled ? CopyForm::kFill : CopyForm::kPlain);
}

// The drawn opacity modes, in the order of the tables' columns.
inline constexpr OpacityMode kDrawnModes[] = {OpacityMode::kHalf, OpacityMode::kOpaque, OpacityMode::kBlend};

// Column of a drawn mode in the tables; an invisible mode draws nothing and
// has no column.
constexpr size_t ModeColumn(OpacityMode mode)
{
    return mode == OpacityMode::kHalf ? 0 : mode == OpacityMode::kOpaque ? 1 : 2;
}

template <OpacityMode kMode>
using ModeTag = std::integral_constant<OpacityMode, kMode>;

// One entry per drawn mode.
template <class Entry>
struct ModeTable {
    Entry entries[std::size(kDrawnModes)];

    constexpr Entry operator[](OpacityMode mode) const { return entries[ModeColumn(mode)]; }
};

// One entry per form and drawn mode.
template <class Entry, size_t kForms = kSourceFormCount>
struct CopyTable {
    ModeTable<Entry> forms[kForms];

    constexpr Entry operator()(CopyForm form, OpacityMode mode) const { return forms[size_t(form)][mode]; }
};

// make(ModeTag<mode>) for every drawn mode.
template <class Entry, class Make>
constexpr ModeTable<Entry> MakeModeTable(Make make)
{
    return {{make(ModeTag<OpacityMode::kHalf>{}), make(ModeTag<OpacityMode::kOpaque>{}),
             make(ModeTag<OpacityMode::kBlend>{})}};
}

// make(key, fill, mode) for every form and drawn mode, key and fill as
// std::bool_constant, mode as ModeTag.
template <class Entry, size_t kForms = kSourceFormCount, class Make>
constexpr CopyTable<Entry, kForms> MakeCopyTable(Make make)
{
    auto form = [&](auto key, auto fill) {
        return MakeModeTable<Entry>([&](auto mode) { return make(key, fill, mode); });
    };
    if constexpr (kForms == kAllForms)
        return {{form(std::false_type{}, std::false_type{}), form(std::true_type{}, std::false_type{}),
                 form(std::true_type{}, std::true_type{}), form(std::false_type{}, std::true_type{})}};
    else
        return {{form(std::false_type{}, std::false_type{}), form(std::true_type{}, std::false_type{}),
                 form(std::true_type{}, std::true_type{})}};
}

}  // namespace vexa

#include "system/key_list.h"

#include <cstring>

#include "vexadraw/system.h"

using namespace vexa;

KeyEntries vexa::DefaultKeyList()
{
    KeyEntries entries{};
    entries[kKeyUp].wKey = VXKEY_UP;
    entries[kKeyDown].wKey = VXKEY_DOWN;
    entries[kKeyLeft].wKey = VXKEY_LEFT;
    entries[kKeyRight].wKey = VXKEY_RIGHT;
    entries[kKeyButton1].wKey = VXKEY_1;
    entries[kKeyButton2].wKey = VXKEY_2;
    entries[kKeyButton3].wKey = VXKEY_3;
    entries[kKeyStart].wKey = VXKEY_RETURN;
    return entries;
}

KeyEntries vexa::StoredKeyList(const CVexaSurfaceHelper* state)
{
    KeyEntries entries;
    std::memcpy(entries.data(), state->keyList, sizeof(entries));
    return entries;
}

void vexa::StoreKeyList(CVexaSurfaceHelper* state, const KeyEntries& entries)
{
    std::memcpy(state->keyList, entries.data(), sizeof(entries));
}

namespace {

// The stored codes a key is compared with, in this order.
constexpr KeySlot kMatchOrder[] = {kKeyLeft, kKeyRight, kKeyUp, kKeyDown};

// For each turn, the stored code that replaces a match of each slot of
// kMatchOrder: which physical key lies in that direction on the turned screen.
struct Turn {
    DWORD orientation;
    KeySlot replacement[4];
};

constexpr Turn kTurns[] = {
    {VXORIENTATION_90, {kKeyDown, kKeyUp, kKeyLeft, kKeyRight}},
    {VXORIENTATION_270, {kKeyUp, kKeyDown, kKeyRight, kKeyLeft}},
    {VXORIENTATION_180, {kKeyRight, kKeyLeft, kKeyDown, kKeyUp}},
};

}  // namespace

DWORD VexaRotateKey(const CVexaSurfaceHelper* state, DWORD key)
{
    for (const Turn& turn : kTurns) {
        if (turn.orientation != state->dwOrientation) continue;
        const KeyEntries stored = StoredKeyList(state);
        for (int i = 0; i < 4; ++i)
            if (stored[kMatchOrder[i]].wKey == WORD(key)) return stored[turn.replacement[i]].wKey;
    }
    return key;
}

// The key list a context keeps once input has opened, and the turn of the
// direction keys for the display orientation.
#pragma once

#include <array>

#include "core/surface_helper.h"

// A key code and a position the library carries for the key provider but
// does not use.
struct VexaKeyEntry {
    WORD wKey;
    POINT pt;
};

namespace vexa {

// The order of the stored list. Start comes last here, unlike in _VXKEYLIST.
enum KeySlot { kKeyUp, kKeyDown, kKeyLeft, kKeyRight, kKeyButton1, kKeyButton2, kKeyButton3, kKeyStart, kKeySlots };

using KeyEntries = std::array<VexaKeyEntry, kKeySlots>;

// The context keeps the list in its key-list words.
static_assert(sizeof(KeyEntries) == sizeof(CVexaSurfaceHelper::keyList));

// The library's default keys: the arrow keys, Return for start and the
// digit keys 1 to 3 for the buttons; positions 0, 0.
KeyEntries DefaultKeyList();

KeyEntries StoredKeyList(const CVexaSurfaceHelper* state);
void StoreKeyList(CVexaSurfaceHelper* state, const KeyEntries& entries);

}  // namespace vexa

// The key that means the same direction on the turned display. With any
// turn, a key whose low 16 bits equal the stored left, right, up or down code
// (the first of these that matches) becomes the stored code of the direction
// that now lies there; any other key, and every key with VXORIENTATION_0,
// stays as it is.
DWORD VexaRotateKey(const CVexaSurfaceHelper* state, DWORD key);

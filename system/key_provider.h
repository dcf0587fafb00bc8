// Where the key list comes from. The library's own provider hands out the
// default keys and reads no keyboard; a provider fed by a real keyboard's
// events plugs in here in its place.
#pragma once

#include "system/key_list.h"

namespace vexa {

class KeyProvider {
public:
    virtual ~KeyProvider() = default;

    // Once, before the provider's first use; false when it cannot work.
    virtual bool Initialize() = 0;
    virtual void OpenInput() = 0;
    virtual void CloseInput() = 0;
    virtual KeyEntries DefaultKeyList() = 0;
};

// The process-wide provider, initialised on first use, under a lock, so that
// contexts on several threads may open their input at once; nullptr while it
// cannot be initialised.
KeyProvider* ReadyKeyProvider();

namespace testing {
// Input reaches provider from now on, initialised again at its first use;
// nullptr brings back the library's own provider. Call it while no other
// thread has input open: the provider's own calls are not locked.
void UseKeyProvider(KeyProvider* provider);
}  // namespace testing

}  // namespace vexa

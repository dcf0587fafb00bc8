/*
 * Supplies the key provider that input uses, initialising it on first demand and giving null until
 * that succeeds.
 */
#include "system/key_provider.h"

namespace vexa {
namespace {

class BuiltInKeyProvider final : public KeyProvider {
public:
    bool Initialize() override { return true; }
    void OpenInput() override {}
    void CloseInput() override {}

    KeyEntries DefaultKeyList() override { return vexa::DefaultKeyList(); }
};

BuiltInKeyProvider builtInProvider;
KeyProvider* activeProvider = &builtInProvider;
bool providerReady = false;

}  // namespace

KeyProvider* ReadyKeyProvider()
{
    // A failed Initialize leaves the flag false, so the next call tries again.
    if (!providerReady) providerReady = activeProvider->Initialize();
    return providerReady ? activeProvider : nullptr;
}

namespace testing {
void UseKeyProvider(KeyProvider* provider)
{
    activeProvider = provider ? provider : &builtInProvider;
    // Makes the next ReadyKeyProvider call initialise the provider just chosen.
    providerReady = false;
}
}  // namespace testing

}  // namespace vexa

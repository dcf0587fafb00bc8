#include "system/key_provider.h"

#include <mutex>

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
// Contexts on several threads open their input at once; the provider is
// made ready once, under the lock.
std::mutex providerMutex;

}  // namespace

KeyProvider* ReadyKeyProvider()
{
    const std::lock_guard lock(providerMutex);
    if (!providerReady) providerReady = activeProvider->Initialize();
    return providerReady ? activeProvider : nullptr;
}

namespace testing {
void UseKeyProvider(KeyProvider* provider)
{
    const std::lock_guard lock(providerMutex);
    activeProvider = provider ? provider : &builtInProvider;
    providerReady = false;
}
}  // namespace testing

}  // namespace vexa

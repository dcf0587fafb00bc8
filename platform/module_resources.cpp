// The resource stores behind module handles. A handle is a serial number,
// never reused, so a freed module's handle names nothing afterwards and is
// never mistaken for a later module; lookups walk the live modules only.
#include "platform/module_resources.h"

#include <cstring>
#include <cwchar>
#include <mutex>

#include "core/memory.h"
#include "vexadraw/results.h"

namespace vexa::platform {

namespace {

constexpr DWORD kMaxInteger = 0xFFFF;

// In a finished resource just one of integerType and stringType is set, and SameType tells the two
// kinds apart by that. The module's list owns the resource and both its buffers.
struct Resource {
    DWORD id;
    uintptr_t integerType;  // 0 for a string type
    WCHAR* stringType;      // from AllocateArray, or null
    BYTE* bytes;            // from AllocateArray, or null when empty
    DWORD size;
    Resource* next;
};

struct Module {
    uintptr_t serial;
    Resource* resources;
    Module* next;
};

Module* modules = nullptr;
// The first module gets 1, so a null handle matches no module.
uintptr_t lastSerial = 0;
// Held while the modules and their resources are read or changed.
std::mutex moduleMutex;

Module* FindModule(HINSTANCE handle)
{
    for (Module* module = modules; module; module = module->next)
        if (module->serial == reinterpret_cast<uintptr_t>(handle)) return module;
    return nullptr;
}

// For an integer type the pointer value itself is the key, while strings compare by content, case
// included. A null type would equal the 0 that string resources hold in integerType, so callers
// must reject null first.
bool SameType(const Resource& resource, const WCHAR* type)
{
    if (IsIntegerResource(type)) return resource.integerType == reinterpret_cast<uintptr_t>(type);
    return resource.stringType && std::wcscmp(resource.stringType, type) == 0;
}

Resource* FindIn(Module* module, DWORD id, const WCHAR* type)
{
    for (Resource* resource = module->resources; resource; resource = resource->next)
        if (resource->id == id && SameType(*resource, type)) return resource;
    return nullptr;
}

// The integer test has to come first: an integer type is not an address and must not be read. Null
// counts as integer 0 and is refused, as is the empty string.
bool ValidType(const WCHAR* type)
{
    if (IsIntegerResource(type)) return type != nullptr;
    return type[0] != 0;
}

void FreeResource(Resource* resource)
{
    FreeBuffer(resource->stringType);
    FreeBuffer(resource->bytes);
    delete resource;
}

BYTE* CopyBytes(const void* data, DWORD size)
{
    if (size == 0) return nullptr;
    BYTE* copy = AllocateArray<BYTE>(size);
    if (copy) std::memcpy(copy, data, size);
    return copy;
}

// A resource holding a copy of the type; the bytes are added by the caller.
Resource* NewResource(DWORD id, const WCHAR* type)
{
    Resource* resource = NewObject<Resource>(Resource{id, 0, nullptr, nullptr, 0, nullptr});
    if (!resource) return nullptr;
    if (IsIntegerResource(type)) {
        resource->integerType = reinterpret_cast<uintptr_t>(type);
        return resource;
    }
    const size_t length = std::wcslen(type);
    resource->stringType = AllocateArray<WCHAR>(length + 1);
    if (!resource->stringType) {
        FreeResource(resource);
        return nullptr;
    }
    std::wmemcpy(resource->stringType, type, length + 1);
    return resource;
}

}  // namespace

// The lock covers only the lookup. *data points into the store, not at a copy, so it holds until
// the same resource is added again or its module is freed.
bool FindModuleResource(HINSTANCE handle, DWORD id, const WCHAR* type, const BYTE** data, DWORD* size)
{
    const std::lock_guard lock(moduleMutex);
    Module* module = FindModule(handle);
    if (!module || !type) return false;
    const Resource* resource = FindIn(module, id, type);
    if (!resource) return false;
    *data = resource->bytes;
    *size = resource->size;
    return true;
}

}  // namespace vexa::platform

using namespace vexa;
using namespace vexa::platform;

HINSTANCE VexaCreateModule(void)
{
    const std::lock_guard lock(moduleMutex);
    Module* module = NewObject<Module>(Module{lastSerial + 1, nullptr, modules});
    if (!module) return nullptr;
    lastSerial = module->serial;
    modules = module;
    return reinterpret_cast<HINSTANCE>(module->serial);
}

HRESULT VexaAddResource(HINSTANCE hModule, DWORD dwResourceID, const WCHAR* pType, const void* pData, DWORD dwSize)
{
    const std::lock_guard lock(moduleMutex);
    Module* module = FindModule(hModule);
    if (!module || dwResourceID == 0 || dwResourceID > kMaxInteger || !ValidType(pType) || (!pData && dwSize != 0))
        return E_INVALIDARG;
    // The new bytes are copied before the old ones are freed, so running out of memory leaves an
    // existing resource as it was, and pData may even point at that resource's own bytes.
    BYTE* bytes = CopyBytes(pData, dwSize);
    // Null is also the normal copy of an empty block, so only a nonzero size makes it a failure.
    if (dwSize != 0 && !bytes) return E_OUTOFMEMORY;
    Resource* resource = FindIn(module, dwResourceID, pType);
    if (!resource) {
        resource = NewResource(dwResourceID, pType);
        if (!resource) {
            FreeBuffer(bytes);
            return E_OUTOFMEMORY;
        }
        resource->next = module->resources;
        module->resources = resource;
    }
    // A repeated identifier and type replaces the bytes in place instead of adding a second entry;
    // for a new resource the old pointer is null.
    FreeBuffer(resource->bytes);
    resource->bytes = bytes;
    resource->size = dwSize;
    return VX_OK;
}

HRESULT VexaFindResource(HINSTANCE hModule, DWORD dwResourceID, const WCHAR* pType, const void** ppData,
                         DWORD* pdwSize)
{
    if (!ppData || !pdwSize) return E_INVALIDARG;
    const BYTE* data = nullptr;
    DWORD size = 0;
    // An unknown module or a null type also ends here as not found, with both outputs left
    // unwritten.
    if (!FindModuleResource(hModule, dwResourceID, pType, &data, &size)) return VXERR_FILENOTFOUND;
    *ppData = data;
    *pdwSize = size;
    return VX_OK;
}

HRESULT VexaFreeModule(HINSTANCE hModule)
{
    const std::lock_guard lock(moduleMutex);
    // link addresses the pointer that leads to the current module, so the first module and later
    // ones are unlinked the same way.
    for (Module** link = &modules; *link; link = &(*link)->next) {
        if ((*link)->serial != reinterpret_cast<uintptr_t>(hModule)) continue;
        Module* module = *link;
        *link = module->next;
        while (Resource* resource = module->resources) {
            module->resources = resource->next;
            FreeResource(resource);
        }
        delete module;
        return VX_OK;
    }
    return E_INVALIDARG;
}

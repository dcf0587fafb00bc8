// Bookkeeping a video device keeps of the surfaces and clippers it made: each
// points back at its device, surfaces hold their clipper and their flip
// chain's back surface, and the device keeps every one in a list.
#pragma once

#include "platform/platform.h"

namespace vexa::platform {

// Destroys everything a device made, whoever still holds it: the references
// between the objects are cut first, so that no destructor reaches an object
// already gone, and each is told that its device is gone.
template <class Surface, class Clipper>
void DestroyDeviceObjects(Surface*& surfaces, Clipper*& clippers)
{
    for (Surface* surface = surfaces; surface; surface = surface->next) {
        surface->back = nullptr;
        surface->clipper = nullptr;
        surface->device = nullptr;
    }
    while (surfaces) {
        Surface* surface = surfaces;
        surfaces = surface->next;
        delete surface;
    }
    while (clippers) {
        Clipper* clipper = clippers;
        clippers = clipper->next;
        clipper->device = nullptr;
        delete clipper;
    }
}

// Sets the clipper held in `held` to wanted (null: none), which must come
// from the same device; the surface keeps a reference.
template <class Clipper, class Device>
HRESULT AttachClipper(Clipper*& held, VideoClipper* wanted, const Device* device)
{
    Clipper* clipper = static_cast<Clipper*>(wanted);
    if (clipper && clipper->device != device) return E_INVALIDARG;
    if (clipper) clipper->AddRef();
    if (held) held->Release();
    held = clipper;
    return VX_OK;
}

}  // namespace vexa::platform

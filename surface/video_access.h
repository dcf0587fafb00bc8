// The guard every operation takes for each surface it touches. Software
// access maps video memory for the operation's duration; hardware access
// unmaps it while the platform's blitter works; lasting access leaves it
// mapped. The guard restores the previous state when it goes out of scope,
// so guards declared in order end in reverse order on every exit.
#pragma once

#include "surface/video_memory.h"

class CVexaVideoAccess {
public:
    CVexaVideoAccess(CVexaSurfaceHelper* helper, VexaSurfaceInfo* info) : helper(helper), info(info) {}
    ~CVexaVideoAccess() { End(); }
    CVexaVideoAccess(const CVexaVideoAccess&) = delete;
    CVexaVideoAccess& operator=(const CVexaVideoAccess&) = delete;

    HRESULT BeginSoftware()
    {
        if (!vexa::IsVideoSurface(*info) || vexa::IsMapped(*info)) return VX_OK;
        unmapAtEnd = true;
        return vexa::MapVideoSurface(helper, info);
    }

    void BeginHardware()
    {
        if (!vexa::IsVideoSurface(*info) || !vexa::IsMapped(*info)) return;
        remapAtEnd = true;
        vexa::UnmapVideoSurface(helper, info);
    }

    HRESULT BeginLasting()
    {
        if (!vexa::IsVideoSurface(*info) || vexa::IsMapped(*info)) return VX_OK;
        return vexa::MapVideoSurface(helper, info);
    }

    // Results are not reported: the operation's own result stands.
    void End()
    {
        if (remapAtEnd) vexa::MapVideoSurface(helper, info);
        if (unmapAtEnd) vexa::UnmapVideoSurface(helper, info);
        remapAtEnd = unmapAtEnd = false;
    }

private:
    CVexaSurfaceHelper* helper;
    VexaSurfaceInfo* info;
    bool remapAtEnd = false;
    bool unmapAtEnd = false;
};

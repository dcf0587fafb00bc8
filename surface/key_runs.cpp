#include "surface/key_runs.h"

#include <cstdlib>

#include "core/memory.h"
#include "surface/surface_state.h"
#include "surface/video_memory.h"

using namespace vexa;

namespace {

// Runs shorter than this on average cost more to copy one by one than the
// vector key test costs over their pixels.
constexpr uint64_t kMinPixelsPerRun = 4;

// The surface's memory as rows of contiguous elements, the rows a kernel walks.
struct MemoryRows {
    const WORD* first;
    ptrdiff_t pitch;
    DWORD rows;
    DWORD length;  // elements of each row that belong to the picture
};

// False when neither step is a unit step, which no layout makes.
bool MemoryRowsOf(const VexaSurfaceInfo& info, MemoryRows* memory)
{
    const bool rowsAlongX = std::labs(info.lXStep) == 1;
    if (!rowsAlongX && std::labs(info.lYStep) != 1) return false;
    const ptrdiff_t lastX = ptrdiff_t(info.dwWidth) - 1, lastY = ptrdiff_t(info.dwHeight) - 1;
    const ptrdiff_t lowest = ptrdiff_t(info.dwOrigin) + (info.lXStep < 0 ? lastX * info.lXStep : 0) +
                             (info.lYStep < 0 ? lastY * info.lYStep : 0);
    memory->first = info.pBuffer + lowest;
    memory->pitch = std::labs(rowsAlongX ? info.lYStep : info.lXStep);
    memory->rows = rowsAlongX ? info.dwHeight : info.dwWidth;
    memory->length = rowsAlongX ? info.dwWidth : info.dwHeight;
    return true;
}

// Calls visit(begin, end) for each run of one row, left to right.
template <class Visit>
void ForEachRun(const WORD* row, DWORD length, DWORD key, Visit&& visit)
{
    DWORD i = 0;
    while (i < length) {
        while (i < length && row[i] == key) ++i;
        const DWORD begin = i;
        while (i < length && row[i] != key) ++i;
        if (i > begin) visit(begin, i);
    }
}

// The record, the block index and the runs in one block of memory, or null
// when memory is short.
VexaKeyRuns* FindRuns(const VexaSurfaceInfo& info, const MemoryRows& memory, DWORD key)
{
    uint64_t count = 0, visible = 0;
    for (DWORD r = 0; r < memory.rows; ++r)
        ForEachRun(memory.first + ptrdiff_t(r) * memory.pitch, memory.length, key, [&](DWORD begin, DWORD end) {
            ++count;
            visible += end - begin;
        });
    const bool worthwhile = count * kMinPixelsPerRun <= uint64_t{memory.rows} * memory.length;
    const DWORD pixelsPerRun = count ? DWORD(visible / count) : 0;

    const DWORD blocksPerRow = (memory.length + kKeyRunBlock - 1) >> kKeyRunBlockShift;
    const size_t indexBytes = worthwhile ? (size_t(memory.rows) * blocksPerRow + 1) * sizeof(uint32_t) : 0;
    const size_t runBytes = worthwhile ? size_t(count) * sizeof(VexaKeyRun) : 0;
    auto* block = static_cast<unsigned char*>(AllocateBuffer(sizeof(VexaKeyRuns) + indexBytes + runBytes));
    if (!block) return nullptr;
    auto* runs = new (block) VexaKeyRuns{key,         info.dwOrientation, info.lXStep,  info.lYStep,
                                         info.dwOrigin, info.pBuffer,     memory.first, memory.pitch,
                                         memory.rows, worthwhile,         pixelsPerRun, blocksPerRow,
                                         nullptr,     nullptr};
    if (!worthwhile) return runs;

    auto* blockStart = reinterpret_cast<uint32_t*>(block + sizeof(VexaKeyRuns));
    auto* list = reinterpret_cast<VexaKeyRun*>(block + sizeof(VexaKeyRuns) + indexBytes);
    uint32_t written = 0;
    for (DWORD r = 0; r < memory.rows; ++r) {
        uint32_t* rowIndex = blockStart + size_t(r) * blocksPerRow;
        DWORD nextBlock = 0;
        ForEachRun(memory.first + ptrdiff_t(r) * memory.pitch, memory.length, key, [&](DWORD begin, DWORD end) {
            // Blocks that start before this run's end and after the last
            // run's end begin their search here.
            for (; nextBlock < blocksPerRow && nextBlock << kKeyRunBlockShift < end; ++nextBlock)
                rowIndex[nextBlock] = written;
            list[written++] = VexaKeyRun{uint16_t(begin), uint16_t(end)};
        });
        for (; nextBlock < blocksPerRow; ++nextBlock) rowIndex[nextBlock] = written;
    }
    blockStart[size_t(memory.rows) * blocksPerRow] = written;
    runs->blockStart = blockStart;
    runs->runs = list;
    return runs;
}

}  // namespace

void vexa::FreeKeyRuns(CVexaSurface* surface)
{
    VexaKeyRuns*& runs = VexaAccess::KeyRuns(surface);
    FreeBuffer(runs);
    runs = nullptr;
}

const VexaKeyRuns* vexa::FindKeyRuns(CVexaSurface* surface, DWORD nativeKey)
{
    const VexaSurfaceInfo& info = VexaAccess::Info(surface);
    VexaKeyRuns*& runs = VexaAccess::KeyRuns(surface);
    DropKeyRuns(surface);

    // Video memory moves and is written by the blitter; memory lent by the
    // display is written by Flip and the platform; a locked surface is being
    // written by its caller.
    if (VexaAccess::ObjectFlags(surface) != VXOBJECT_OWNSMEMORY || !(info.dwFlags & VXSURFACE_SYSTEMMEMORY) ||
        IsVideoSurface(info) || IsLocked(info) || !IsCreated(info))
        return nullptr;
    MemoryRows memory;
    if (!MemoryRowsOf(info, &memory)) return nullptr;
    runs = FindRuns(info, memory, nativeKey);
    return runs;
}

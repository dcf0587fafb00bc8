// A packed entry whose size claims more bytes than its deflate data can ever
// give is refused as damaged before a block of that size is taken (found by
// fuzzing: a tiny archive made the whole-file buffer, and the surfaces made
// from an entry, ask for 4 GB).
#include <zlib.h>

#include "support/fixture.h"
#include "tests/vfs/archive_fixture.h"
#include "vexadraw/result_text.h"
#include "vfs/inflate.h"

namespace {

using namespace vexa::test;

// One packed file "/f" of `claimed` bytes whose data inflates to `text`.
Bytes PackedEntry(const Bytes& text, DWORD claimed)
{
    Bytes packed(compressBound(uLong(text.size())));
    uLongf packedSize = uLongf(packed.size());
    EXPECT_EQ(compress(packed.data(), &packedSize, text.data(), uLong(text.size())), Z_OK);
    packed.resize(packedSize);
    ArchiveBytes archive;
    archive.Header(0).Directory(1).FileEntry("f", claimed, DWORD(packed.size()), 0);
    const DWORD offset = archive.Size();
    archive.SetDirectoryEnd(offset);
    for (int i = 0; i < 4; ++i) archive.bytes[offset - 4 + i] = BYTE(offset >> (8 * i));
    archive.Append(packed);
    return archive.bytes;
}

TEST(ClaimedSize, ImpossibleSizesAreRefusedBeforeAllocating)
{
    const Bytes text = Text(300);
    struct Case {
        DWORD claimed;
        bool failAllocation;
        HRESULT expected;
    };
    const Case cases[] = {
        {DWORD(text.size()), false, VX_OK},
        // A possible size is allocated (the injected failure shows it).
        {DWORD(text.size()), true, E_OUTOFMEMORY},
        // Beyond what any deflate data of this length inflates to: no block is taken.
        {0xFFFFF000u, true, VXERR_DECOMPRESS},
        {0xFFFFF000u, false, VXERR_DECOMPRESS},
    };
    for (const Case& c : cases) {
        CVexaVFS vfs;
        ASSERT_EQ(OpenBytes(vfs, PackedEntry(text, c.claimed)), VX_OK);
        CVexaFileBuffer file;
        // The block is the second allocation, after the path's UTF-8 copy.
        if (c.failAllocation) vexa::testing::FailAllocation(2);
        EXPECT_EQ(file.Open(&vfs, L"/f"), c.expected) << "claimed " << c.claimed;
        vexa::testing::ClearAllocationFailure();
        EXPECT_EQ(OpenFiles(vfs), c.expected == VX_OK ? 1u : 0u);
    }
}

class ClaimedSizeSurfaceTest : public OffscreenTest {};

TEST_F(ClaimedSizeSurfaceTest, PicturesFromImpossibleEntriesAreRefusedBeforeAllocating)
{
    const Bytes text = Text(300);
    for (const bool possible : {true, false}) {
        CVexaVFS vfs;
        ASSERT_EQ(OpenBytes(vfs, PackedEntry(text, possible ? DWORD(text.size()) : 0xFFFFF000u)), VX_OK);
        CVexaSurface surface(&draw);
        CVexaRGBASurface rgba(&draw);
        // The block for the entry is the second allocation, after the path's UTF-8 copy.
        vexa::testing::FailAllocation(2);
        EXPECT_EQ(surface.CreateSurface(0, &vfs, L"/f"), possible ? E_OUTOFMEMORY : VXERR_DECOMPRESS);
        vexa::testing::FailAllocation(2);
        EXPECT_EQ(rgba.CreateSurface(0, &vfs, L"/f"), possible ? E_OUTOFMEMORY : VXERR_DECOMPRESS);
        vexa::testing::ClearAllocationFailure();
    }
}

// Sizes just below 4 GiB that deflate data of some 4 MB could in principle
// give: a 32-bit address space has no block that large, and rounding such a
// size up to the buffer alignment must not wrap to a small block. Where the
// block can be had the data ends short of it.
TEST(ClaimedSize, SizesNearFourGigabytesFailWithoutWrapping)
{
    const Bytes noise = Noise(0xFFFFFFFFu / 1032 + 4096);
    for (DWORD claimed : {0x80000000u, 0xFFFFFFBFu, 0xFFFFFFC0u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(testing::Message() << "claimed " << std::hex << claimed);
        const Bytes archive = PackedEntry(noise, claimed);
        ASSERT_GT(archive.size(), size_t{claimed / 1032}) << "the packed data must allow the claim";
        CVexaVFS vfs;
        ASSERT_EQ(OpenBytes(vfs, archive), VX_OK);
        CVexaFileBuffer file;
        const HRESULT hr = file.Open(&vfs, L"/f");
        if (sizeof(void*) == 4)
            EXPECT_EQ(hr, E_OUTOFMEMORY);
        else
            EXPECT_TRUE(hr == E_OUTOFMEMORY || hr == VXERR_DECOMPRESS) << VexaResultName(hr);
        EXPECT_EQ(OpenFiles(vfs), 0u);
    }
}

TEST(ClaimedSize, TheLimitIsDeflatesLargestRatio)
{
    EXPECT_TRUE(vexa::CanInflateTo(1032, 1));
    EXPECT_FALSE(vexa::CanInflateTo(1033, 1));
    EXPECT_TRUE(vexa::CanInflateTo(0xFFFFFFFFu, 0x400000));
    EXPECT_TRUE(vexa::CanInflateTo(0xFFFFFFFFu, 0));  // stored plain: its size is its length
}

}  // namespace

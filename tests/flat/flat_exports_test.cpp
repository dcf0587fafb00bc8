// The flat functions are looked up by name in the built shared library, as a
// program written in another language finds them: a function missing from
// the exports, or exported under another name, fails here.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <elf.h>
#include <link.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <VexaDraw.h>

namespace {

// Every flat function, in the order of the classes they belong to, and the
// four functions that paint into windows.
constexpr const char* kFlatNames[] = {
    "CVexaDraw_Create", "CVexaDraw_Destroy",
    "CVexaSurface_Create", "CVexaSurface_Destroy",
    "CVexaMaskSurface_Create", "CVexaMaskSurface_Destroy", "CVexaMaskSurface_GetSurface",
    "CVexaDisplay_Create", "CVexaDisplay_Destroy", "CVexaDisplay_GetSurface",
    "CVexaBitmapFont_Create", "CVexaBitmapFont_Destroy", "CVexaBitmapFont_GetSurface",
    "CVexaRGBASurface_Create", "CVexaRGBASurface_Destroy",
    "CVexaCursor_Create", "CVexaCursor_Destroy", "CVexaCursor_GetRGBASurface",
    "CVexaGradient_Create", "CVexaGradient_CreateWithParameters", "CVexaGradient_Destroy",
    "CVexaInput_Create", "CVexaInput_Destroy",
    "CVexaTimer_Create", "CVexaTimer_Destroy",
    "CVexaVFS_Create", "CVexaVFS_Destroy",
    "CVexaFileBuffer_Create", "CVexaFileBuffer_Destroy",
    "CVexaFileStream_Create", "CVexaFileStream_Destroy",

    "CVexaSurface_CreateSurface", "CVexaSurface_CreateSurfaceFromMem", "CVexaSurface_CreateSurfaceFromFile",
    "CVexaSurface_CreateSurfaceFromSurface", "CVexaSurface_CreateSurfaceFromVFS",
    "CVexaSurface_CreateSurfaceFromVFSFile",
    "CVexaSurface_GetWidth", "CVexaSurface_GetHeight",
    "CVexaSurface_GetColorKey", "CVexaSurface_SetColorKey",
    "CVexaSurface_GetClipper", "CVexaSurface_SetClipper",
    "CVexaSurface_GetDC", "CVexaSurface_ReleaseDC",
    "CVexaSurface_GetBuffer", "CVexaSurface_ReleaseBuffer", "CVexaSurface_GetSurfaceFlags",
    "CVexaSurface_SaveSurface",
    "CVexaSurface_ColorrefToNative", "CVexaSurface_NativeToColorref",
    "CVexaSurface_LockVideoSurface", "CVexaSurface_UnlockVideoSurface",
    "CVexaSurface_BltFast", "CVexaSurface_BltFastBatch", "CVexaSurface_Blt",
    "CVexaSurface_AlphaBltFast", "CVexaSurface_AlphaBltFastRgba",
    "CVexaSurface_AlphaBlt", "CVexaSurface_AlphaBltRgba",
    "CVexaSurface_GetPixel", "CVexaSurface_SetPixel",
    "CVexaSurface_SetPixelsArray", "CVexaSurface_SetPixelsList",
    "CVexaSurface_DrawLine", "CVexaSurface_DrawRect", "CVexaSurface_FillRect", "CVexaSurface_GradientRect",
    "CVexaSurface_DrawText", "CVexaSurface_Intersect",

    "CVexaRGBASurface_CreateSurface", "CVexaRGBASurface_CreateSurfaceFromMem",
    "CVexaRGBASurface_CreateSurfaceFromFile", "CVexaRGBASurface_CreateSurfaceFromSurface",
    "CVexaRGBASurface_CreateSurfaceFromVFS", "CVexaRGBASurface_CreateSurfaceFromVFSFile",
    "CVexaRGBASurface_FreeSurface",
    "CVexaRGBASurface_GetWidth", "CVexaRGBASurface_GetHeight",
    "CVexaRGBASurface_GetBuffer", "CVexaRGBASurface_ReleaseBuffer",

    "CVexaMaskSurface_DrawMask", "CVexaMaskSurface_DrawMaskRect", "CVexaMaskSurface_DrawMaskPixel",
    "CVexaMaskSurface_GetMaskID", "CVexaMaskSurface_GetMaskIDRect", "CVexaMaskSurface_GetMaskIDPixel",

    "CVexaDisplay_OpenDisplay", "CVexaDisplay_OpenDisplayByName",
    "CVexaDisplay_CreateOffscreenDisplay", "CVexaDisplay_CloseDisplay",
    "CVexaDisplay_SetDisplayMode", "CVexaDisplay_GetDisplayMode", "CVexaDisplay_GetBackBuffer",
    "CVexaDisplay_GetDirectDrawInterface", "CVexaDisplay_GetDirectDrawPrimarySurface",
    "CVexaDisplay_RenderSystemFont", "CVexaDisplay_DrawDisplayInformation",
    "CVexaDisplay_GetSystemFont", "CVexaDisplay_GetSystemFontBorder",
    "CVexaDisplay_GetMonitorFrequency", "CVexaDisplay_GetAvailableVidMem", "CVexaDisplay_GetHWStatus",
    "CVexaDisplay_SurfacesAreLost", "CVexaDisplay_RestoreAllVideoSurfaces", "CVexaDisplay_Flip",
    "CVexaDisplay_SuspendDisplay", "CVexaDisplay_ResumeDisplay",
    "CVexaDisplay_PresentQuarterSize",
    "CVexaDisplay_DeviceToLogicalRect", "CVexaDisplay_DeviceToLogicalPoint",

    "CVexaBitmapFont_CreateFont", "CVexaBitmapFont_SetKerning", "CVexaBitmapFont_GetStringWidth",
    "CVexaBitmapFont_GetCharWidth", "CVexaBitmapFont_GetSpacing",

    "CVexaCursor_CreateCursor", "CVexaCursor_SetHotSpot", "CVexaCursor_SetFrameIndex",
    "CVexaCursor_SetPosition", "CVexaCursor_DrawCursor",

    "CVexaGradient_CreateGradient", "CVexaGradient_GetNumPixels",
    "CVexaGradient_GetFirstColor", "CVexaGradient_GetLastColor",
    "CVexaInput_GetKeyList", "CVexaInput_OpenInput", "CVexaInput_CloseInput",
    "CVexaTimer_StartTimer", "CVexaTimer_UpdateTimer",
    "CVexaTimer_GetActualFrameRate", "CVexaTimer_GetActualFrameTime",

    "CVexaVFS_CreateVFS", "CVexaVFS_FreeVFS",
    "CVexaFileBuffer_Open", "CVexaFileStream_Open",
    "CVexaFileBuffer_GetFileInfo", "CVexaFileStream_GetFileInfo",
    "CVexaFileBuffer_Close", "CVexaFileStream_Close",
    "CVexaFileBuffer_GetBuffer",
    "CVexaFileStream_Read", "CVexaFileStream_Seek", "CVexaFileStream_Tell",
    "CVexaFileStream_Reset", "CVexaFileStream_IsEOF",
    "PaintOntoWindow", "PaintOntoWindowExt", "PaintOntoHandle", "PaintOntoHandleExt",
    "CVexaSurface_CreateSurfaceFromRes", "CVexaRGBASurface_CreateSurfaceFromRes",
};

class SharedLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        handle = dlopen(VEXADRAW_SHARED_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
    }
    void TearDown() override
    {
        if (handle) dlclose(handle);
    }

    void* handle = nullptr;
};

TEST_F(SharedLibrary, ExportsEveryFlatFunction)
{
    for (const char* name : kFlatNames) EXPECT_NE(dlsym(handle, name), nullptr) << name;
}

// The exported name leads to the flat function itself, not to some other
// symbol of that name.
TEST_F(SharedLibrary, ExportedFunctionBehavesAsDeclared)
{
    using GetWidth = DWORD (*)(CVexaSurface*);
    const auto getWidth = reinterpret_cast<GetWidth>(dlsym(handle, "CVexaSurface_GetWidth"));
    ASSERT_NE(getWidth, nullptr);
    EXPECT_EQ(getWidth(nullptr), 0x80070057u);
}

constexpr const char* kExportedClasses[] = {
    "CVexaDraw", "CVexaSurface", "CVexaDisplay", "CVexaMaskSurface", "CVexaBitmapFont",
    "CVexaRGBASurface", "CVexaGradient", "CVexaInput", "CVexaTimer", "CVexaVFS",
    "CVexaFile", "CVexaFileBuffer", "CVexaFileStream", "CVexaCursor",
};

// A member, virtual table or type record of an exported class: its mangled
// name carries the class name after its length, so no other class matches.
bool BelongsToExportedClass(const std::string& symbol)
{
    for (const char* name : kExportedClasses) {
        const std::string encoded = std::to_string(std::strlen(name)) + name;
        for (const char* prefix : {"_ZN", "_ZNK", "_ZTV", "_ZTI", "_ZTS"})
            if (symbol.rfind(prefix + encoded, 0) == 0) return true;
    }
    return false;
}

// The names the library defines in its dynamic symbol table. The library is
// built for the test's own target, so its file has the target's ELF class.
std::vector<std::string> DefinedDynamicSymbols(const char* path)
{
    constexpr unsigned char kNativeClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
    std::ifstream file(path, std::ios::binary);
    const std::vector<char> image{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::vector<std::string> names;
    ElfW(Ehdr) header;
    if (image.size() < sizeof(header)) return names;
    std::memcpy(&header, image.data(), sizeof(header));
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != kNativeClass) return names;
    auto sectionAt = [&](size_t index) {
        ElfW(Shdr) section;
        std::memcpy(&section, image.data() + header.e_shoff + index * sizeof(section), sizeof(section));
        return section;
    };
    for (size_t index = 0; index < header.e_shnum; ++index) {
        const ElfW(Shdr) symbols = sectionAt(index);
        if (symbols.sh_type != SHT_DYNSYM) continue;
        const ElfW(Shdr) strings = sectionAt(symbols.sh_link);
        for (size_t offset = 0; offset + sizeof(ElfW(Sym)) <= symbols.sh_size; offset += sizeof(ElfW(Sym))) {
            ElfW(Sym) symbol;
            std::memcpy(&symbol, image.data() + symbols.sh_offset + offset, sizeof(symbol));
            // Both classes pack the binding alike (ELF64_ST_BIND is ELF32_ST_BIND).
            if (symbol.st_shndx == SHN_UNDEF || ELF32_ST_BIND(symbol.st_info) == STB_LOCAL) continue;
            names.emplace_back(image.data() + strings.sh_offset + symbol.st_name);
        }
    }
    return names;
}

// The host API (windows, the simulated device, the debug sink, kernel
// levels): plain C functions whose names begin with "Vexa".
bool BelongsToHostApi(const std::string& symbol) { return symbol.rfind("Vexa", 0) == 0; }

// Everything else the library holds stays hidden: what it defines for other
// modules is the exported classes, the host API and exactly the flat
// functions.
TEST(SharedLibraryExports, OnlyTheClassesAndTheFlatFunctions)
{
    const std::vector<std::string> symbols = DefinedDynamicSymbols(VEXADRAW_SHARED_LIBRARY);
    ASSERT_FALSE(symbols.empty());
    std::vector<std::string> flat;
    for (const std::string& symbol : symbols)
        if (!BelongsToExportedClass(symbol) && !BelongsToHostApi(symbol)) flat.push_back(symbol);
    std::vector<std::string> expected(std::begin(kFlatNames), std::end(kFlatNames));
    std::sort(flat.begin(), flat.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(flat, expected);
}

}  // namespace

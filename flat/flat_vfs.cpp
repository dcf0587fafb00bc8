// The flat functions of CVexaVFS and the file objects: each checks its
// handle and forwards.
#include <VexaDraw.h>

// Opens an archive and reads its entries, either whole through a file buffer or piece by piece
// through a stream. The archive comes first: CreateVFS, then Open with that archive and a path,
// then the reads, then Close.
HRESULT CVexaVFS_CreateVFS(CVexaVFS* vfs, const wchar_t* fileName)
{
    return vfs ? vfs->CreateVFS(fileName) : E_INVALIDARG;
}

// Does not return VX_OK while files are still open on the archive, yet it lets go all the same: a
// stream left open then fails to read with VXERR_INVALIDVFS.
HRESULT CVexaVFS_FreeVFS(CVexaVFS* vfs) { return vfs ? vfs->FreeVFS() : E_INVALIDARG; }

HRESULT CVexaFileBuffer_Open(CVexaFileBuffer* file, CVexaVFS* vfs, const wchar_t* path)
{
    return file ? file->Open(vfs, path) : E_INVALIDARG;
}

HRESULT CVexaFileBuffer_GetFileInfo(CVexaFileBuffer* file, VFILEINFO* info)
{
    return file ? file->GetFileInfo(info) : E_INVALIDARG;
}

// With no result to carry an error, a null handle is simply ignored.
void CVexaFileBuffer_Close(CVexaFileBuffer* file)
{
    if (file) file->Close();
}

HRESULT CVexaFileBuffer_GetBuffer(CVexaFileBuffer* file, VEXAFILEBUFFER* buffer)
{
    return file ? file->GetBuffer(buffer) : E_INVALIDARG;
}

HRESULT CVexaFileStream_Open(CVexaFileStream* file, CVexaVFS* vfs, const wchar_t* path)
{
    return file ? file->Open(vfs, path) : E_INVALIDARG;
}

HRESULT CVexaFileStream_GetFileInfo(CVexaFileStream* file, VFILEINFO* info)
{
    return file ? file->GetFileInfo(info) : E_INVALIDARG;
}

void CVexaFileStream_Close(CVexaFileStream* file)
{
    if (file) file->Close();
}

// On entry count holds the bytes wanted, on return the bytes delivered: asking for 500 with 200
// left gives 200. A null handle leaves count as passed, so check the result first.
HRESULT CVexaFileStream_Read(CVexaFileStream* file, void* block, DWORD* count)
{
    return file ? file->Read(block, count) : E_INVALIDARG;
}

// A target past the end stops at the end: in an intact entry of 900 bytes, seeking to 1000 leaves
// Tell at 900.
HRESULT CVexaFileStream_Seek(CVexaFileStream* file, DWORD position)
{
    return file ? file->Seek(position) : E_INVALIDARG;
}

DWORD CVexaFileStream_Tell(CVexaFileStream* file) { return file ? file->Tell() : static_cast<DWORD>(E_INVALIDARG); }

HRESULT CVexaFileStream_Reset(CVexaFileStream* file) { return file ? file->Reset() : E_INVALIDARG; }

// E_INVALIDARG is nonzero, so a null handle reads as true.
BOOL CVexaFileStream_IsEOF(CVexaFileStream* file) { return file ? file->IsEOF() : E_INVALIDARG; }

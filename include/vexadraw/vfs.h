/* Archives and the file objects that read their entries. An archive is one
 * file holding a tree of named directories and files, each file stored plain
 * or as a zlib stream; CVexaVFS maps it read-only and the file objects read
 * straight out of that mapping. */
#ifndef VEXADRAW_VFS_H
#define VEXADRAW_VFS_H

#include "results.h"
#include "vfs_records.h"

struct VexaVfsEntry;
struct VexaMappedFile;
struct VexaAccess;
struct z_stream_s;
class CVexaFile;

#define VEXADRAW_NO_COPY(Class)          \
    Class(const Class&) = delete;        \
    Class& operator=(const Class&) = delete

/* One archive file, mapped whole. Freeing the archive (FreeVFS, a following
 * CreateVFS or the destructor) while file objects are still open on it is
 * safe: those files refuse to read from then on with VXERR_INVALIDVFS, and
 * may still be closed or destroyed, before or after the archive object. */
class VXAPI CVexaVFS {
public:
    CVexaVFS();
    virtual ~CVexaVFS();
    VEXADRAW_NO_COPY(CVexaVFS);

    HRESULT CreateVFS(const wchar_t* pFileName);
    /* Releases the archive; VXERR_VFSINUSE when files were still open on it. */
    HRESULT FreeVFS();

private:
    DWORD dwOpenFileCount;
    VexaMappedFile* pMapping;
    VexaVfsEntry* pRoot;
    /* The open file objects, so that releasing the archive can tell each
     * one that its bytes are gone. */
    CVexaFile* pOpenFiles;

    friend class CVexaFile;
    friend struct VexaAccess;
};

/* One file entry of an archive, found by a path such as L"/sprites/hero.png". */
class VXAPI CVexaFile {
public:
    CVexaFile();
    virtual ~CVexaFile();
    VEXADRAW_NO_COPY(CVexaFile);

    virtual HRESULT Open(CVexaVFS* pVFS, const wchar_t* pPath);
    virtual void Close();
    virtual HRESULT GetFileInfo(_VFILEINFO* pInfo);

protected:
    /* VX_OK while the entry's bytes can still be read: VXERR_FILENOTOPEN
     * when closed, VXERR_INVALIDVFS once the archive has been released. */
    HRESULT CheckReadable() const;

    CVexaVFS* pVFS;
    /* The entry's stored bytes in the archive mapping; null when closed and
     * once the archive has been released. */
    const BYTE* pData;
    DWORD dwSize;
    DWORD dwPackedSize;
    BOOL bOpen;

private:
    CVexaFile* pPrevOpen;
    CVexaFile* pNextOpen;

    friend class CVexaVFS;
    friend struct VexaAccess;
};

/* Reads the whole file into one block at Open, decompressed. */
class VXAPI CVexaFileBuffer : public CVexaFile {
public:
    CVexaFileBuffer();
    virtual ~CVexaFileBuffer();
    VEXADRAW_NO_COPY(CVexaFileBuffer);

    HRESULT Open(CVexaVFS* pVFS, const wchar_t* pPath) override;
    void Close() override;

    HRESULT GetBuffer(_VEXAFILEBUFFER* pFileBuffer);

private:
    BYTE* pBuffer;
};

/* Reads the file sequentially in pieces of the caller's choosing, with seek;
 * a compressed entry is inflated on the fly and never past its size. */
class VXAPI CVexaFileStream : public CVexaFile {
public:
    CVexaFileStream();
    virtual ~CVexaFileStream();
    VEXADRAW_NO_COPY(CVexaFileStream);

    HRESULT Open(CVexaVFS* pVFS, const wchar_t* pPath) override;
    void Close() override;

    /* *pdwSize: bytes wanted on entry, bytes delivered on return. */
    HRESULT Read(void* pBuffer, DWORD* pdwSize);
    HRESULT Seek(DWORD dwPosition);
    DWORD Tell();
    HRESULT Reset();
    BOOL IsEOF();

private:
    HRESULT StartInflater();
    HRESULT Inflate(BYTE* pOut, DWORD dwCount);

    DWORD dwPosition;
    BOOL bInflating;
    z_stream_s* pInflater;
};

#undef VEXADRAW_NO_COPY

#endif

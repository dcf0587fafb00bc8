/** @file
 * Archives and the file objects that read their entries. An archive is one
 * file holding a tree of named directories and files, each file stored plain
 * or as a zlib stream (vexapack makes them); CVexaVFS maps it read-only and
 * the file objects read straight out of that mapping. Paths inside an
 * archive begin with '/', separate directories with '/' and are compared
 * byte for byte as UTF-8. */
#ifndef VEXADRAW_VFS_H
#define VEXADRAW_VFS_H

#include "results.h"
#include "vfs_records.h"

struct VexaVfsEntry;
struct VexaMappedFile;
struct VexaAccess;
struct z_stream_s;
class CVexaFile;

/** Deletes the copy constructor and copy assignment of Class (defined for
 * this header only). */
#define VEXADRAW_NO_COPY(Class)          \
    Class(const Class&) = delete;        \
    Class& operator=(const Class&) = delete

/** One archive file, mapped whole. Freeing the archive (FreeVFS, a following
 * CreateVFS or the destructor) while file objects are still open on it is
 * safe: those files refuse to read from then on with VXERR_INVALIDVFS, and
 * may still be closed or destroyed, before or after the archive object. */
class VXAPI CVexaVFS {
public:
    /** An archive object holding no archive. */
    CVexaVFS();
    /** Releases the archive; files still open on it stop reading. */
    virtual ~CVexaVFS();
    VEXADRAW_NO_COPY(CVexaVFS);

    /** Opens and maps the archive file pFileName (relative to the current
     * directory or absolute), releasing any archive held before, and reads
     * its directory.
     * @return VX_OK; E_INVALIDARG for a null name; VXERR_VFSNOTFOUND when the
     *         file cannot be opened (or its name is too long); E_OUTOFMEMORY
     *         when it cannot be mapped (an empty file among them);
     *         VXERR_VFSHEADER when it is no archive; VXERR_VFSVERSION for
     *         another format version; VXERR_VFSCORRUPT for a damaged
     *         directory. A failure leaves the object holding no archive. */
    HRESULT CreateVFS(const wchar_t* pFileName);
    /** Releases the archive; the object can take another with CreateVFS.
     * @return VX_OK; VXERR_VFSINUSE when files were still open on it (the
     *         archive is released all the same). */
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

/** One file entry of an archive, found by a path such as L"/sprites/hero.png".
 * The base of CVexaFileBuffer and CVexaFileStream. */
class VXAPI CVexaFile {
public:
    /** A closed file object. */
    CVexaFile();
    /** Closes the file. */
    virtual ~CVexaFile();
    VEXADRAW_NO_COPY(CVexaFile);

    /** Opens the file entry pPath of the archive pVFS, closing any file open
     * before.
     * @return VX_OK; E_INVALIDARG for a null archive or path;
     *         VXERR_INVALIDVFS when the archive object holds no archive;
     *         VXERR_FILENOTINVFS when no file lies under the path;
     *         E_OUTOFMEMORY. A failure leaves the object closed. */
    virtual HRESULT Open(CVexaVFS* pVFS, const wchar_t* pPath);
    /** Closes the file; closing a closed file does nothing. */
    virtual void Close();
    /** The entry's size and whether it is stored compressed.
     * @return VX_OK; E_INVALIDARG for a null pointer; VXERR_FILENOTOPEN when
     *         the file is not open. */
    virtual HRESULT GetFileInfo(_VFILEINFO* pInfo);

protected:
    /** VX_OK while the entry's bytes can still be read: VXERR_FILENOTOPEN
     * when closed, VXERR_INVALIDVFS once the archive has been released. */
    HRESULT CheckReadable() const;

    CVexaVFS* pVFS;     /**< The archive the file is open on, or null. */
    /** The entry's stored bytes in the archive mapping; null when closed and
     * once the archive has been released. */
    const BYTE* pData;
    DWORD dwSize;       /**< Bytes after decompression. */
    DWORD dwPackedSize; /**< Stored bytes of a compressed entry; 0 for a plain one. */
    BOOL bOpen;         /**< TRUE while the file is open. */

private:
    CVexaFile* pPrevOpen;
    CVexaFile* pNextOpen;

    friend class CVexaVFS;
    friend struct VexaAccess;
};

/** Reads the whole file into one block at Open, decompressed. */
class VXAPI CVexaFileBuffer : public CVexaFile {
public:
    /** A closed file buffer. */
    CVexaFileBuffer();
    /** Closes the file and frees its block. */
    virtual ~CVexaFileBuffer();
    VEXADRAW_NO_COPY(CVexaFileBuffer);

    /** Opens the file entry pPath of pVFS and reads it whole into a block.
     * @return VX_OK; the results of CVexaFile::Open(); VXERR_DECOMPRESS for
     *         compressed data that is corrupt, ends short of the entry's size
     *         or claims a size no zlib stream of its length can give;
     *         VXERR_DECOMPRESSVERSION; E_OUTOFMEMORY when the block cannot be
     *         had or the data inflates past the entry's size. A failure leaves
     *         the object closed. */
    HRESULT Open(CVexaVFS* pVFS, const wchar_t* pPath) override;
    /** Closes the file and frees its block. */
    void Close() override;

    /** The block holding the whole file, valid until Close.
     * @return VX_OK; VXERR_FILENOTOPEN when the file is not open;
     *         E_INVALIDARG for a null pointer. */
    HRESULT GetBuffer(_VEXAFILEBUFFER* pFileBuffer);

private:
    BYTE* pBuffer;
};

/** Reads the file sequentially in pieces of the caller's choosing, with seek;
 * a compressed entry is inflated on the fly and never past its size.
 * Reading, seeking and resetting after the archive was released give
 * VXERR_INVALIDVFS. */
class VXAPI CVexaFileStream : public CVexaFile {
public:
    /** A closed file stream. */
    CVexaFileStream();
    /** Closes the file. */
    virtual ~CVexaFileStream();
    VEXADRAW_NO_COPY(CVexaFileStream);

    /** Opens the file entry pPath of pVFS at position 0.
     * @return VX_OK; the results of CVexaFile::Open(). */
    HRESULT Open(CVexaVFS* pVFS, const wchar_t* pPath) override;
    /** Closes the file. */
    void Close() override;

    /** Reads up to *pdwSize bytes from the position into pBuffer and moves
     * the position past them; at the end it delivers fewer, down to 0.
     * @param pBuffer receives the bytes.
     * @param pdwSize bytes wanted on entry, bytes delivered on return (0 on
     *        failure).
     * @return VX_OK; E_INVALIDARG for a null pointer; VXERR_FILENOTOPEN;
     *         VXERR_INVALIDVFS; VXERR_DECOMPRESS for corrupt compressed data;
     *         VXERR_DECOMPRESSVERSION; E_OUTOFMEMORY. A failed read leaves the
     *         position as it was. */
    HRESULT Read(void* pBuffer, DWORD* pdwSize);
    /** Moves to byte dwPosition from the start; a position past the end
     * stops at the end. In a compressed entry, moving back starts the
     * inflater afresh and moving forward inflates and discards.
     * @return VX_OK; VXERR_FILENOTOPEN; VXERR_INVALIDVFS; VXERR_DECOMPRESS;
     *         VXERR_DECOMPRESSVERSION; E_OUTOFMEMORY. */
    HRESULT Seek(DWORD dwPosition);
    /** The position in bytes from the start; 0 when closed. */
    DWORD Tell();
    /** Moves back to the start.
     * @return VX_OK; VXERR_FILENOTOPEN; VXERR_INVALIDVFS;
     *         VXERR_DECOMPRESSVERSION; E_OUTOFMEMORY. */
    HRESULT Reset();
    /** TRUE when the file is open and the position is at its end. */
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

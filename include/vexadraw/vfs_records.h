/** @file
 * Records filled by the archive file objects, shared by the class and the
 * flat interfaces. */
#ifndef VEXADRAW_VFS_RECORDS_H
#define VEXADRAW_VFS_RECORDS_H

#include "types.h"

/** Filled by GetFileInfo. */
typedef struct _VFILEINFO {
    DWORD dwSize;      /**< Bytes after decompression. */
    BOOL bCompressed;  /**< TRUE when the entry is stored compressed. */
} VFILEINFO;

/** Filled by CVexaFileBuffer::GetBuffer: the whole file, owned by the file
 * object and valid until it is closed or destroyed. */
typedef struct _VEXAFILEBUFFER {
    DWORD dwSize;    /**< Bytes at pBuffer: the file's size after decompression. */
    BYTE* pBuffer;   /**< The file's bytes. */
} VEXAFILEBUFFER;

#endif

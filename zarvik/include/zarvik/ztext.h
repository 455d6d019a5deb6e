/* Zarvik vision library: the process-wide string encoding, transcoding,
 * environment, the library's own current directory and file queries.
 * On this platform the "system wide" form of a text is its UTF-8 bytes. */
#ifndef ZARVIK_ZTEXT_H
#define ZARVIK_ZTEXT_H

#include "ztypes.h"

ZARVIK_BEGIN_C

/* Process-wide string encoding of strings passed to and from operators. */
#define Z_ENCODING_LOCAL8BIT 1
#define Z_ENCODING_UTF8 2
ZARVIK_API int ZGetZarlibEncoding(void);
ZARVIK_API Zerror ZSetZarlibEncoding(int encoding);

/* Name of the system's local 8-bit code set (for example "UTF-8" or
 * "ISO-8859-1"); owned by the library. */
ZARVIK_API const char* ZGetLocal8bitCodesetRaw(void);

/* Transcoding. The result is a new buffer freed with ZXFree; `lost` (may be
 * null) receives the number of characters that could not be represented and
 * were replaced by '?'. */
ZARVIK_API Zerror ZTranscodeCodesetToUtf8(const char* text, const char* codeset, char** result, int64_t* lost);
ZARVIK_API Zerror ZTranscodeUtf8ToCodeset(const char* text, const char* codeset, char** result, int64_t* lost);
/* System (wide) form of a UTF-8 text; `allocated` tells whether `result` is
 * a new buffer to free with ZXFree. */
ZARVIK_API Zerror ZTranscodeUtf8ToSystem(const char* text, char** result, int* allocated);
ZARVIK_API Zerror ZTranscodeUtf8ToSystemLongPath(const char* path, char** result, int* allocated);
ZARVIK_API Zerror ZTranscodeSystemToUtf8(const char* text, char** result, int* allocated);

/* Environment: a new text freed with ZGetEnvFree, or null when unset. */
ZARVIK_API char* ZGetEnv(const char* name);
ZARVIK_API void ZGetEnvFree(char* text);
/* Installation root of the library (ZARVIKROOT, else the directory above
 * the library file) and its second form (same value here). */
ZARVIK_API char* ZGetZarvikRoot(void);
ZARVIK_API char* ZGetZarvikRootPh(void);

/* The library's current directory: relative file names of operators are
 * resolved against it. The process's own working directory is not changed. */
ZARVIK_API Zerror ZSetCurDir(Zproc_handle ph, const char* path, int encoding);
/* Copy of the current directory (UTF-8), freed with ZXFree. */
ZARVIK_API Zerror ZGetCurDir(char** path);
/* Resolves a file name against the library's current directory; the result
 * is freed with ZXFree. */
ZARVIK_API Zerror ZResolvePath(const char* path, char** result);

typedef struct Zstat_rec {
  int64_t size;
  int64_t mtime; /* seconds since the epoch */
  int32_t is_dir;
  int32_t mode;
} Zstat_rec;
ZARVIK_API Zerror ZStat(const char* path, Zstat_rec* status);
/* 0 when the file can be accessed in `mode` (as access(2)), else non-zero. */
ZARVIK_API int ZAccess(const char* path, int mode);

ZARVIK_END_C

#endif

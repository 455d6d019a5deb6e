/* Zarvik vision library: the process-wide string encoding, transcoding,
 * environment, the library's own current directory and file queries.
 * On this platform the "system wide" form of a text is its UTF-8 bytes. */
#ifndef ZARVIK_ZTEXT_H
#define ZARVIK_ZTEXT_H

#include "ztypes.h"

ZARVIK_BEGIN_C

/* Process-wide string encoding of strings passed to and from operators;
 * UTF-8 by default. Other values are refused (1301). */
#define Z_ENCODING_LOCAL8BIT 1
#define Z_ENCODING_UTF8 2
ZARVIK_API int ZGetZarlibEncoding(void);
ZARVIK_API Zerror ZSetZarlibEncoding(int encoding);

/* Name of the system's local 8-bit code set (for example "UTF-8" or
 * "ISO-8859-1") under the locale the environment names (LC_ALL, LC_CTYPE,
 * LANG), read once without changing the process locale; "ANSI_X3.4-1968"
 * when that locale is not installed. Owned by the library. */
ZARVIK_API const char* ZGetLocal8bitCodesetRaw(void);

/* Transcoding through the system's converters (code set names as iconv(3)
 * knows them; null or "" = the local 8-bit code set). The result is a new
 * buffer freed with ZXFree; `lost` (may be null) receives the number of
 * characters that could not be represented (or, from a code set other than
 * UTF-8, bytes invalid in it) and were replaced by '?'. Invalid UTF-8 input
 * and unknown code sets give Z_ERR_ENCODING and leave the outputs alone. */
ZARVIK_API Zerror ZTranscodeCodesetToUtf8(const char* text, const char* codeset, char** result, int64_t* lost);
ZARVIK_API Zerror ZTranscodeUtf8ToCodeset(const char* text, const char* codeset, char** result, int64_t* lost);
/* System (wide) form of a UTF-8 text; `allocated` tells whether `result` is
 * a new buffer to free with ZXFree. Here the system form is the UTF-8 bytes
 * themselves: the result is always a new copy (allocated = 1), so callers
 * that free it unconditionally are right too. */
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
 * resolved against it. The process's own working directory is not changed;
 * until the first ZSetCurDir it is the process's working directory at first
 * use. `path` may be relative to the current one and must name a directory
 * (else Z_ERR_NOT_FOUND); `encoding` is Z_ENCODING_UTF8, Z_ENCODING_LOCAL8BIT
 * or 0 for the library's current encoding. `ph` may be null. */
ZARVIK_API Zerror ZSetCurDir(Zproc_handle ph, const char* path, int encoding);
/* Copy of the current directory (UTF-8), freed with ZXFree. */
ZARVIK_API Zerror ZGetCurDir(char** path);
/* Resolves a file name against the library's current directory (a path
 * with a leading "/" is kept as it is); the result is freed with ZXFree. */
ZARVIK_API Zerror ZResolvePath(const char* path, char** result);

/* File status of a path resolved like ZResolvePath; Z_ERR_NOT_FOUND when
 * the file cannot be queried. `mode` is st_mode (type and permission bits). */
typedef struct Zstat_rec {
  int64_t size;
  int64_t mtime; /* seconds since the epoch */
  int32_t is_dir;
  int32_t mode;
} Zstat_rec;
ZARVIK_API Zerror ZStat(const char* path, Zstat_rec* status);
/* 0 when the file can be accessed in `mode` (as access(2)), else non-zero.
 * `path` is in the library's current encoding and resolved like ZResolvePath. */
ZARVIK_API int ZAccess(const char* path, int mode);

ZARVIK_END_C

#endif

// Files through DOS handles, in the shape of the DOS C run-time's io.h: open,
// creat, read, write, lseek, close, filelength, unlink, rename, access.
//
// Handles 0-4 are open at boot: 0 reads lines from the keyboard, 1 and 2 write
// to the screen, 3 (AUX) and 4 (PRN) swallow output. Files get the lowest free
// handle; at most kDosMaxHandles are open at once.
//
// Text mode, the run-time's default, turns CR LF into LF when reading (a lone
// CR is kept, a CR LF split across two reads is still one LF) and LF into CR LF
// when writing; a Ctrl-Z ends a text-mode read as the end of the file does.
// Binary mode passes bytes unchanged. The int 21h calls use the raw forms.
//
// Calls return -1 on failure and leave the DOS error code for dos_last_error().
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/dos/dos_errors.h"

namespace pc {

constexpr int kDosMaxHandles = 64;
constexpr int kStdIn = 0, kStdOut = 1, kStdErr = 2;

// Open flags (the run-time's O_ values).
constexpr int kOpenRead = 0x0000;
constexpr int kOpenWrite = 0x0001;
constexpr int kOpenReadWrite = 0x0002;
constexpr int kOpenAccessMask = 0x0003;
constexpr int kOpenAppend = 0x0010;    // every write goes to the end
constexpr int kOpenCreate = 0x0020;    // make the file when it is missing
constexpr int kOpenTruncate = 0x0040;  // cut an existing file to nothing
constexpr int kOpenExclusive = 0x0080; // with kOpenCreate: fail when it exists
constexpr int kOpenText = 0x0100;      // the default
constexpr int kOpenBinary = 0x0200;

// Seek origins, as int 21h AH=42h takes them in AL.
constexpr int kDosSeekSet = 0, kDosSeekCur = 1, kDosSeekEnd = 2;
// DOS file positions are 32 bits: a seek to a position past kDosMaxPosition
// (or before 0) fails with kDosInvalidFunction and leaves the position as it
// was, and no write makes a file longer than kDosMaxFileSize.
constexpr uint64_t kDosMaxPosition = 0xFFFFFFFFu;
constexpr uint64_t kDosMaxFileSize = 0xFFFFFFFFu;

// access() modes.
constexpr int kAccessExists = 0, kAccessWrite = 2, kAccessRead = 4;

int dos_open(const char* name, int flags);
// Creates or truncates a file and opens it for reading and writing, binary
// unless kOpenText is given (the DOS create call, 3Ch, is binary too).
int dos_creat(const char* name, int mode = kOpenBinary);
int dos_close(int handle);
// Puts what was written to the file on the disk itself (the DOS commit call,
// int 21h AH=68h), so that a power cut after it keeps it; 0 or -1.
int dos_commit(int handle);
// Bytes read (0 at the end of the file) or -1.
int dos_read(int handle, void* buffer, unsigned count);
// Bytes of `buffer` written (fewer when the disk is full) or -1.
int dos_write(int handle, const void* buffer, unsigned count);
long dos_lseek(int handle, long offset, int origin);
long dos_tell(int handle);
long dos_filelength(int handle);
// 1 at the end of the file, 0 before it, -1 for a bad handle.
int dos_eof(int handle);
// Cuts or extends the file to `size` bytes.
int dos_chsize(int handle, long size);
int dos_unlink(const char* name);
// Renames or moves within drive C:; fails when the new name exists.
int dos_rename(const char* old_name, const char* new_name);
// 0 when the file (or folder) exists and allows `mode`, else -1.
int dos_access(const char* name, int mode);
bool dos_exists(const char* name);

// What a copy of one file to another came to.
enum class FileCopy {
  kCopied,
  kNoSource,     // `from` cannot be opened (missing, say); `to` untouched
  kReadFailed,   // `from` could not be read to its end; `to` may be cut
  kWriteFailed,  // `to` could not be made or written whole (a full disk)
};
// Copies the file `from` byte for byte to `to`, which is made or cut to
// nothing first.
FileCopy dos_copy_file(const char* from, const char* to);

// Closes every file handle (5 and up); returns how many it closed.
int dos_close_all();

}  // namespace pc

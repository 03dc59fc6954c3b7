// DOS file handles on host file descriptors, with the run-time's text mode.
#include "platform/dos/dos_internal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>

#include "platform/console.h"

namespace pc {
namespace {

// Handles below this number are the five standard devices that files_reset sets up, so
// dos_close_all starts here and leaves those open.
constexpr int kFirstFileHandle = 5;  // 0-4 are the standard devices

// Device information words (int 21h AX=4400h).
constexpr int kInfoConsole = 0x80D3;  // device, console input and output, binary-capable
constexpr int kInfoNul = 0x8084;      // device, NUL
// dos_device_info reports this word for every open handle that is neither the console nor NUL,
// which means every host file.
constexpr int kInfoFileOnC = 0x0002;  // a file on drive C:

// kFree marks a slot that allocate may hand out and that lookup rejects as an invalid handle.
enum class Kind { kFree, kFile, kCon, kNul };

// One slot of the handle table. fd is used only when kind is kFile, access keeps only the access
// bits of the open flags, and text selects CR LF translation.
struct Handle {
  Kind kind = Kind::kFree;
  int fd = -1;
  int access = kOpenReadWrite;
  bool text = false;
};

// Indexed by DOS handle number. dos_close and files_close_everything free a slot by resetting it
// to a default Handle, whose kind is kFree.
std::array<Handle, kDosMaxHandles> g_handles;
// Set by fail and lookup and read by dos_last_error; a call that succeeds leaves the previous code
// in place.
int g_last_error = kDosOk;

// Returns -1 so that callers can record the error and fail in one statement.
int fail(int code) {
  g_last_error = code;
  return -1;
}

// Any errno not listed here, such as EACCES or EROFS, becomes kDosAccessDenied.
int error_from_errno(int e) {
  switch (e) {
    case ENOENT: return kDosFileNotFound;
    case ENOTDIR: return kDosPathNotFound;
    case EMFILE:
    case ENFILE: return kDosTooManyOpenFiles;
    case EEXIST: return kDosFileExists;
    case EBADF: return kDosInvalidHandle;
    default: return kDosAccessDenied;
  }
}

// Rejects negative numbers, numbers past the table and free slots, and sets kDosInvalidHandle for
// each of them.
Handle* lookup(int handle) {
  if (handle < 0 || handle >= kDosMaxHandles || g_handles[handle].kind == Kind::kFree) {
    g_last_error = kDosInvalidHandle;
    return nullptr;
  }
  return &g_handles[handle];
}

// The access value is compared rather than tested bit by bit because read-only is 0: read-only
// refuses writes, write-only refuses reads, and read-write allows both.
bool can_read(const Handle& h) { return (h.access & kOpenAccessMask) != kOpenWrite; }
bool can_write(const Handle& h) { return (h.access & kOpenAccessMask) != kOpenRead; }

int read_bytes(Handle& h, void* buffer, unsigned count) {
  if (!can_read(h)) return fail(kDosAccessDenied);
  // Clamped so that the byte count always fits in the int result.
  count = std::min(count, unsigned(INT_MAX));
  switch (h.kind) {
    case Kind::kFile: {
      ssize_t n;
      // The read is retried when a signal interrupts it, so EINTR never reaches the caller as an
      // error.
      do n = ::read(h.fd, buffer, count);
      while (n < 0 && errno == EINTR);
      return n < 0 ? fail(kDosAccessDenied) : int(n);
    }
    case Kind::kCon: return int(console_read(buffer, count));
    // A NUL handle reads 0 bytes, which is the end of the file at once.
    default: return 0;
  }
}

// Steps back over bytes read one too far.
void unread(Handle& h, int count) {
  // The seek puts the given bytes back in the file, so that the next read sees them again.
  if (h.kind == Kind::kFile) ::lseek(h.fd, -off_t(count), SEEK_CUR);
  else if (h.kind == Kind::kCon) console_unread(size_t(count));
}

// Bytes that may still be written at the handle's position before the file
// would pass the largest size DOS knows.
size_t room_below_limit(const Handle& h) {
  off_t at = ::lseek(h.fd, 0, SEEK_CUR);
  // In append mode every write lands at the end whatever the position, so the file size is used
  // instead. For example, a size of 0xFFFFFFF0 leaves room for 15 bytes.
  if (::fcntl(h.fd, F_GETFL) & O_APPEND) {
    struct stat st;
    if (::fstat(h.fd, &st) == 0) at = st.st_size;
  }
  // A failed lseek gives no room, so the write sends nothing.
  if (at < 0 || uint64_t(at) >= kDosMaxFileSize) return 0;
  return size_t(kDosMaxFileSize - uint64_t(at));
}

// Writes all of `bytes`; fewer only when the disk is full (or the file reached
// the largest size DOS knows).
int write_bytes(Handle& h, const char* bytes, size_t count) {
  if (!can_write(h)) return fail(kDosAccessDenied);
  switch (h.kind) {
    case Kind::kFile: {
      // Cutting the count here makes a write near the limit come back short, which callers treat
      // the same as a full disk.
      count = std::min(count, room_below_limit(h));
      size_t done = 0;
      while (done < count) {
        ssize_t n = ::write(h.fd, bytes + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
          // Only a failure with nothing written, and not caused by a full disk, is an error;
          // otherwise the short count is returned.
          if (done == 0 && errno != ENOSPC) return fail(kDosAccessDenied);
          break;
        }
        done += size_t(n);
      }
      return int(done);
    }
    // Console writes report the full count, and NUL swallows its bytes but reports the full count
    // as well.
    case Kind::kCon: console_write({bytes, count}); return int(count);
    default: return int(count);
  }
}

// Translates in place: out never passes i, so each output byte overwrites only a byte that has
// already been examined.
int text_read(Handle& h, char* buffer, unsigned count) {
  int n = read_bytes(h, buffer, count);
  if (n <= 0) return n;
  int out = 0;
  for (int i = 0; i < n; ++i) {
    char c = buffer[i];
    // unread(n - i) includes the Ctrl-Z itself, so the position stays on it and every later read
    // returns 0. For example, 10 bytes with a Ctrl-Z at index 6 seek back 4.
    if (c == kCtrlZ) {  // the end of a text file, wherever it stands
      unread(h, n - i);
      break;
    }
    if (c == '\r') {
      if (i + 1 < n) {
        // A CR followed by anything other than LF is kept as it is.
        if (buffer[i + 1] == '\n') ++i, c = '\n';
      } else {
        // The CR ends this read; the byte after it decides what it is.
        char next;
        // Reads one byte past the caller's count. A byte that is not LF is stepped back over, and
        // at the end of the file or on a failure the CR is kept.
        int m = read_bytes(h, &next, 1);
        if (m == 1 && next == '\n') c = '\n';
        else if (m == 1) unread(h, 1);
      }
    }
    buffer[out++] = c;
  }
  return out;
}

// Returns the number of source bytes that were written, not the larger number of bytes that went
// out after LFs became CR LF.
int text_write(Handle& h, const char* data, unsigned count) {
  char chunk[1024];
  unsigned done = 0;
  while (done < count) {
    size_t fill = 0;
    unsigned taken = done;
    // Stops with at least two bytes of room, so the CR and LF made from one LF always go out in
    // the same chunk.
    while (taken < count && fill + 2 <= sizeof chunk) {
      if (data[taken] == '\n') chunk[fill++] = '\r';
      chunk[fill++] = data[taken++];
    }
    int written = write_bytes(h, chunk, fill);
    // A failure after earlier chunks returns the source bytes already written instead of -1.
    if (written < 0) return done ? int(done) : -1;
    if (size_t(written) < fill) {
      // Disk full part-way: count the source bytes whose output got out whole.
      size_t out = 0;
      // Example: "a\nb" goes out as 4 bytes. If only 2 are written, 'a' brings out to 1 and
      // counts, while the LF brings out to 3 and stops the count, so 1 is returned.
      for (unsigned i = done; i < taken; ++i) {
        out += data[i] == '\n' ? 2 : 1;
        if (out > size_t(written)) break;
        ++done;
      }
      return int(done);
    }
    done = taken;
  }
  return int(done);
}

// Asks the test plan about a write of `*count` bytes to a file: false when it
// writes nothing; a write cut off is left half its bytes.
bool write_goes_ahead(const Handle& h, unsigned* count) {
  // The console, NUL and read-only handles skip the plan, so their usual result or access failure
  // follows.
  if (h.kind != Kind::kFile || !can_write(h)) return true;
  switch (dos_file_change()) {
    case FileChange::kGoes: return true;
    case FileChange::kFails: return false;
    // For example, 7 bytes become 3, while 1 byte becomes 0 and counts as nothing written.
    case FileChange::kCutOff: *count /= 2; return *count > 0;
  }
  return true;
}

// A file-changing call other than a write, under the test plan: false when it
// must change nothing.
bool change_goes_ahead() { return dos_file_change() == FileChange::kGoes; }

// Takes the lowest free slot, copies h into it and returns its number as the handle.
int allocate(const Handle& h) {
  for (int i = 0; i < kDosMaxHandles; ++i) {
    if (g_handles[i].kind == Kind::kFree) {
      g_handles[i] = h;
      return i;
    }
  }
  return fail(kDosTooManyOpenFiles);
}

}  // namespace

int dos_last_error() { return g_last_error; }
void dos_set_last_error(int code) { g_last_error = code; }

int dos_open(const char* name, int flags) {
  int access = flags & kOpenAccessMask;
  // Both access bits set is not a valid access mode.
  if (access == kOpenAccessMask) return fail(kDosInvalidAccess);
  if (!name) return fail(kDosFileNotFound);
  DosPath path;
  bool create = flags & kOpenCreate;
  // A name that does not exist is accepted only when kOpenCreate is given.
  if (int err = dos_resolve(name, create ? DosLookup::kMayBeNew : DosLookup::kMustExist, &path))
    return fail(err);
  Handle h;
  h.access = access;
  h.text = !(flags & kOpenBinary);
  // Device names get a slot with no host descriptor, and the create, truncate and exclusive flags
  // have no effect on them.
  if (path.device != DosDevice::kNone) {
    h.kind = path.device == DosDevice::kCon ? Kind::kCon : Kind::kNul;
    return allocate(h);
  }
  if (path.exists) {
    // An existing file with kOpenCreate and kOpenExclusive fails here, before any host call is
    // made.
    if (create && (flags & kOpenExclusive)) return fail(kDosFileExists);
    // Only plain files: a folder, a pipe or a host device is no DOS file.
    struct stat st;
    if (::stat(path.host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return fail(kDosAccessDenied);
  }
  // O_CLOEXEC keeps host descriptors from passing to child processes.
  int host_flags = O_CLOEXEC | (access == kOpenRead ? O_RDONLY : access == kOpenWrite ? O_WRONLY : O_RDWR);
  if (create) host_flags |= O_CREAT;
  if (flags & kOpenTruncate) host_flags |= O_TRUNC;
  if (flags & kOpenAppend) host_flags |= O_APPEND;
  if (create && (flags & kOpenExclusive)) host_flags |= O_EXCL;
  // Only an open that makes a new file or truncates one consults the test plan; a plain open of an
  // existing file never does.
  const bool makes_or_cuts = (create && !path.exists) || (flags & kOpenTruncate);
  if (makes_or_cuts && !change_goes_ahead()) return fail(kDosAccessDenied);
  h.kind = Kind::kFile;
  h.fd = ::open(path.host.c_str(), host_flags, 0666);
  if (h.fd < 0) return fail(error_from_errno(errno));
  int handle = allocate(h);
  // With no free slot the host descriptor is closed, and allocate's kDosTooManyOpenFiles error
  // stays as the last error.
  if (handle < 0) ::close(h.fd);
  return handle;
}

int dos_creat(const char* name, int mode) {
  // Text mode is chosen only when mode has the kOpenText bit.
  return dos_open(name, kOpenReadWrite | kOpenCreate | kOpenTruncate |
                            (mode & kOpenText ? kOpenText : kOpenBinary));
}

int dos_close(int handle) {
  Handle* h = lookup(handle);
  if (!h) return -1;
  // Device slots have no descriptor to close; any valid handle, including 0-4, ends up free.
  if (h->kind == Kind::kFile) ::close(h->fd);
  *h = Handle{};
  return 0;
}

namespace {
// When false, dos_commit still consults the test plan but skips fsync.
bool g_disk_flushes = true;
}  // namespace

void set_disk_flushes(bool wait_for_the_disk) { g_disk_flushes = wait_for_the_disk; }
bool disk_flushes() { return g_disk_flushes; }

int dos_commit(int handle) {
  Handle* h = lookup(handle);
  if (!h) return -1;
  if (h->kind != Kind::kFile) return 0;
  // The plan is consulted before the flush setting, so a planned failure shows even when flushes
  // are off.
  if (!change_goes_ahead()) return fail(kDosAccessDenied);
  if (!disk_flushes()) return 0;
  return ::fsync(h->fd) == 0 ? 0 : fail(kDosAccessDenied);
}

int dos_read(int handle, void* buffer, unsigned count) {
  Handle* h = lookup(handle);
  if (!h) return -1;
  // A zero count returns before the text path, which would otherwise make a read from the host.
  if (count == 0) return 0;
  return h->text ? text_read(*h, static_cast<char*>(buffer), count) : read_bytes(*h, buffer, count);
}

int dos_write(int handle, const void* buffer, unsigned count) {
  Handle* h = lookup(handle);
  if (!h) return -1;
  if (count == 0) return 0;
  count = std::min(count, unsigned(INT_MAX / 2));
  // A planned failure returns 0 (nothing written) rather than -1.
  if (!write_goes_ahead(*h, &count)) return 0;
  const char* bytes = static_cast<const char*>(buffer);
  return h->text ? text_write(*h, bytes, count) : write_bytes(*h, bytes, count);
}

int dos_read_raw(int handle, void* buffer, unsigned count) {
  Handle* h = lookup(handle);
  return h ? read_bytes(*h, buffer, count) : -1;
}

int dos_write_raw(int handle, const void* buffer, unsigned count) {
  Handle* h = lookup(handle);
  if (!h) return -1;
  // A zero-byte raw write to a file sets the file's size to the current position, cutting or
  // extending it.
  if (count == 0 && h->kind == Kind::kFile) {
    if (!can_write(*h)) return fail(kDosAccessDenied);
    if (!change_goes_ahead()) return fail(kDosAccessDenied);
    off_t here = ::lseek(h->fd, 0, SEEK_CUR);
    if (here < 0 || ::ftruncate(h->fd, here) != 0) return fail(kDosAccessDenied);
    return 0;
  }
  // A zero count to a device skips the plan and reaches write_bytes, which reports 0.
  if (count > 0 && !write_goes_ahead(*h, &count)) return 0;
  return write_bytes(*h, static_cast<const char*>(buffer), count);
}

long dos_lseek(int handle, long offset, int origin) {
  Handle* h = lookup(handle);
  if (!h) return -1;
  if (origin < kDosSeekSet || origin > kDosSeekEnd) return fail(kDosInvalidFunction);
  // Devices do not seek and always report position 0.
  if (h->kind != Kind::kFile) return 0;
  // The new position is worked out here: one outside 0 to kDosMaxPosition
  // fails and leaves the position where it was.
  off_t base = 0;
  if (origin == kDosSeekCur) {
    base = ::lseek(h->fd, 0, SEEK_CUR);
  } else if (origin == kDosSeekEnd) {
    struct stat st;
    base = ::fstat(h->fd, &st) == 0 ? st.st_size : -1;
  }
  if (base < 0) return fail(kDosAccessDenied);
  // Example: for a 100-byte file, -150 from the end gives -50 and fails. The host position is
  // untouched because no lseek to the target is made.
  int64_t target = int64_t(base) + int64_t(offset);
  if (target < 0 || uint64_t(target) > kDosMaxPosition) return fail(kDosInvalidFunction);
  off_t at = ::lseek(h->fd, off_t(target), SEEK_SET);
  if (at < 0) return fail(kDosInvalidFunction);
  return long(at);
}

long dos_tell(int handle) { return dos_lseek(handle, 0, kDosSeekCur); }

long dos_filelength(int handle) {
  Handle* h = lookup(handle);
  if (!h) return -1;
  if (h->kind != Kind::kFile) return 0;
  struct stat st;
  if (::fstat(h->fd, &st) != 0) return fail(kDosAccessDenied);
  return long(st.st_size);
}

int dos_eof(int handle) {
  Handle* h = lookup(handle);
  if (!h) return -1;
  if (h->kind == Kind::kNul) return 1;
  if (h->kind != Kind::kFile) return 0;
  // Both calls repeat the lookup, and a failure in either one gives -1.
  long here = dos_tell(handle), size = dos_filelength(handle);
  if (here < 0 || size < 0) return -1;
  if (here >= size) return 1;
  if (h->text) {
    char c;
    // pread looks at the byte without moving the position, so in text mode a Ctrl-Z at the
    // position counts as the end, just as text_read stops there.
    if (::pread(h->fd, &c, 1, here) == 1 && c == kCtrlZ) return 1;
  }
  return 0;
}

int dos_chsize(int handle, long size) {
  Handle* h = lookup(handle);
  if (!h) return -1;
  if (h->kind != Kind::kFile) return 0;
  if (!can_write(*h)) return fail(kDosAccessDenied);
  // The size is checked before the test plan is consulted; ftruncate both cuts the file and
  // extends it.
  if (size < 0 || uint64_t(size) > kDosMaxFileSize || !change_goes_ahead() || ::ftruncate(h->fd, off_t(size)) != 0)
    return fail(kDosAccessDenied);
  return 0;
}

int dos_unlink(const char* name) {
  DosPath path;
  if (!name) return fail(kDosFileNotFound);
  if (int err = dos_resolve(name, DosLookup::kMustExist, &path)) return fail(err);
  // Devices and folders cannot be removed through this call.
  if (path.device != DosDevice::kNone || path.directory) return fail(kDosAccessDenied);
  // DOS keeps read-only files; the host would delete them from a writable folder.
  struct stat st;
  // The owner's write bit stands in for the DOS read-only attribute.
  if (::stat(path.host.c_str(), &st) != 0 || !(st.st_mode & S_IWUSR)) return fail(kDosAccessDenied);
  dos_name_the_next_change(name, true);
  if (!change_goes_ahead()) return fail(kDosAccessDenied);
  if (::unlink(path.host.c_str()) != 0) return fail(error_from_errno(errno));
  return 0;
}

int dos_rename(const char* old_name, const char* new_name) {
  if (!old_name || !new_name) return fail(kDosFileNotFound);
  DosPath from, to;
  if (int err = dos_resolve(old_name, DosLookup::kMustExist, &from)) return fail(err);
  if (int err = dos_resolve(new_name, DosLookup::kMayBeNew, &to)) return fail(err);
  if (from.device != DosDevice::kNone || to.device != DosDevice::kNone) return fail(kDosAccessDenied);
  // An existing target fails unless it resolves to the same host path as the source, which
  // succeeds without changing anything.
  if (to.exists) return to.host == from.host ? 0 : fail(kDosAccessDenied);
  // A folder that holds the current directory cannot be moved.
  if (from.directory && dos_host_holds_current_dir(from.host)) return fail(kDosAccessDenied);
  dos_name_the_next_change(new_name, false);
  if (!change_goes_ahead()) return fail(kDosAccessDenied);
  if (::rename(from.host.c_str(), to.host.c_str()) != 0) return fail(error_from_errno(errno));
  return 0;
}

int dos_access(const char* name, int mode) {
  DosPath path;
  if (!name) return fail(kDosFileNotFound);
  if (int err = dos_resolve(name, DosLookup::kMustExist, &path)) return fail(err);
  // Device names always pass. Mode kAccessExists checks only that the name resolves.
  if (path.device != DosDevice::kNone) return 0;
  if ((mode & kAccessWrite) && ::access(path.host.c_str(), W_OK) != 0) return fail(kDosAccessDenied);
  if ((mode & kAccessRead) && ::access(path.host.c_str(), R_OK) != 0) return fail(kDosAccessDenied);
  return 0;
}

FileCopy dos_copy_file(const char* from, const char* to) {
  const int in = dos_open(from, kOpenRead | kOpenBinary);
  if (in < 0) return FileCopy::kNoSource;
  // The target is made only after the source has opened, so a missing source leaves it untouched.
  // Both handles are binary, so bytes pass unchanged.
  const int out = dos_creat(to);
  if (out < 0) {
    dos_close(in);
    return FileCopy::kWriteFailed;
  }
  FileCopy result = FileCopy::kCopied;
  std::array<uint8_t, 4096> buffer;
  for (;;) {
    const int got = dos_read(in, buffer.data(), unsigned(buffer.size()));
    if (got <= 0) {
      if (got < 0) result = FileCopy::kReadFailed;
      break;
    }
    // A short write, such as one on a full disk, ends the copy.
    if (dos_write(out, buffer.data(), unsigned(got)) != got) {
      result = FileCopy::kWriteFailed;
      break;
    }
  }
  dos_close(in);
  // A close failure replaces the result only when nothing failed before, so the first cause is
  // kept.
  if (dos_close(out) != 0 && result == FileCopy::kCopied) result = FileCopy::kWriteFailed;
  return result;
}

bool dos_exists(const char* name) {
  DosPath path;
  // A null name gives false without resolving anything.
  return name && dos_resolve(name, DosLookup::kMustExist, &path) == kDosOk;
}

int dos_close_all() {
  int closed = 0;
  for (int i = kFirstFileHandle; i < kDosMaxHandles; ++i) {
    if (g_handles[i].kind != Kind::kFree) {
      dos_close(i);
      ++closed;
    }
  }
  return closed;
}

int dos_device_info(int handle) {
  Handle* h = lookup(handle);
  if (!h) return -1;
  switch (h->kind) {
    case Kind::kCon: return kInfoConsole;
    case Kind::kNul: return kInfoNul;
    default: return kInfoFileOnC;
  }
}

// Unlike lookup, this never sets the last error for a bad handle.
bool dos_handle_is_device(int handle) {
  return handle >= 0 && handle < kDosMaxHandles &&
         (g_handles[handle].kind == Kind::kCon || g_handles[handle].kind == Kind::kNul);
}

// Frees every slot, including the standard handles 0-4, and closes every host descriptor.
void files_close_everything() {
  for (Handle& h : g_handles) {
    if (h.kind == Kind::kFile) ::close(h.fd);
    h = Handle{};
  }
}

void files_reset() {
  files_close_everything();
  file_faults_reset();
  g_last_error = kDosOk;
  // The standard handles are text-mode, read-write console slots, set after every slot has been
  // freed.
  g_handles[kStdIn] = Handle{Kind::kCon, -1, kOpenReadWrite, true};
  g_handles[kStdOut] = Handle{Kind::kCon, -1, kOpenReadWrite, true};
  g_handles[kStdErr] = Handle{Kind::kCon, -1, kOpenReadWrite, true};
  // AUX and PRN are NUL slots, so their output is swallowed and their reads end at once.
  g_handles[3] = Handle{Kind::kNul, -1, kOpenReadWrite, false};  // AUX
  g_handles[4] = Handle{Kind::kNul, -1, kOpenReadWrite, false};  // PRN
  console_reset();
}

}  // namespace pc

// Buffered DOS streams over DOS handles; text translation happens here, on the
// buffered bytes, so positions stay exact file offsets.
#include "platform/dos/dos_internal.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <array>
#include <cstdint>
#include <vector>


namespace pc {

struct DosFile {
  enum class Mode { kIdle, kReading, kWriting };
  static constexpr size_t kBufferSize = 4096;

  bool open = false;  // a pool slot in use (the standard streams always are)
  int handle = -1;
  bool text = true;
  bool readable = false, writable = false;
  bool unbuffered = false;  // the screen: every write goes out at once
  bool eof = false, error = false;
  Mode mode = Mode::kIdle;
  size_t pos = 0, len = 0;  // reading: next byte and end of the read-ahead; writing: len bytes wait
  int pushed = kDosEof;     // a byte given back by ungetc
  char buffer[kBufferSize];
};

namespace {


// Streams live in a fixed pool that is never freed, so a pointer to a closed
// stream still points at a slot and every call can see that it is closed (a
// closed or unknown stream is refused like a bad handle). A slot closed is
// taken again only after the others, so a stale pointer rarely meets a new
// stream. There are never more streams than handles.
std::array<DosFile, kDosMaxHandles> g_pool;
size_t g_next_slot = 0;
DosFile g_standard[3];

// Whether `f` points at one of `count` objects from `first` (compared as
// addresses, as a pointer from anywhere may come in).
bool points_into(const DosFile* f, const DosFile* first, size_t count) {
  auto at = reinterpret_cast<uintptr_t>(f), begin = reinterpret_cast<uintptr_t>(first);
  return at >= begin && at < begin + count * sizeof(DosFile) && (at - begin) % sizeof(DosFile) == 0;
}

bool is_standard(const DosFile* f) { return points_into(f, g_standard, 3); }

// An open stream; otherwise the call fails with kDosInvalidHandle.
bool live(const DosFile* f) {
  if (f && (is_standard(f) || (points_into(f, g_pool.data(), g_pool.size()) && f->open))) return true;
  dos_set_last_error(kDosInvalidHandle);
  return false;
}

DosFile* free_slot() {
  for (size_t i = 0; i < g_pool.size(); ++i) {
    DosFile& f = g_pool[(g_next_slot + i) % g_pool.size()];
    if (!f.open) {
      g_next_slot = (g_next_slot + i + 1) % g_pool.size();
      return &f;
    }
  }
  return nullptr;
}

int flush(DosFile* f) {
  if (f->mode != DosFile::Mode::kWriting || f->len == 0) return 0;
  int written = dos_write_raw(f->handle, f->buffer, unsigned(f->len));
  bool whole = written == int(f->len);
  f->len = 0;
  if (!whole) {
    f->error = true;
    return kDosEof;
  }
  return 0;
}

// Makes the read-ahead hold at least one byte; false at the end or on an error.
bool fill(DosFile* f) {
  if (f->mode == DosFile::Mode::kWriting && flush(f) != 0) return false;
  if (f->mode != DosFile::Mode::kReading) {
    f->mode = DosFile::Mode::kReading;
    f->pos = f->len = 0;
  }
  if (f->pos < f->len) return true;
  int n = dos_read_raw(f->handle, f->buffer, DosFile::kBufferSize);
  if (n < 0) f->error = true;
  f->pos = 0;
  f->len = n > 0 ? size_t(n) : 0;
  return n > 0;
}

int raw_get(DosFile* f) {
  if (!fill(f)) return kDosEof;
  return static_cast<unsigned char>(f->buffer[f->pos++]);
}

int raw_peek(DosFile* f) {
  if (!fill(f)) return kDosEof;
  return static_cast<unsigned char>(f->buffer[f->pos]);
}

// The file offset the stream has reached.
long logical_position(DosFile* f) {
  long at = dos_tell(f->handle);
  if (at < 0) return -1;
  if (f->mode == DosFile::Mode::kReading) at -= long(f->len - f->pos);
  if (f->mode == DosFile::Mode::kWriting) at += long(f->len);
  if (f->pushed != kDosEof) --at;
  return std::max(at, 0L);
}

// Before writing after reading: put the handle where the reader stopped.
bool start_writing(DosFile* f) {
  if (!f->writable) {
    f->error = true;
    dos_set_last_error(kDosAccessDenied);
    return false;
  }
  if (f->mode == DosFile::Mode::kReading) {
    long at = logical_position(f);
    if (at >= 0) dos_lseek(f->handle, at, kDosSeekSet);
    f->pos = f->len = 0;
    f->pushed = kDosEof;
  }
  f->mode = DosFile::Mode::kWriting;
  return true;
}

bool put_raw(DosFile* f, char c) {
  if (f->len == DosFile::kBufferSize && flush(f) != 0) return false;
  f->buffer[f->len++] = c;
  return true;
}

size_t write_bytes(DosFile* f, const char* bytes, size_t count) {
  if (!start_writing(f)) return 0;
  size_t done = 0;
  for (; done < count; ++done) {
    if (f->text && bytes[done] == '\n' && !put_raw(f, '\r')) break;
    if (!put_raw(f, bytes[done])) break;
  }
  if (f->unbuffered && flush(f) != 0) return 0;
  return done;
}

void set_up(DosFile* f, int handle, bool text, bool readable, bool writable) {
  f->open = true;
  f->handle = handle;
  f->text = text;
  f->readable = readable;
  f->writable = writable;
  f->unbuffered = dos_handle_is_device(handle);
  f->eof = f->error = false;
  f->mode = DosFile::Mode::kIdle;
  f->pos = f->len = 0;
  f->pushed = kDosEof;
}

}  // namespace

DosFile* dos_fopen(const char* name, const char* mode) {
  if (!mode || !mode[0] || !std::strchr("rwa", mode[0])) {  // strchr finds the NUL too
    dos_set_last_error(kDosInvalidAccess);
    return nullptr;
  }
  bool plus = false, binary = false;
  for (const char* m = mode + 1; *m; ++m) {
    if (*m == '+') plus = true;
    else if (*m == 'b') binary = true;
    else if (*m != 't') {
      dos_set_last_error(kDosInvalidAccess);
      return nullptr;
    }
  }
  int flags = kOpenBinary | (plus ? kOpenReadWrite : mode[0] == 'r' ? kOpenRead : kOpenWrite);
  if (mode[0] == 'w') flags |= kOpenCreate | kOpenTruncate;
  if (mode[0] == 'a') flags |= kOpenCreate | kOpenAppend;
  int handle = dos_open(name, flags);
  if (handle < 0) return nullptr;
  DosFile* file = free_slot();
  if (!file) {  // cannot happen while there are no more streams than handles
    dos_close(handle);
    dos_set_last_error(kDosTooManyOpenFiles);
    return nullptr;
  }
  set_up(file, handle, !binary, plus || mode[0] == 'r', plus || mode[0] != 'r');
  return file;
}

int dos_fclose(DosFile* f) {
  if (!live(f)) return kDosEof;
  int result = flush(f);
  if (is_standard(f)) return result;
  dos_close(f->handle);
  f->open = false;
  f->handle = -1;
  return result;
}

int dos_fcloseall() {
  int closed = 0;
  for (DosFile& f : g_pool) {
    if (!f.open) continue;
    dos_fclose(&f);
    ++closed;
  }
  return closed;
}

int dos_fgetc(DosFile* f) {
  if (!live(f)) return kDosEof;
  if (!f->readable) {
    f->error = true;
    return kDosEof;
  }
  if (f->pushed != kDosEof) {
    int c = f->pushed;
    f->pushed = kDosEof;
    return c;
  }
  int c = raw_get(f);
  if (c == kDosEof) {
    f->eof = !f->error;
    return kDosEof;
  }
  if (f->text) {
    if (c == kCtrlZ) {
      --f->pos;  // stays in front of the reader: the text ends here
      f->eof = true;
      return kDosEof;
    }
    if (c == '\r' && raw_peek(f) == '\n') {
      ++f->pos;
      return '\n';
    }
  }
  return c;
}

int dos_ungetc(int ch, DosFile* f) {
  if (!live(f) || ch == kDosEof || f->pushed != kDosEof) return kDosEof;
  f->pushed = static_cast<unsigned char>(ch);
  f->eof = false;
  return f->pushed;
}

size_t dos_fread(void* buffer, size_t size, size_t count, DosFile* f) {
  if (!live(f) || size == 0 || count == 0) return 0;
  size_t want = size * count, got = 0;
  char* out = static_cast<char*>(buffer);
  if (!f->text) {
    if (f->pushed != kDosEof && got < want) out[got++] = char(dos_fgetc(f));
    while (got < want && f->readable) {
      if (!fill(f)) {
        f->eof = !f->error;
        break;
      }
      size_t n = std::min(want - got, f->len - f->pos);
      std::memcpy(out + got, f->buffer + f->pos, n);
      f->pos += n;
      got += n;
    }
    if (!f->readable) f->error = true;
  } else {
    for (int c; got < want && (c = dos_fgetc(f)) != kDosEof;) out[got++] = char(c);
  }
  return got / size;
}

size_t dos_fwrite(const void* buffer, size_t size, size_t count, DosFile* f) {
  if (!live(f) || size == 0 || count == 0) return 0;
  return write_bytes(f, static_cast<const char*>(buffer), size * count) / size;
}

char* dos_fgets(char* buffer, int size, DosFile* f) {
  if (!live(f) || !buffer || size <= 0) return nullptr;
  int n = 0;
  while (n < size - 1) {
    int c = dos_fgetc(f);
    if (c == kDosEof) break;
    buffer[n++] = char(c);
    if (c == '\n') break;
  }
  buffer[n] = '\0';
  return n == 0 && size > 1 ? nullptr : buffer;
}

int dos_fputc(int ch, DosFile* f) {
  char c = char(ch);
  return live(f) && write_bytes(f, &c, 1) == 1 ? static_cast<unsigned char>(c) : kDosEof;
}

int dos_fputs(const char* text, DosFile* f) {
  if (!live(f) || !text) return kDosEof;
  size_t n = std::strlen(text);
  return write_bytes(f, text, n) == n ? 0 : kDosEof;
}

int dos_fprintf(DosFile* f, const char* format, ...) {
  if (!live(f) || !format) return -1;
  va_list args, again;
  va_start(args, format);
  va_copy(again, args);
  int n = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  if (n < 0) {
    va_end(again);
    return -1;
  }
  std::vector<char> text(size_t(n) + 1);
  std::vsnprintf(text.data(), text.size(), format, again);
  va_end(again);
  return write_bytes(f, text.data(), size_t(n)) == size_t(n) ? n : -1;
}

int dos_fseek(DosFile* f, long offset, int origin) {
  if (!live(f)) return -1;
  if (flush(f) != 0) return -1;
  if (origin == kDosSeekCur) {
    long at = logical_position(f);
    if (at < 0) return -1;
    offset += at;
    origin = kDosSeekSet;
  }
  f->mode = DosFile::Mode::kIdle;
  f->pos = f->len = 0;
  f->pushed = kDosEof;
  if (dos_lseek(f->handle, offset, origin) < 0) return -1;
  f->eof = false;
  return 0;
}

long dos_ftell(DosFile* f) { return live(f) ? logical_position(f) : -1; }

void dos_rewind(DosFile* f) {
  if (!live(f)) return;
  dos_fseek(f, 0, kDosSeekSet);
  f->error = false;
}

int dos_fflush(DosFile* f) {
  if (!f) {
    int result = 0;
    for (DosFile& file : g_pool)
      if (file.open && flush(&file) != 0) result = kDosEof;
    return result;
  }
  return live(f) ? flush(f) : kDosEof;
}

int dos_feof(DosFile* f) { return live(f) && f->eof; }
int dos_ferror(DosFile* f) { return live(f) ? f->error : 1; }
void dos_clearerr(DosFile* f) {
  if (live(f)) f->eof = f->error = false;
}
int dos_fileno(DosFile* f) { return live(f) ? f->handle : -1; }

DosFile* dos_stdout() { return &g_standard[kStdOut]; }

void streams_close_everything() {
  dos_fcloseall();
  for (DosFile& f : g_standard) flush(&f);
}

void streams_reset() {
  streams_close_everything();
  set_up(&g_standard[kStdIn], kStdIn, true, true, false);
  set_up(&g_standard[kStdOut], kStdOut, true, false, true);
  set_up(&g_standard[kStdErr], kStdErr, true, false, true);
}

}  // namespace pc

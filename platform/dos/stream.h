// Buffered files in the shape of the DOS C run-time's stdio: dos_fopen with
// "r", "w", "a", "r+", "w+", "a+" and "b" or "t" (text is the default), and the
// usual reads, writes and seeks on a DosFile.
//
// Text streams turn CR LF into LF when reading and LF into CR LF when writing,
// and stop at a Ctrl-Z; dos_ftell gives the place in the file's bytes, which
// dos_fseek takes back. A stream may switch between reading and writing without
// a seek in between (the C library asks for one; here it is done for you).
// Streams left open are flushed and closed by dos_fcloseall and when the
// program ends. Every call refuses a closed or unknown stream (and nullptr) as
// the handle calls refuse a bad handle: it fails, touches nothing, and
// dos_last_error() is kDosInvalidHandle.
#pragma once
#include <cstddef>

namespace pc {

struct DosFile;

constexpr int kDosEof = -1;

// nullptr on failure (dos_last_error() tells why; kDosInvalidFunction for a bad mode).
DosFile* dos_fopen(const char* name, const char* mode);
int dos_fclose(DosFile* file);
// Closes every stream except the three standard ones; returns how many.
int dos_fcloseall();

size_t dos_fread(void* buffer, size_t size, size_t count, DosFile* file);
size_t dos_fwrite(const void* buffer, size_t size, size_t count, DosFile* file);
int dos_fgetc(DosFile* file);
int dos_ungetc(int ch, DosFile* file);
// Reads up to size - 1 bytes, stopping after a line feed; nullptr at the end.
char* dos_fgets(char* buffer, int size, DosFile* file);
int dos_fputc(int ch, DosFile* file);
int dos_fputs(const char* text, DosFile* file);
int dos_fprintf(DosFile* file, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Origins are kDosSeekSet, kDosSeekCur, kDosSeekEnd (files.h).
int dos_fseek(DosFile* file, long offset, int origin);
long dos_ftell(DosFile* file);
void dos_rewind(DosFile* file);
int dos_fflush(DosFile* file);
int dos_feof(DosFile* file);
int dos_ferror(DosFile* file);
void dos_clearerr(DosFile* file);
int dos_fileno(DosFile* file);

// The standard output stream: the screen, text mode.
DosFile* dos_stdout();

}  // namespace pc

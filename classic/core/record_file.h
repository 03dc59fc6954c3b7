// Typed record files as the classic game keeps them: fixed-size records read and
// written at index * record size through DOS handles. A file error on a file the
// game keeps open stops the program with a clear report (the run-time I/O check).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace classic {

struct RecordFile {
  int handle = -1;
  size_t record_size = 0;
  std::string name;
  bool is_open() const { return handle >= 0; }
};

// Opens an existing file for reading and writing; false when it cannot be opened.
bool record_open(RecordFile& file, const std::string& name, size_t record_size);
// Creates (or empties) the file.
bool record_create(RecordFile& file, const std::string& name, size_t record_size);
void record_close(RecordFile& file);
// Number of whole records in the file.
long record_count(const RecordFile& file);
// False when the record is not wholly in the file (or the read fails).
bool record_try_read(RecordFile& file, long index, uint8_t* buffer);
bool record_try_write(RecordFile& file, long index, const uint8_t* buffer);
// The same, stopping the program on failure.
void record_read(RecordFile& file, long index, uint8_t* buffer);
void record_write(RecordFile& file, long index, const uint8_t* buffer);
// Records `first` to `first + count - 1` from `buffer`, in one write: a table
// saved whole costs the disk one call, not one a record, and is never left
// with a hole. False when it fails; the second stops the program instead.
bool record_try_write_run(RecordFile& file, long first, const uint8_t* buffer, long count);
void record_write_run(RecordFile& file, long first, const uint8_t* buffer, long count);

// What a file failed at, as the error stop names it: reading a file that is
// missing, short or damaged, or writing one, where the disk may be full.
enum class IoFault { kRead, kWrite };
// The error stop's line: what failed, the file and the likely cause.
std::string io_error_line(const std::string& what, const std::string& file_name, IoFault fault);
// The run-time's error stop: the report on the screen, then the program ends.
[[noreturn]] void io_error_stop(const std::string& what, const std::string& file_name,
                                IoFault fault = IoFault::kRead);

// Text files: the first line (without its line end), false when the file cannot
// be opened; writing replaces the file with the given lines.
bool read_first_line(const std::string& name, std::string& line, size_t max_chars = 255);
bool write_text_lines(const std::string& name, std::initializer_list<std::string> lines);

}  // namespace classic

// Record files through DOS handles, binary, one seek and one read or write each.
#include "classic/core/record_file.h"

#include "platform/pc.h"

namespace classic {

// Any handle the struct already holds is closed first, so reopening a RecordFile never leaves the
// old handle open. The size and name are stored even when the open fails, so a later error report
// can still name the file. is_open() then reports false.
bool record_open(RecordFile& file, const std::string& name, size_t record_size) {
  record_close(file);
  file.handle = pc::dos_open(name.c_str(), pc::kOpenReadWrite | pc::kOpenBinary);
  file.record_size = record_size;
  file.name = name;
  return file.handle >= 0;
}

// Works like record_open, but through dos_creat. A failed create leaves the handle negative, so
// every later read or write fails at its handle check.
bool record_create(RecordFile& file, const std::string& name, size_t record_size) {
  record_close(file);
  file.handle = pc::dos_creat(name.c_str());
  file.record_size = record_size;
  file.name = name;
  return file.handle >= 0;
}

// Setting the handle to -1 makes a second close do nothing, and makes reads and writes on the
// closed file return false.
void record_close(RecordFile& file) {
  if (file.handle >= 0) pc::dos_close(file.handle);
  file.handle = -1;
}

// The integer division drops a trailing partial record. For example, a 1000-byte file of 64-byte
// records counts 15 records (960 bytes), and the last 40 bytes are not counted. A closed file, a
// record size of zero or a failed length query gives 0.
long record_count(const RecordFile& file) {
  if (file.handle < 0 || file.record_size == 0) return 0;
  long length = pc::dos_filelength(file.handle);
  return length < 0 ? 0 : length / long(file.record_size);
}

// The record starts at byte index * record_size. A seek that lands anywhere else gives false, and
// so does a short read, as when the last record is cut off.
bool record_try_read(RecordFile& file, long index, uint8_t* buffer) {
  if (file.handle < 0 || index < 0) return false;
  long at = index * long(file.record_size);
  if (pc::dos_lseek(file.handle, at, pc::kDosSeekSet) != at) return false;
  return pc::dos_read(file.handle, buffer, unsigned(file.record_size)) == int(file.record_size);
}

// The same seek as the read. A write at index record_count(file) starts at the end of the file, so
// it adds a record.
bool record_try_write(RecordFile& file, long index, const uint8_t* buffer) {
  if (file.handle < 0 || index < 0) return false;
  long at = index * long(file.record_size);
  if (pc::dos_lseek(file.handle, at, pc::kDosSeekSet) != at) return false;
  return pc::dos_write(file.handle, buffer, unsigned(file.record_size)) == int(file.record_size);
}

void record_read(RecordFile& file, long index, uint8_t* buffer) {
  if (!record_try_read(file, index, buffer))
    io_error_stop("Record " + std::to_string(index) + " cannot be read from", file.name);
}

// IoFault::kWrite makes the report name a full disk as the likely cause, not a damaged file.
void record_write(RecordFile& file, long index, const uint8_t* buffer) {
  if (!record_try_write(file, index, buffer))
    io_error_stop("Record " + std::to_string(index) + " cannot be written to", file.name, IoFault::kWrite);
}

// One seek and one write cover the whole run. For example, first 3 and count 4 with 32-byte
// records seeks to byte 96 and writes 128 bytes, which are records 3 to 6.
bool record_try_write_run(RecordFile& file, long first, const uint8_t* buffer, long count) {
  if (file.handle < 0 || first < 0 || count < 0) return false;
  const long at = first * long(file.record_size), bytes = count * long(file.record_size);
  if (pc::dos_lseek(file.handle, at, pc::kDosSeekSet) != at) return false;
  return pc::dos_write(file.handle, buffer, unsigned(bytes)) == int(bytes);
}

void record_write_run(RecordFile& file, long first, const uint8_t* buffer, long count) {
  if (!record_try_write_run(file, first, buffer, count))
    io_error_stop("Records " + std::to_string(first) + " to " + std::to_string(first + count - 1) +
                      " cannot be written to",
                  file.name, IoFault::kWrite);
}

// Any fault other than kWrite gets the read cause. For example, "Record 5 cannot be read from" and
// a file name give that text, then the name, then " - the file is missing, short or damaged."
std::string io_error_line(const std::string& what, const std::string& file_name, IoFault fault) {
  return what + " " + file_name +
         (fault == IoFault::kWrite ? " - the disk may be full." : " - the file is missing, short or damaged.");
}

// White on black is set first, so the report can be read whatever colours the game left behind.
// The program then ends with exit code 2.
void io_error_stop(const std::string& what, const std::string& file_name, IoFault fault) {
  pc::crt::textbackground(pc::crt::kBlack);
  pc::crt::textcolor(pc::crt::kWhite);
  pc::crt::writeln();
  pc::crt::writeln("Runtime error: input/output error.");
  pc::crt::writeln(io_error_line(what, file_name, fault));
  pc::exit_program(2);
}

// fgets takes at most 511 characters of the first line; the line is then cut to max_chars.
// Trailing CR and LF are both stripped, so either line ending comes off. An empty file still
// returns true, with an empty line.
bool read_first_line(const std::string& name, std::string& line, size_t max_chars) {
  pc::DosFile* f = pc::dos_fopen(name.c_str(), "r");
  if (!f) return false;
  char buffer[512];
  line.clear();
  if (pc::dos_fgets(buffer, sizeof buffer, f)) {
    line = buffer;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  }
  pc::dos_fclose(f);
  if (line.size() > max_chars) line.resize(max_chars);
  return true;
}

// Mode "w" empties any existing file. Each line is followed by '\n'. The result depends only on
// whether the close succeeds.
bool write_text_lines(const std::string& name, std::initializer_list<std::string> lines) {
  pc::DosFile* f = pc::dos_fopen(name.c_str(), "w");
  if (!f) return false;
  for (const std::string& l : lines) {
    pc::dos_fputs(l.c_str(), f);
    pc::dos_fputc('\n', f);
  }
  return pc::dos_fclose(f) == 0;
}

}  // namespace classic

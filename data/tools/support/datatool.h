// The support library of the data tools (target `datatool`, linked by every
// tool in data/tools/). Tools run on the build machine and may not link the
// platform, so what they share lives here:
//
//   - reading a source and reporting its faults as "file:line: message"
//     (Diagnostics, read_source);
//   - writing an output by a temporary name and renaming it when whole
//     (write_output), so a failed run never leaves a file the build takes as
//     up to date;
//   - little-endian records (Bytes), PCX and PIC pictures (pcx_bytes,
//     pic_bytes) and WAV sounds (wav_bytes).
//
// The usual shape of a tool:
//
//   int main(int argc, char** argv) {
//     datatool::Diagnostics diag("spritec");
//     if (argc != 3) return diag.usage("spritec SOURCE.txt NDV.SPR");
//     std::optional<datatool::Source> src = datatool::read_source(argv[1], diag);
//     if (!src) return diag.exit_code();
//     datatool::Bytes out;
//     for (const datatool::Line& line : src->lines) {
//       if (line.text.empty()) diag.error(src->name, line.number, "empty line");
//       ...
//     }
//     if (!diag.ok()) return diag.report();
//     return datatool::write_output(argv[2], out.str(), diag) ? 0 : diag.exit_code();
//   }
//
// Exit codes: 0 done, 1 the source has faults (each reported with its line,
// nothing written), 2 usage or input/output error.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace datatool {

constexpr int kExitSourceFaults = 1;
constexpr int kExitUsageOrIo = 2;

// Faults of the sources, collected and reported together, and the fatal
// messages of the tool itself.
class Diagnostics {
 public:
  explicit Diagnostics(std::string tool) : tool_(std::move(tool)) {}

  // A fault at a line of a source file (line 0: the file as a whole).
  void error(const std::string& file, int line, std::string message);
  bool ok() const { return errors_.empty() && !failed_; }
  size_t error_count() const { return errors_.size(); }

  // Prints the collected faults to stderr as "file:line: message", sorted by
  // file and line, at most kMaxReported of them; returns exit_code().
  int report() const;
  static constexpr size_t kMaxReported = 20;

  // A usage or input/output problem: prints "tool: message" to stderr at
  // once; exit_code() is then 2.
  void fail(const std::string& message);
  // Prints "usage: <usage>" and returns 2.
  int usage(const std::string& usage_line);

  // 2 after fail(), else 1 when there are faults, else 0.
  int exit_code() const;
  const std::string& tool() const { return tool_; }

 private:
  struct Error {
    std::string file;
    int line;
    std::string message;
  };
  std::string tool_;
  std::vector<Error> errors_;
  bool failed_ = false;
};

// A text source split into lines (numbered from 1), without line ends (LF or
// CR LF) and without a UTF-8 byte order mark at the start.
struct Line {
  int number = 0;
  std::string text;
};
struct Source {
  std::string name;  // the path as given, for messages
  std::vector<Line> lines;
};
// Reads a text source; nothing (after diag.fail) when it cannot be read.
std::optional<Source> read_source(const std::filesystem::path& path, Diagnostics& diag);
// Reads a whole file as bytes; nothing (after diag.fail) when it cannot be read.
std::optional<std::string> read_file(const std::filesystem::path& path, Diagnostics& diag);

// Writes `bytes` to `path` (its folder made when missing) through a temporary
// name beside it that is renamed over the target only when it is whole; a link
// at `path` is replaced, never written through. False (after diag.fail) on
// failure, leaving neither the target changed nor the temporary behind.
bool write_output(const std::filesystem::path& path, std::string_view bytes, Diagnostics& diag);

// The text between leading and trailing blanks and tabs (and CR, FF, VT).
std::string_view trim(std::string_view text);

// The words of a line, split at any white space.
std::vector<std::string> words_of(std::string_view text);

// The UTF-8 text in code page 437, or false when it holds a character the
// game cannot show: ASCII and the letters ä, ö, Ä and Ö (bytes 132, 148, 142,
// 153), the only letters beyond ASCII the game's font and texts use.
bool utf8_to_cp437(std::string_view utf8, std::string* out);

// A little-endian byte builder for records and files: appends fields in
// order, or puts them at a fixed offset (growing the bytes with zeros), so
// that a record is written field by field at its documented offsets.
class Bytes {
 public:
  Bytes& u8(uint8_t value);
  Bytes& u16(uint16_t value);
  Bytes& u32(uint32_t value);
  Bytes& i8(int8_t value) { return u8(uint8_t(value)); }
  Bytes& i16(int16_t value) { return u16(uint16_t(value)); }
  Bytes& i32(int32_t value) { return u32(uint32_t(value)); }
  Bytes& f32(float value);  // IEEE single precision
  Bytes& raw(std::string_view bytes);
  Bytes& raw(std::span<const uint8_t> bytes);
  Bytes& zeros(size_t count);
  // A fixed text field of `width` bytes: the text, then zeros. False (and
  // nothing added) when the text does not fit with `terminated` asking for
  // room for at least one zero.
  bool text(std::string_view text, size_t width, bool terminated = true);

  void put_u8(size_t offset, uint8_t value);
  void put_u16(size_t offset, uint16_t value);
  void put_u32(size_t offset, uint32_t value);
  void put_i16(size_t offset, int16_t value) { put_u16(offset, uint16_t(value)); }
  void put_i32(size_t offset, int32_t value) { put_u32(offset, uint32_t(value)); }

  size_t size() const { return bytes_.size(); }
  const std::string& str() const { return bytes_; }

 private:
  void reach(size_t end);
  std::string bytes_;
};

// A picture of 256 colours: width x height palette indexes, row by row from
// the top, and 256 colours of 8-bit red, green and blue.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
  std::vector<uint8_t> palette = std::vector<uint8_t>(768);
};

// A 256-colour PCX file (version 5, one plane of 8 bits, run-length encoded):
// the 128-byte header (Xmin, Ymin 0; Xmax, Ymax the size - 1; both resolution
// fields the size; bytes per line the width rounded up to even, the row padded
// with index 0), the rows each encoded on its own with runs of at most 63
// (a run of 2 or more, or a single byte of 192..255, as 192 + count and the
// byte), then 12 and the palette. ndv takes bytes per line as the width, so
// its pictures have even widths. Empty for a picture whose size is not
// 1..65535 in each direction or whose pixel or palette count does not match.
std::string pcx_bytes(const Picture& picture);
// The rows' run-length code alone, as above, for one row.
std::string pcx_encode_row(std::span<const uint8_t> row);

// The ".PIC" form of a picture that ndv reads: a 3-byte prefix (kept for the
// file's own use and skipped unread by the game), then the PCX file.
constexpr char kPicPrefix[3] = {'P', 'I', 'C'};
std::string pic_bytes(const Picture& picture);

// A picture the game has: NAME (as a page or a file names it, "VALE" or
// "VALE.PCX") is made from the source name.txt (lower case) of the folder of
// picture sources, data/pictures. Its size as the source's "size W H" line
// gives it; nothing when the folder has no such source or it says no size.
struct PictureSize {
  int width = 0, height = 0;
};
std::optional<PictureSize> game_picture(const std::filesystem::path& sources, std::string_view name);

// A mono PCM WAV file: 8-bit unsigned samples (silence 128) or 16-bit signed.
std::string wav_bytes(std::span<const uint8_t> samples, uint32_t sample_rate);
std::string wav_bytes(std::span<const int16_t> samples, uint32_t sample_rate);

}  // namespace datatool

// Line-by-line text files through the DOS streams, as the map files, the
// description index and the world files are read and written.
#pragma once
#include <string>
#include <string_view>

#include "platform/pc.h"

namespace ndv {

// Reads one line of at most `limit` characters (a longer line is read in
// pieces, as the run-time's fgets does); the line end is dropped. False at the
// end of the file.
bool read_text_line(pc::DosFile* file, int limit, std::string* line);

// Writes the text and a line feed.
void write_text_line(pc::DosFile* file, const std::string& text);

// True for a name that may become a file name inside a game folder: 1 to
// `max_length` characters, none of them a path separator, a drive colon, a
// wildcard or a control character, and not "." or "..".
bool is_plain_file_name(const std::string& name, size_t max_length);

// An upper-case copy: the letters a..z only, every other byte as it is; and a
// lower-case one, A..Z only (the platform's).
using pc::ascii_lower;
using pc::ascii_upper;

// The text of a fixed-size record field, which may fill the field without a
// terminating zero.
template <size_t N>
std::string field_text(const char (&field)[N]) {
  size_t length = 0;
  while (length < N && field[length] != 0) ++length;
  return std::string(field, length);
}

}  // namespace ndv

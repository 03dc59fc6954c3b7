#include "ndv/base/text_lines.h"

#include <vector>

namespace ndv {

bool read_text_line(pc::DosFile* file, int limit, std::string* line) {
  std::vector<char> buffer(size_t(limit) + 1);
  if (!pc::dos_fgets(buffer.data(), limit + 1, file)) return false;
  line->assign(buffer.data());
  if (!line->empty() && line->back() == '\n') {
    line->pop_back();
  } else if (!line->empty() && line->back() == '\r') {
    // A file read as its bytes: the line feed of a CR LF that did not fit
    // belongs to this line, as in a text-mode read.
    const int next = pc::dos_fgetc(file);
    if (next != '\n' && next != pc::kDosEof) pc::dos_ungetc(next, file);
  }
  if (!line->empty() && line->back() == '\r') line->pop_back();  // a line of a file read as its bytes
  return true;
}

void write_text_line(pc::DosFile* file, const std::string& text) {
  pc::dos_fwrite(text.data(), 1, text.size(), file);
  pc::dos_fputc('\n', file);
}

bool is_plain_file_name(const std::string& name, size_t max_length) {
  if (name.empty() || name.size() > max_length || name == "." || name == "..") return false;
  for (unsigned char c : name) {
    if (c < 32 || c == '\\' || c == '/' || c == ':' || c == '*' || c == '?' || c == '"' ||
        c == '<' || c == '>' || c == '|')
      return false;
  }
  return true;
}

}  // namespace ndv

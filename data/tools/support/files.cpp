// Sources in, outputs out, and faults reported with their file and line.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "data/tools/support/datatool.h"

namespace datatool {

void Diagnostics::error(const std::string& file, int line, std::string message) {
  errors_.push_back({file, line, std::move(message)});
}

// Sorts a copy so report stays const. The stable sort keeps faults of the same file and line in
// the order they were raised, and files are compared as strings.
int Diagnostics::report() const {
  std::vector<Error> sorted = errors_;
  std::stable_sort(sorted.begin(), sorted.end(), [](const Error& a, const Error& b) {
    return a.file != b.file ? a.file < b.file : a.line < b.line;
  });
  size_t shown = 0;
  for (const Error& e : sorted) {
    // The count is taken before it grows, so exactly kMaxReported faults are printed. The summary
    // line appears only from the 21st fault on; with exactly 20 faults there is none.
    if (shown++ == kMaxReported) {
      std::cerr << tool_ << ": " << sorted.size() << " faults in all, stopping here\n";
      break;
    }
    std::cerr << e.file << ":" << e.line << ": " << e.message << "\n";
  }
  return exit_code();
}

// Setting failed_ makes ok() false and exit_code() 2 even when no source fault was raised.
void Diagnostics::fail(const std::string& message) {
  failed_ = true;
  std::cerr << tool_ << ": " << message << "\n";
}

int Diagnostics::usage(const std::string& usage_line) {
  failed_ = true;
  std::cerr << "usage: " << usage_line << "\n";
  return kExitUsageOrIo;
}

int Diagnostics::exit_code() const {
  if (failed_) return kExitUsageOrIo;
  return errors_.empty() ? 0 : kExitSourceFaults;
}

std::optional<std::string> read_file(const std::filesystem::path& path, Diagnostics& diag) {
  std::error_code ec;
  // A folder is refused with its own message. If its status cannot be read, the error is ignored
  // and opening the stream reports the cause through errno.
  if (std::filesystem::is_directory(path, ec)) {
    diag.fail("cannot read " + path.string() + ": it is a folder");
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    diag.fail("cannot read " + path.string() + ": " + std::strerror(errno));
    return std::nullopt;
  }
  std::ostringstream bytes;
  // Copies the whole stream buffer. An empty file gives an empty string, and only a hard read
  // error (bad) counts as a failure.
  bytes << in.rdbuf();
  if (in.bad()) {
    diag.fail("cannot read " + path.string());
    return std::nullopt;
  }
  return bytes.str();
}

std::optional<Source> read_source(const std::filesystem::path& path, Diagnostics& diag) {
  std::optional<std::string> bytes = read_file(path, diag);
  if (!bytes) return std::nullopt;
  Source source{path.string(), {}};
  std::string_view rest = *bytes;
  // The byte order mark is dropped only at the very start; line numbers are unchanged by it.
  if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);
  int number = 0;
  // The loop stops once nothing is left, so a final newline adds no empty line and an empty file
  // has no lines. For example, "a\r\n\nb" gives "a", "", "b".
  while (!rest.empty()) {
    size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    // Removes at most one CR, the one of a CR LF end.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    source.lines.push_back({++number, std::string(line)});
  }
  return source;
}

bool write_output(const std::filesystem::path& path, std::string_view bytes, Diagnostics& diag) {
  std::error_code ec;
  // A failure to make the folder is ignored here; it shows up when the temporary cannot be opened.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::filesystem::path temp = path;
  // The process id keeps two runs from sharing a temporary, e.g. out.bin.part1234.
  temp += ".part" + std::to_string(::getpid());
  // Removes a temporary left by an earlier run with the same id, before writing.
  std::filesystem::remove(temp, ec);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    // The flush is checked so that an error on buffered bytes is caught before the rename. The
    // enclosing scope closes the stream before renaming.
    if (!out || !out.write(bytes.data(), std::streamsize(bytes.size())) || !out.flush()) {
      diag.fail("cannot write " + temp.string() + ": " + std::strerror(errno));
      out.close();
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  // rename() replaces a link at the target by the file; it never writes through it.
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    diag.fail("cannot write " + path.string() + ": " + ec.message());
    // The message is already built from the rename's error, so reusing ec for the removal loses
    // nothing.
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

std::string_view trim(std::string_view text) {
  const char* blanks = " \t\r\f\v";
  size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

std::vector<std::string> words_of(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

}  // namespace datatool

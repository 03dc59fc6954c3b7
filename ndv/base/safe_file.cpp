#include "ndv/base/safe_file.h"

#include <algorithm>

#include "ndv/base/text_lines.h"
#include "platform/pc.h"

namespace ndv {

namespace {

std::string with_last_mark(const std::string& path, char mark) {
  const size_t slash = path.find_last_of('\\');
  const size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return path + "." + mark;
  if (dot + 1 == path.size()) return path + mark;
  std::string name = path;
  name.back() = mark;
  return name;
}

constexpr long kMarkLimit = 4096;

std::string file_part(const std::string& path) {
  const size_t slash = path.find_last_of('\\');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The path with its file's name as the folder holds it, when the file is
// there: a file written anew keeps the name it had, letter for letter (the
// area maker names its maps in lower case, the save in upper case).
std::string as_in_folder(const std::string& path) {
  pc::DosFindData found;
  if (pc::dos_findfirst(path.c_str(), 0, &found) != 0) return path;
  pc::dos_findclose(&found);
  const std::string name = found.name;
  const std::string part = file_part(path);
  if (name.size() != part.size() || ascii_upper(name) != ascii_upper(part)) return path;
  return path.substr(0, path.size() - part.size()) + name;
}

// The file names a mark lists, one a line. A name that could lead out of the
// folder or to a device is passed over; so is a line of an older mark, which
// listed no names ("TASKDATA NVS OBJ CONSTANT.OBJ").
std::vector<std::string> marked_names(const std::string& mark) {
  std::vector<std::string> names;
  const int handle = pc::dos_open(mark.c_str(), pc::kOpenRead | pc::kOpenBinary);
  if (handle < 0) return names;
  const long length = pc::dos_filelength(handle);
  std::string text(size_t(length > 0 && length < kMarkLimit ? length : 0), '\0');
  const int got = text.empty() ? 0 : pc::dos_read(handle, text.data(), unsigned(text.size()));
  pc::dos_close(handle);
  text.resize(size_t(got > 0 ? got : 0));
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find_first_of("\r\n", at);
    if (end == std::string::npos) end = text.size();
    const std::string name = text.substr(at, end - at);
    if (is_plain_file_name(name, 12) && name.find(' ') == std::string::npos && !pc::dos_is_device_name(name))
      names.push_back(name);
    at = end + 1;
  }
  return names;
}

std::vector<std::string> with_known(std::vector<std::string> names, const std::vector<std::string>& known) {
  for (const std::string& name : known)
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  return names;
}

// Puts every work file still there in place of its file, then removes the
// mark; false when a step failed (the mark stays, for the next try).
bool finish_files(const std::string& dir, const std::vector<std::string>& names, const std::string& mark) {
  for (const std::string& name : names) {
    const std::string file = dir + "\\" + name;
    const std::string work = work_name(file);
    if (!pc::dos_exists(work.c_str())) continue;  // renamed already
    pc::dos_unlink(file.c_str());
    if (pc::dos_rename(work.c_str(), file.c_str()) != 0) return false;
  }
  for (const std::string& name : names) pc::dos_unlink(backup_name(dir + "\\" + name).c_str());
  return pc::dos_unlink(mark.c_str()) == 0;
}

}  // namespace

std::string work_name(const std::string& path) { return with_last_mark(path, '$'); }
std::string backup_name(const std::string& path) { return with_last_mark(path, '~'); }

bool write_bytes(const std::string& path, const uint8_t* bytes, size_t count) {
  const int handle = pc::dos_creat(path.c_str());
  if (handle < 0) return false;
  const int written = pc::dos_write(handle, bytes, unsigned(count));
  const bool closed = pc::dos_close(handle) == 0;
  return written == int(count) && closed;
}

bool write_file_safely(const std::string& path, const uint8_t* bytes, size_t count) {
  const std::string work = work_name(path);
  // A work file that could not be written whole, or not put in place, goes:
  // the old file is the one kept.
  if (!write_bytes(work, bytes, count) || !commit_work_file(path)) {
    pc::dos_unlink(work.c_str());
    return false;
  }
  return true;
}

bool commit_work_file(const std::string& path) { return replace_file(work_name(path), path); }

bool replace_file(const std::string& work, const std::string& named) {
  const std::string path = as_in_folder(named);
  const std::string backup = backup_name(path);
  const bool had_old = pc::dos_exists(path.c_str());
  if (had_old) {
    pc::dos_unlink(backup.c_str());
    if (pc::dos_rename(path.c_str(), backup.c_str()) != 0) return false;
  }
  if (pc::dos_rename(work.c_str(), path.c_str()) != 0) {
    if (had_old) pc::dos_rename(backup.c_str(), path.c_str());
    return false;
  }
  if (had_old) pc::dos_unlink(backup.c_str());
  return true;
}

void recover_file(const std::string& path) {
  const std::string backup = backup_name(path);
  if (!pc::dos_exists(path.c_str()) && pc::dos_exists(backup.c_str()))
    pc::dos_rename(backup.c_str(), path.c_str());
}

SavedFile bytes_file(const std::string& path, std::vector<uint8_t> bytes) {
  return {path, [bytes = std::move(bytes)](const std::string& to) { return write_bytes(to, bytes.data(), bytes.size()); }};
}

SavedFile text_file(const std::string& path, std::vector<std::string> lines) {
  return {path, [lines = std::move(lines)](const std::string& to) {
            pc::DosFile* file = pc::dos_fopen(to.c_str(), "w");
            if (!file) return false;
            for (const std::string& line : lines) write_text_line(file, line);
            const bool written = pc::dos_ferror(file) == 0;
            return pc::dos_fclose(file) == 0 && written;
          }};
}

bool write_saved_file(const SavedFile& file) {
  const std::string work = work_name(file.path);
  if (!file.write(work) || !commit_work_file(file.path)) {
    pc::dos_unlink(work.c_str());
    return false;
  }
  return true;
}

std::string commit_mark(const std::string& dir) { return dir + "\\SAVE.MRK"; }

bool settle_saved_files(const std::string& dir, const std::vector<std::string>& known) {
  const std::string mark = commit_mark(dir);
  if (pc::dos_exists(mark.c_str())) return finish_files(dir, with_known(marked_names(mark), known), mark);
  // No mark: the work files a listed set has written belong to a save that
  // never took effect, and a file taken aside by an older save gets its name back.
  const std::string planned = work_name(mark);
  for (const std::string& name : with_known(marked_names(planned), known)) {
    const std::string file = dir + "\\" + name;
    pc::dos_unlink(work_name(file).c_str());
    recover_file(file);
    pc::dos_unlink(backup_name(file).c_str());
  }
  pc::dos_unlink(planned.c_str());
  return true;
}

CommitResult commit_files(const std::string& dir, const std::vector<SavedFile>& files) {
  if (!settle_saved_files(dir, {})) return CommitResult::kUnsettled;
  const std::string mark = commit_mark(dir);
  const std::string planned = work_name(mark);
  std::string list;
  std::vector<std::string> names;
  for (const SavedFile& file : files) {
    names.push_back(file_part(as_in_folder(file.path)));
    list += names.back() + "\r\n";
  }
  // The list is made (and closed) before any work file, so that a save cut off
  // leaves no work file that no list names; it takes the mark's name by a
  // rename, so the mark is there whole or not at all.
  bool written = write_bytes(planned, reinterpret_cast<const uint8_t*>(list.data()), list.size());
  for (size_t i = 0; i < files.size() && written; ++i) written = files[i].write(work_name(files[i].path));
  written = written && pc::dos_rename(planned.c_str(), mark.c_str()) == 0;
  if (!written) return CommitResult::kNotWritten;
  // From here on the new files are the save.
  return finish_files(dir, names, mark) ? CommitResult::kSaved : CommitResult::kNotReplaced;
}

int read_whole_file(const std::string& path, uint8_t* bytes, size_t count) {
  recover_file(path);
  const int handle = pc::dos_open(path.c_str(), pc::kOpenRead | pc::kOpenBinary);
  if (handle < 0) return -1;
  size_t got = 0;
  while (got < count) {
    const int n = pc::dos_read(handle, bytes + got, unsigned(count - got));
    if (n <= 0) break;
    got += size_t(n);
  }
  pc::dos_close(handle);
  return got == count ? 0 : -2;
}

}  // namespace ndv

#include "ndv/base/safe_file.h"

#include "ndv/base/text_lines.h"

namespace ndv {

namespace {

// The log's work file before the log was written as every other file is.
constexpr const char* kOlderLogWork = "PLAYER.LO2";

}  // namespace

bool write_file_safely(const std::string& path, const uint8_t* bytes, size_t count) {
  return pc::replace_file_whole(path, [&](const std::string& to) { return pc::write_new_file(to, bytes, count); });
}

pc::SetFile bytes_file(const std::string& path, std::vector<uint8_t> bytes) {
  return {path, [bytes = std::move(bytes)](const std::string& to) {
            return pc::write_new_file(to, bytes.data(), bytes.size());
          }};
}

pc::SetFile text_file(const std::string& path, std::vector<std::string> lines) {
  return {path, [lines = std::move(lines)](const std::string& to) {
            pc::DosFile* file = pc::dos_fopen(to.c_str(), "w");
            if (!file) return false;
            for (const std::string& line : lines) write_text_line(file, line);
            const bool written = pc::dos_ferror(file) == 0;
            return pc::dos_fclose(file) == 0 && written;
          }};
}

bool write_saved_file(const pc::SetFile& file) { return pc::replace_file_whole(file.path, file.write); }

bool is_markable_file_name(const std::string& name) {
  return is_plain_file_name(name, 12) && name.find(' ') == std::string::npos && !pc::dos_is_device_name(name);
}

std::string commit_mark(const std::string& dir) { return dir + "\\SAVE.MRK"; }

pc::SetSettled settle_saved_files(const std::string& dir, const SavedFileNames& saved,
                                  const std::vector<std::string>& known) {
  // A mark names files of the folder only, never a device, and of them only
  // those a save of his writes or removes.
  const std::string folder = dir + "\\";
  const auto name_in_folder = [&folder](const std::string& path) -> std::string {
    if (path.size() <= folder.size() || ascii_upper(path.substr(0, folder.size())) != ascii_upper(folder)) return "";
    const std::string name = path.substr(folder.size());
    return is_markable_file_name(name) ? name : std::string();
  };
  const auto names = [&name_in_folder, &saved](const std::string& path) {
    const std::string name = name_in_folder(path);
    return !name.empty() && saved.names(name);
  };
  // A save removes files of the world (a burnt area, an old world's maps),
  // never one of those he always has.
  const auto removable = [&name_in_folder, &saved, &known](const std::string& path) {
    const std::string name = name_in_folder(path);
    for (const std::string& own : known)
      if (ascii_upper(own) == ascii_upper(name)) return false;
    return !name.empty() && saved.removes(name);
  };
  std::vector<std::string> paths;
  for (const std::string& name : known) paths.push_back(folder + name);
  pc::SetSettled settled = pc::settle_file_set(commit_mark(dir), {names, removable}, paths);
  if (settled.finished) pc::dos_unlink((folder + kOlderLogWork).c_str());
  for (std::string& path : settled.kept_old) path = pc::dos_name_part(path);
  return settled;
}

pc::SetWritten commit_files(const std::string& dir, const SavedFileNames& saved, const std::vector<pc::SetFile>& files) {
  if (!settle_saved_files(dir, saved, {}).finished) return pc::SetWritten::kUnsettled;
  // A file written anew keeps the name it had, letter for letter (the area
  // maker names its maps in lower case, the save in upper case).
  std::vector<pc::SetFile> spelled = files;
  for (pc::SetFile& file : spelled) file.path = pc::as_in_folder(file.path);
  return pc::write_file_set(commit_mark(dir), spelled);
}

WholeFileRead read_whole_file(const std::string& path, uint8_t* bytes, size_t count, AsideName aside) {
  if (aside == AsideName::kOfAReplacement) pc::recover_aside_file(path);
  const int handle = pc::dos_open(path.c_str(), pc::kOpenRead | pc::kOpenBinary);
  if (handle < 0) return kReadMissing;
  size_t got = 0;
  while (got < count) {
    const int n = pc::dos_read(handle, bytes + got, unsigned(count - got));
    if (n <= 0) break;
    got += size_t(n);
  }
  pc::dos_close(handle);
  return got == count ? kReadWhole : kReadShort;
}

}  // namespace ndv

#include "ndv/base/safe_file.h"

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
  if (!write_bytes(work, bytes, count)) {
    pc::dos_unlink(work.c_str());
    return false;
  }
  return commit_work_file(path);
}

bool commit_work_file(const std::string& path) { return replace_file(work_name(path), path); }

bool replace_file(const std::string& work, const std::string& path) {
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

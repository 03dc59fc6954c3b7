// Records written by temporary name and rename.
#include "platform/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace pc {
namespace {

// Set by note_record_failure and never cleared, so one failed record makes exit_code_after_records
// change the exit code for the rest of the run.
bool g_failed = false;

// A new file beside `path` with a name no one else uses (created exclusively,
// so never through a link); -1 with errno.
int create_temporary(const std::string& path, std::string* temp) {
  std::filesystem::path p(path);
  // A bare file name has an empty parent path, so the temporary goes in "." with it; being in the
  // same folder keeps the later rename within one file system.
  std::filesystem::path dir = p.parent_path().empty() ? std::filesystem::path(".") : p.parent_path();
  *temp = (dir / ("." + p.filename().string() + ".XXXXXX")).string();
  // mkostemp fills in the XXXXXX of the buffer in place, so *temp holds the real name afterwards;
  // the mode is then widened from the private one mkostemp creates with.
  int fd = ::mkostemp(temp->data(), O_CLOEXEC);
  if (fd >= 0) ::fchmod(fd, 0644);
  return fd;
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that moves no bytes would loop for ever, so it is treated as a full disk to give
      // the caller an errno.
      if (n == 0) errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(size_t(n));
  }
  return true;
}

}  // namespace

std::string record_error_text(int error) {
  if (error == ENOSPC || error == EDQUOT) return "the disk is full";
  return std::strerror(error);
}

bool write_record_file(const std::string& path, std::string_view bytes, std::string* why) {
  std::string temp;
  int fd = create_temporary(path, &temp);
  if (fd < 0) {
    *why = record_error_text(errno);
    return false;
  }
  bool ok = write_all(fd, bytes);
  // Saved before close, which may overwrite errno.
  int error = errno;
  // A close error counts only when the write succeeded; otherwise the write's own reason is kept.
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  // Renamed only after every byte is written and closed, so `path` holds either the old file or
  // the whole new one.
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    *why = record_error_text(error);
  }
  return ok;
}

int create_record_file(const std::string& path, std::string* why) {
  std::string temp;
  int fd = create_temporary(path, &temp);
  // The empty file takes the name at once; if the rename fails, the rename's errno is restored
  // after close and unlink, which may change it.
  if (fd >= 0 && ::rename(temp.c_str(), path.c_str()) != 0) {
    int error = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    errno = error;
    fd = -1;
  }
  if (fd < 0) *why = record_error_text(errno);
  return fd;
}

void note_record_failure() { g_failed = true; }

int exit_code_after_records(int code) {
  // Example: code 0 or 3 after a failure gives 4; code 2 stays 2.
  return g_failed && (code == 0 || code == 3) ? kRecordFailedExitCode : code;
}

}  // namespace pc

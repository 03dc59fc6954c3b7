// The drive's table of the names in its folders, so that finding an entry
// without regard to case costs the same however many entries a folder holds.
// A folder's table is made by reading the folder once and is then kept up to
// date by the host's notices (inotify) of every entry made, removed or renamed
// in it, whoever did it: the program, an outside program it started, or the
// host behind the drive's back. A folder whose notices cannot be had (the
// host's limit of watched folders reached) is read at every search, as a
// table-less drive does.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace pc {

class FolderNames {
 public:
  FolderNames() = default;
  FolderNames(const FolderNames&) = delete;
  FolderNames& operator=(const FolderNames&) = delete;
  ~FolderNames();

  // The entry of host folder `dir` that the DOS name `dos_part` names without
  // regard to the case of ASCII letters, in its host spelling; of several that
  // differ only in case, the first in byte order. "" when none.
  std::string find(const std::string& dir, std::string_view dos_part);
  // Every entry of `dir` that `dos_part` names without regard to case, in
  // their host spellings, in byte order; none when there is none.
  std::vector<std::string> find_all(const std::string& dir, std::string_view dos_part);
  // Forgets every table (a new drive, the machine's power-off).
  void clear();
  // How often a folder has been read whole, for tests and benchmarks.
  uint64_t folder_reads() const { return folder_reads_; }

  // At most this many folders keep a table; the one used longest ago gives way.
  static constexpr size_t kMaxFolders = 64;

 private:
  struct Folder {
    // Folded DOS name to the host spellings that carry it, in byte order.
    std::unordered_map<std::string, std::set<std::string>> names;
    std::pair<dev_t, ino_t> id;
    uint64_t last_use = 0;
  };

  bool watching();
  // Reads the notices that have come and brings the tables up to date.
  void take_notices();
  void forget(int watch);
  void add_host_name(Folder& folder, std::string_view host_name);
  void remove_host_name(Folder& folder, std::string_view host_name);
  // Reads the whole folder into `names` (a table, or the one search's own).
  void read_folder(const std::string& dir, Folder& folder);
  // The spellings of `dos_part` in the table of `dir` (made when there is
  // none, or in `once` when no table can be kept); nullptr when none.
  const std::set<std::string>* spellings(const std::string& dir, std::string_view dos_part, Folder& once);

  int notices_ = -1;  // the inotify descriptor; -1 before the first table
  bool notices_failed_ = false;
  std::unordered_map<int, Folder> folders_;          // by watch
  std::map<std::pair<dev_t, ino_t>, int> watches_;  // a folder's watch by its device and inode
  uint64_t uses_ = 0;
  uint64_t folder_reads_ = 0;
};

}  // namespace pc

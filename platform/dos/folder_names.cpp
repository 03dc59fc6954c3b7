// The drive's name tables, kept up to date by inotify.
#include "platform/dos/folder_names.h"

#include <dirent.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "platform/dos/dos_names.h"

namespace pc {
namespace {

// IN_ONLYDIR makes the watch fail on anything that is not a folder, and the self events let a
// table be dropped when its folder goes.
constexpr uint32_t kNoticesWanted =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

// Maps every character through dos_fold, so DOS names that dos_fold makes equal share one key.
std::string folded(std::string_view dos_name) {
  std::string key(dos_name);
  for (char& c : key) c = dos_fold(c);
  return key;
}

}  // namespace

FolderNames::~FolderNames() {
  if (notices_ >= 0) ::close(notices_);
}

void FolderNames::clear() {
  for (const auto& [watch, folder] : folders_) ::inotify_rm_watch(notices_, watch);
  folders_.clear();
  watches_.clear();
  // Removing watches queues IN_IGNORED notices; reading them now means they cannot later be taken
  // for a new watch that gets the same number.
  take_notices();  // the removals' own notices
}

bool FolderNames::watching() {
  // The inotify instance is made on first use. A failure is remembered so it is not retried, and
  // every lookup then reads the folder afresh.
  if (notices_ < 0 && !notices_failed_) {
    notices_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    notices_failed_ = notices_ < 0;
  }
  return notices_ >= 0;
}

void FolderNames::add_host_name(Folder& folder, std::string_view host_name) {
  std::string dos_name;
  // Host names with no DOS form are left out, and several host spellings can share one key.
  if (dos_name_from_host(host_name, &dos_name)) folder.names[folded(dos_name)].emplace(host_name);
}

void FolderNames::remove_host_name(Folder& folder, std::string_view host_name) {
  std::string dos_name;
  if (!dos_name_from_host(host_name, &dos_name)) return;
  auto found = folder.names.find(folded(dos_name));
  if (found == folder.names.end()) return;
  found->second.erase(std::string(host_name));
  // An empty key is erased, so a lookup returns null rather than an empty set.
  if (found->second.empty()) folder.names.erase(found);
}

void FolderNames::forget(int watch) {
  auto found = folders_.find(watch);
  if (found == folders_.end()) return;
  watches_.erase(found->second.id);
  folders_.erase(found);
}

void FolderNames::take_notices() {
  if (notices_ < 0) return;
  // The buffer holds 16 notices, each with the longest possible name.
  alignas(inotify_event) char buffer[16 * (sizeof(inotify_event) + NAME_MAX + 1)];
  for (;;) {
    ssize_t got = ::read(notices_, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    // The descriptor is nonblocking, so an empty queue ends the loop.
    if (got <= 0) return;
    for (ssize_t at = 0; at < got;) {
      const auto* notice = reinterpret_cast<const inotify_event*>(buffer + at);
      at += ssize_t(sizeof(inotify_event) + notice->len);
      if (notice->mask & IN_Q_OVERFLOW) {
        // Notices were lost: no table can be trusted any more.
        for (const auto& [watch, folder] : folders_) ::inotify_rm_watch(notices_, watch);
        folders_.clear();
        watches_.clear();
        continue;
      }
      auto found = folders_.find(notice->wd);
      if (found == folders_.end()) continue;
      // With IN_IGNORED the watch is already gone, so only the other cases remove it here.
      if (notice->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT)) {
        if (!(notice->mask & IN_IGNORED)) ::inotify_rm_watch(notices_, notice->wd);
        forget(notice->wd);
        continue;
      }
      if (notice->len == 0) continue;
      // The view stops at the first NUL of the padding.
      std::string_view name(notice->name);  // padded with NULs to its length
      if (notice->mask & (IN_CREATE | IN_MOVED_TO)) add_host_name(found->second, name);
      if (notice->mask & (IN_DELETE | IN_MOVED_FROM)) remove_host_name(found->second, name);
    }
  }
}

void FolderNames::read_folder(const std::string& dir, Folder& folder) {
  ++folder_reads_;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  while (dirent* e = ::readdir(d)) add_host_name(folder, e->d_name);
  ::closedir(d);
}

// Folders are keyed by device and inode, so the same folder reached through another path shares
// one table. once is filled instead whenever no watched table is used.
const std::set<std::string>* FolderNames::spellings(const std::string& dir, std::string_view dos_part, Folder& once) {
  struct stat st;
  if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return nullptr;
  const std::pair<dev_t, ino_t> id{st.st_dev, st.st_ino};
  Folder* folder = &once;
  // Pending notices are applied first, so a known table shows every change made up to now.
  take_notices();
  if (auto known = watches_.find(id); known != watches_.end()) {
    folder = &folders_.at(known->second);
  } else if (watching()) {
    // The watch comes first, so that nothing made while the folder is read is missed.
    int watch = ::inotify_add_watch(notices_, dir.c_str(), kNoticesWanted);
    // A failed watch, or a watch number already in the table, falls back to a single read into
    // once.
    if (watch >= 0 && !folders_.count(watch)) {
      // At kMaxFolders the least recently used table is dropped to make room.
      if (folders_.size() >= kMaxFolders) {
        auto oldest = std::min_element(folders_.begin(), folders_.end(), [](const auto& a, const auto& b) {
          return a.second.last_use < b.second.last_use;
        });
        ::inotify_rm_watch(notices_, oldest->first);
        forget(oldest->first);
      }
      Folder& made = folders_[watch];
      made.id = id;
      watches_[id] = watch;
      read_folder(dir, made);
      take_notices();
      // The folder may have gone while it was read.
      if (auto still = folders_.find(watch); still != folders_.end()) folder = &still->second;
      else read_folder(dir, once);
    } else {
      read_folder(dir, once);
    }
  } else {
    read_folder(dir, once);
  }
  // The stamp orders tables for the eviction above.
  folder->last_use = ++uses_;
  auto names = folder->names.find(folded(dos_part));
  return names == folder->names.end() ? nullptr : &names->second;
}

std::string FolderNames::find(const std::string& dir, std::string_view dos_part) {
  Folder once;
  const std::set<std::string>* names = spellings(dir, dos_part, once);
  // With several host spellings, the first one in set order is returned; an empty string means no
  // match.
  return names ? *names->begin() : std::string();
}

std::vector<std::string> FolderNames::find_all(const std::string& dir, std::string_view dos_part) {
  Folder once;
  const std::set<std::string>* names = spellings(dir, dos_part, once);
  return names ? std::vector<std::string>(names->begin(), names->end()) : std::vector<std::string>();
}

}  // namespace pc

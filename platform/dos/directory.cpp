// Folders, directory searches, attributes and free space of drive C:.
#include "platform/dos/dos_internal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "platform/dos/dos_wildcard.h"

namespace pc {
namespace {

// What the free-space call reports: 64 sectors of 512 bytes a cluster, 32000
// of them free (about 1 GB). Fixed, so that runs do not depend on the host disk.
constexpr uint16_t kSectorsPerCluster = 64;
constexpr uint16_t kBytesPerSector = 512;
constexpr uint16_t kFreeClusters = 32000;
constexpr uint16_t kTotalClusters = 65000;
constexpr int kDriveNumberDefault = 0, kDriveNumberC = 3;  // as AH=36h numbers drives

// Programs often stop a search before its end; only this many stay remembered.
constexpr size_t kMaxSearches = 64;

constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

struct Entry {
  std::string name;
  uint8_t attrib = 0;
  uint16_t date = 0, time = 0;
  uint32_t size = 0;
};

struct Search {
  std::vector<Entry> entries;
  size_t next = 0;
};

std::map<uint32_t, Search> g_searches;
uint32_t g_next_search = 1;

void report(const Entry& e, uint32_t id, DosFindData* found) {
  found->search = id;
  found->attrib = e.attrib;
  found->wr_time = e.time;
  found->wr_date = e.date;
  found->size = e.size;
  std::memset(found->name, 0, sizeof found->name);
  e.name.copy(found->name, sizeof found->name - 1);
}

// The host entry `host_name` of `dir` as a search reports it; false when it is
// none a search may report (no DOS name, a name too long, a link out of the
// drive, a folder not asked for, neither file nor folder).
bool entry_of(const std::string& dir, const char* host_name, unsigned attributes, int max_name, Entry* entry) {
  std::string name;
  if (!dos_name_from_host(host_name, &name) || name.size() > size_t(max_name)) return false;
  std::string full = dir.back() == '/' ? dir + host_name : dir + "/" + host_name;
  struct stat st;
  if (::lstat(full.c_str(), &st) != 0) return false;
  if (S_ISLNK(st.st_mode) && (!dos_host_inside_drive(full) || ::stat(full.c_str(), &st) != 0)) return false;
  *entry = Entry{};
  entry->name = name;
  if (S_ISDIR(st.st_mode)) {
    if (!(attributes & kAttrDirectory)) return false;
    entry->attrib = kAttrDirectory;
  } else if (S_ISREG(st.st_mode)) {
    entry->attrib = kAttrArchive;
    entry->size = uint32_t(std::min<off_t>(st.st_size, 0xFFFFFFFF));
  } else {
    return false;
  }
  if (!(st.st_mode & S_IWUSR)) entry->attrib |= kAttrReadOnly;
  dos_pack_time(st.st_mtime, &entry->date, &entry->time);
  return true;
}

// A pattern without wildcards (nor the dot that asks for no extension) names
// one entry, or those that differ from it only in case.
bool names_one_entry(const std::string& pattern) {
  return !pattern.empty() && pattern.find_first_of("*?") == std::string::npos && pattern.back() != '.';
}

// Reads the entries of `dir` that match; false when the folder cannot be read.
// A pattern that names one entry takes it from the drive's table of the
// folder's names, as opening a file does: a folder of thousands of files is
// not read whole for it.
bool collect(const std::string& dir, const std::string& pattern, unsigned attributes, int max_name,
             std::vector<Entry>* out) {
  Entry entry;
  if (names_one_entry(pattern)) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return false;
    ::closedir(d);
    for (const std::string& host_name : dos_host_entries(dir, pattern))
      if (entry_of(dir, host_name.c_str(), attributes, max_name, &entry)) out->push_back(entry);
  } else {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return false;
    dos_count_search_read();
    while (dirent* e = ::readdir(d)) {
      std::string name;
      if (!dos_name_from_host(e->d_name, &name) || !dos_wildcard_match(pattern, name)) continue;
      if (entry_of(dir, e->d_name, attributes, max_name, &entry)) out->push_back(std::move(entry));
    }
    ::closedir(d);
  }
  std::sort(out->begin(), out->end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
  return true;
}

}  // namespace

int dos_findfirst(const char* pattern, unsigned attributes, DosFindData* found, int max_name) {
  if (!found) return kDosInvalidFunction;
  found->search = 0;
  if (!pattern) return kDosPathNotFound;
  DosPath dir;
  std::string wanted;
  if (int err = dos_resolve_pattern(pattern, &dir, &wanted))
    return err == kDosFileNotFound ? kDosPathNotFound : err;
  // Volume labels only: a drive without a label has none to give.
  if (attributes == kAttrVolume || wanted.empty()) return kDosNoMoreFiles;
  Search search;
  if (!collect(dir.host, wanted, attributes, std::min(max_name, kDosFindNameSize - 1), &search.entries))
    return kDosPathNotFound;
  if (search.entries.empty()) return kDosNoMoreFiles;
  if (g_searches.size() >= kMaxSearches) g_searches.erase(g_searches.begin());
  uint32_t id = g_next_search++;
  if (g_next_search == 0) g_next_search = 1;
  search.next = 1;
  report(search.entries[0], id, found);
  g_searches[id] = std::move(search);
  return kDosOk;
}

int dos_findnext(DosFindData* found) {
  if (!found) return kDosNoMoreFiles;
  auto it = g_searches.find(found->search);
  if (it == g_searches.end()) return kDosNoMoreFiles;
  Search& s = it->second;
  if (s.next >= s.entries.size()) {
    g_searches.erase(it);
    return kDosNoMoreFiles;
  }
  report(s.entries[s.next++], found->search, found);
  return kDosOk;
}

void dos_findclose(DosFindData* found) {
  if (found) g_searches.erase(found->search);
}

int dos_mkdir(const char* name) {
  DosPath path;
  if (!name) return kDosPathNotFound;
  if (int err = dos_resolve(name, DosLookup::kMayBeNew, &path))
    return err == kDosFileNotFound ? kDosPathNotFound : err;
  if (path.device != DosDevice::kNone || path.exists) return kDosAccessDenied;
  if (dos_file_change() != FileChange::kGoes) return kDosAccessDenied;
  if (::mkdir(path.host.c_str(), 0777) != 0) return errno == ENOENT ? kDosPathNotFound : kDosAccessDenied;
  return kDosOk;
}

int dos_commit_folder(const char* name) {
  DosPath path;
  if (!name) return kDosPathNotFound;
  if (*name == '\0') name = ".";
  if (dos_resolve(name, DosLookup::kMustExist, &path) != kDosOk || !path.directory) return kDosPathNotFound;
  if (dos_file_change() != FileChange::kGoes) return kDosAccessDenied;
  if (!disk_flushes()) return kDosOk;
  const int fd = ::open(path.host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return kDosAccessDenied;
  const bool flushed = ::fsync(fd) == 0;
  ::close(fd);
  return flushed ? kDosOk : kDosAccessDenied;
}

int dos_rmdir(const char* name) {
  DosPath path;
  if (!name || dos_resolve(name, DosLookup::kMustExist, &path) != kDosOk) return kDosPathNotFound;
  if (path.device != DosDevice::kNone || !path.directory) return kDosPathNotFound;
  if (dos_host_holds_current_dir(path.host)) return kDosCurrentDirectory;
  if (dos_file_change() != FileChange::kGoes) return kDosAccessDenied;
  if (::rmdir(path.host.c_str()) != 0) return kDosAccessDenied;
  return kDosOk;
}

bool dos_folder_holds_only_listed_entries(const char* name) {
  DosPath path;
  if (!name || dos_resolve(name, DosLookup::kMustExist, &path) != kDosOk) return false;
  struct stat st;
  if (path.device != DosDevice::kNone || ::lstat(path.host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  DIR* d = ::opendir(path.host.c_str());
  if (!d) return false;
  bool plain = true;
  while (dirent* e = ::readdir(d)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    std::string listed;
    plain = dos_name_from_host(e->d_name, &listed) && listed.size() < size_t(kDosFindNameSize) &&
            ::lstat((path.host + "/" + e->d_name).c_str(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode));
    if (!plain) break;
  }
  ::closedir(d);
  return plain;
}

int dos_getfileattr(const char* name, unsigned* attributes) {
  DosPath path;
  if (!name) return kDosFileNotFound;
  if (int err = dos_resolve(name, DosLookup::kMustExist, &path)) return err;
  *attributes = 0;
  if (path.device != DosDevice::kNone) return kDosOk;
  struct stat st;
  if (::stat(path.host.c_str(), &st) != 0) return kDosFileNotFound;
  *attributes = S_ISDIR(st.st_mode) ? kAttrDirectory : kAttrArchive;
  if (!(st.st_mode & S_IWUSR)) *attributes |= kAttrReadOnly;
  return kDosOk;
}

int dos_setfileattr(const char* name, unsigned attributes) {
  DosPath path;
  if (!name) return kDosFileNotFound;
  if (int err = dos_resolve(name, DosLookup::kMustExist, &path)) return err;
  if (path.device != DosDevice::kNone || path.directory) return kDosAccessDenied;
  if (attributes & (kAttrDirectory | kAttrVolume)) return kDosAccessDenied;
  struct stat st;
  if (::stat(path.host.c_str(), &st) != 0) return kDosFileNotFound;
  mode_t mode = st.st_mode & 07777;
  if (attributes & kAttrReadOnly) {
    mode &= ~kWriteBits;
  } else if (!(mode & S_IWUSR)) {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode |= kWriteBits & ~mask;
    mode |= S_IWUSR;
  }
  if (dos_file_change() != FileChange::kGoes || ::chmod(path.host.c_str(), mode) != 0) return kDosAccessDenied;
  return kDosOk;
}

int dos_getdiskfree(int drive, DosDiskFree* out) {
  if (drive != kDriveNumberDefault && drive != kDriveNumberC) return kDosInvalidDrive;
  out->total_clusters = kTotalClusters;
  out->avail_clusters = kFreeClusters;
  out->sectors_per_cluster = kSectorsPerCluster;
  out->bytes_per_sector = kBytesPerSector;
  return kDosOk;
}

uint64_t dos_free_bytes() { return uint64_t(kFreeClusters) * kSectorsPerCluster * kBytesPerSector; }

void dos_pack_time(int64_t host_seconds, uint16_t* date, uint16_t* time) {
  std::time_t t = std::time_t(host_seconds);
  std::tm tm{};
  localtime_r(&t, &tm);
  int year = tm.tm_year + 1900;
  if (year < 1980) {
    *date = 1 << 5 | 1;  // 1980-01-01, 00:00:00
    *time = 0;
    return;
  }
  year = std::min(year, 2107);
  *date = uint16_t((year - 1980) << 9 | (tm.tm_mon + 1) << 5 | tm.tm_mday);
  *time = uint16_t(tm.tm_hour << 11 | tm.tm_min << 5 | tm.tm_sec / 2);
}

void directory_reset() {
  g_searches.clear();
  g_next_search = 1;
}

}  // namespace pc

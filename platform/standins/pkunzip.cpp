// A stand-in for the DOS archive tool PKUNZIP: unpacks members of a ZIP archive
// into the current folder, and nowhere else.
//
//   pkunzip [-o] ARCHIVE [PATTERN ...]
//
// ARCHIVE is a plain name in the current folder, found without regard to case
// (".ZIP" is tried when it has no extension), or a DOS path on drive C:
// ("C:\CAMP\CAMP.DTA", "\VALE.DTA", "SUB\X.DTA"), each part found without regard
// to case inside the drive's folder (NDV_DRIVE_C) or the current folder; a
// path through "." or "..", on another drive, or leading out of the drive's
// folder through a link is refused as a bad command line. PATTERNs choose members by DOS
// wildcards ("*.*", "*.CRD", or a plain name), without regard to case; none
// means every member. An existing file (in any case) is kept with a note unless
// "-o" is given, and then replaced. Extraction is flat: a member whose name has
// a folder part, a drive letter, a leading "\" or "/", or is "." or ".." is
// refused. So is a member the DOS layer could not open as that file: a device
// name (NUL, CON, AUX, PRN, COM1-COM4, LPT1-LPT3, also with an extension such
// as "con.txt"), a name with wildcards or other characters DOS refuses, a
// trailing dot or a leading blank or dot; long names such as "RELIGIOUS.SCR"
// are kept whole, as the drive keeps them. A member with the archive's own
// name is refused too. Each refused member is skipped with a line saying why.
// Each member is written to a temporary file first, so a damaged member never
// replaces a good file.
//
// Unpacking stops, before the member that would pass it, when the members'
// total size would exceed the free space of the folder's disk or
// kMaxUnpackedBytes (64 MiB), whichever is less: a small archive that would
// unpack to far more (a "zip bomb") fills nothing.
//
// An archive of more than 65,535 members, more than its directory can count
// without the 64-bit extension DOS tools never wrote, is refused as damaged.
//
// Exit codes: 0 done, 1 some members refused, 3 damaged archive or member,
// 9 archive not found, 10 bad command line, 11 no member matched, 50 stopped
// at the size limit or the disk's free space.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/dos/dos_names.h"
#include "platform/dos/dos_wildcard.h"

namespace {

enum ExitCode {
  kDone = 0,
  kRefused = 1,
  kDamaged = 3,
  kArchiveNotFound = 9,
  kBadCommandLine = 10,
  kNothingMatched = 11,
  kTooLarge = 50,
};

constexpr uint64_t kMaxUnpackedBytes = 64ull << 20;
constexpr zip_int64_t kMaxMembers = 65535;  // what a plain ZIP directory can count

struct Options {
  bool overwrite = false;
  std::string archive;
  std::vector<std::string> patterns;
};


bool has_folder_part(std::string_view name) { return name.find_first_of("/\\:") != std::string_view::npos; }

int usage(const char* why) {
  std::fprintf(stderr, "PKUNZIP: %s\nUsage: pkunzip [-o] ARCHIVE [PATTERN ...]\n", why);
  return kBadCommandLine;
}

// The entries of the current folder, read once: each member then finds its
// file (in any case) without reading the folder again, which an archive of
// many members would make slow.
class FolderIndex {
 public:
  FolderIndex() {
    DIR* d = ::opendir(".");
    if (!d) return;
    while (dirent* e = ::readdir(d)) add(e->d_name);
    ::closedir(d);
  }

  // A file this run has made.
  void add(const std::string& name) {
    exact_.insert(name);
    std::string& smallest = by_folded_[folded(name)];
    if (smallest.empty() || smallest > name) smallest = name;
  }

  // The entry named `name` in any case (the exact spelling first, else the
  // first of its spellings in byte order); "" when none.
  std::string find(std::string_view name) const {
    if (exact_.count(std::string(name))) return std::string(name);
    auto it = by_folded_.find(folded(name));
    return it == by_folded_.end() ? std::string() : it->second;
  }

 private:
  static std::string folded(std::string_view name) {
    std::string out(name);
    for (char& c : out) c = pc::dos_fold(c);
    return out;
  }
  std::unordered_set<std::string> exact_;
  std::unordered_map<std::string, std::string> by_folded_;
};

// Member names that could land outside this folder, or not as a plain file in it.
bool safe_member_name(std::string_view name) {
  if (name.empty() || name == "." || name == ".." || name[0] == '.' || has_folder_part(name)) return false;
  for (char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  return true;
}

// Why the DOS layer could not open the member as the file of its name, or
// nullptr when it can. `name` is the member's name as the host spells it.
const char* dos_refusal(std::string_view name, std::string_view archive) {
  std::string dos;
  if (!pc::dos_name_from_host(name, &dos) || name.back() == '.') return "a name DOS cannot open";
  if (pc::dos_is_device_name(dos)) return "a device name";
  if (pc::dos_names_equal(name, archive)) return "the archive's own name";
  return nullptr;
}

// Bytes that may still be unpacked: the limit, or the free space of this
// folder's disk when that is less.
uint64_t unpack_budget() {
  struct statvfs fs;
  if (::statvfs(".", &fs) != 0) return kMaxUnpackedBytes;
  return std::min<uint64_t>(kMaxUnpackedBytes, uint64_t(fs.f_bavail) * fs.f_frsize);
}

bool wanted(const Options& o, std::string_view name) {
  if (o.patterns.empty()) return true;
  for (const std::string& p : o.patterns)
    if (pc::dos_wildcard_match(p, name)) return true;
  return false;
}

// Copies member `index` into a new temporary file and puts it in place as
// `target`. False with `why` filled when the member cannot be read whole, or
// with *too_large set when it would unpack to more than `budget` bytes (what
// it does unpack is added to *used).
bool extract(zip_t* archive, zip_uint64_t index, const std::string& target, uint64_t budget, uint64_t* used,
             bool* too_large, std::string* why) {
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(archive, index, 0, &st) != 0) {
    *why = zip_strerror(archive);
    return false;
  }
  zip_file_t* member = zip_fopen_index(archive, index, 0);
  if (!member) {
    *why = zip_strerror(archive);
    return false;
  }
  char temp[] = ".pkunzip-XXXXXX";
  int fd = ::mkstemp(temp);
  if (fd < 0) {
    zip_fclose(member);
    *why = std::strerror(errno);
    return false;
  }
  bool ok = true;
  zip_uint64_t total = 0;
  char buffer[1 << 15];
  for (;;) {
    zip_int64_t n = zip_fread(member, buffer, sizeof buffer);
    if (n < 0) {
      *why = zip_file_strerror(member);
      ok = false;
      break;
    }
    if (n == 0) break;
    if (total + zip_uint64_t(n) > budget - *used) {  // more than its header said
      *too_large = true;
      *why = "it unpacks to more than the limit";
      ok = false;
      break;
    }
    for (zip_int64_t done = 0; done < n;) {
      ssize_t w = ::write(fd, buffer + done, size_t(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        *why = std::strerror(errno);
        ok = false;
        break;
      }
      done += w;
    }
    if (!ok) break;
    total += zip_uint64_t(n);
  }
  if (zip_fclose(member) != 0 && ok) {
    *why = "checksum or data error";
    ok = false;
  }
  if (ok && (st.valid & ZIP_STAT_SIZE) && total != st.size) {
    *why = "the member is shorter than its header says";
    ok = false;
  }
  if (ok) {
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    if (st.valid & ZIP_STAT_MTIME) {
      struct timespec times[2] = {{st.mtime, 0}, {st.mtime, 0}};
      ::futimens(fd, times);
    }
  }
  if (::close(fd) != 0 && ok) {
    *why = std::strerror(errno);
    ok = false;
  }
  if (ok && ::rename(temp, target.c_str()) != 0) {
    *why = std::strerror(errno);
    ok = false;
  }
  if (!ok) ::unlink(temp);
  else *used += total;
  return ok;
}

int parse(int argc, char** argv, Options* o) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg.size() > 1 && arg[0] == '-') {
      if (pc::dos_names_equal(arg, "-o")) o->overwrite = true;
      else return usage(("unknown option " + std::string(arg)).c_str());
    } else if (o->archive.empty()) {
      o->archive = arg;
    } else {
      o->patterns.emplace_back(arg);
    }
  }
  if (o->archive.empty()) return usage("no archive named");
  for (const std::string& p : o->patterns)
    if (has_folder_part(p)) return usage("members can only be extracted into the current folder");
  return kDone;
}

// The entry of `folder` named `name` in any case, "" when none.
std::string entry_in(const std::string& folder, std::string_view name) {
  DIR* d = ::opendir(folder.c_str());
  if (!d) return "";
  std::string found;
  while (dirent* e = ::readdir(d)) {
    std::string_view entry = e->d_name;
    if (entry.size() != name.size()) continue;
    bool same = true;
    for (size_t i = 0; i < entry.size() && same; ++i) same = pc::dos_fold(entry[i]) == pc::dos_fold(name[i]);
    if (same && (found.empty() || entry == name || (found != name && std::string(entry) < found))) found = entry;
  }
  ::closedir(d);
  return found;
}

std::string real_path(const std::string& path) {
  char* real = ::realpath(path.c_str(), nullptr);
  if (!real) return "";
  std::string out = real;
  std::free(real);
  return out;
}

// An archive named by a DOS path: its host file inside drive C:'s folder, ""
// when it is not there. *refused when the path may not be used.
std::string find_archive_by_path(std::string_view dos, bool* refused) {
  *refused = false;
  const char* drive_env = std::getenv("NDV_DRIVE_C");
  const std::string drive = drive_env && *drive_env ? drive_env : ".";
  if (dos.size() >= 2 && dos[1] == ':') {
    if (pc::dos_fold(dos[0]) != 'C') return *refused = true, "";
    dos.remove_prefix(2);
  }
  const bool absolute = !dos.empty() && (dos[0] == '\\' || dos[0] == '/');
  std::string at = absolute ? drive : ".";
  std::vector<std::string> parts;
  std::string part;
  for (char c : std::string(dos) + "\\") {
    if (c != '\\' && c != '/') {
      part += c;
      continue;
    }
    if (part == "." || part == "..") return *refused = true, "";
    if (!part.empty()) parts.push_back(part);
    part.clear();
  }
  if (parts.empty()) return *refused = true, "";
  for (const std::string& p : parts) {
    std::string entry = entry_in(at, p);
    if (entry.empty()) return "";
    at += "/" + entry;
  }
  const std::string root = real_path(drive), real = real_path(at);
  if (root.empty() || real.empty()) return "";
  if (real.compare(0, root.size(), root) != 0 || (real.size() > root.size() && real[root.size()] != '/'))
    return *refused = true, "";
  return at;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (int bad = parse(argc, argv, &o)) return bad;

  FolderIndex folder;
  std::string archive_file;
  if (has_folder_part(o.archive)) {
    bool refused = false;
    archive_file = find_archive_by_path(o.archive, &refused);
    if (refused) return usage("the archive must be a file on drive C:");
  } else {
    archive_file = folder.find(o.archive);
    if (archive_file.empty() && o.archive.find('.') == std::string::npos)
      archive_file = folder.find(o.archive + ".ZIP");
  }
  if (archive_file.empty()) {
    std::fprintf(stderr, "PKUNZIP: archive %s not found\n", o.archive.c_str());
    return kArchiveNotFound;
  }
  // A member of the archive's own name is refused when the archive lies here.
  const std::string archive_name = archive_file.substr(archive_file.find_last_of('/') + 1);
  int error = 0;
  zip_t* archive = zip_open(archive_file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (!archive) {
    zip_error_t e;
    zip_error_init_with_code(&e, error);
    std::fprintf(stderr, "PKUNZIP: %s is not a readable ZIP archive (%s)\n", archive_file.c_str(),
                 zip_error_strerror(&e));
    zip_error_fini(&e);
    return kDamaged;
  }
  zip_int64_t count = zip_get_num_entries(archive, 0);
  if (count > kMaxMembers) {
    std::fprintf(stderr, "PKUNZIP: %s has %lld members, more than an archive holds (%lld)\n",
                 archive_file.c_str(), static_cast<long long>(count), static_cast<long long>(kMaxMembers));
    zip_discard(archive);
    return kDamaged;
  }
  std::printf("PKUNZIP stand-in: extracting from %s\n", archive_file.c_str());

  bool matched = false, refused = false, damaged = false, too_large = false;
  const uint64_t budget = unpack_budget();
  uint64_t used = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* raw_name = zip_get_name(archive, zip_uint64_t(i), 0);
    if (!raw_name) {
      damaged = true;
      continue;
    }
    std::string name = raw_name;
    if (!wanted(o, name)) continue;
    matched = true;
    if (!safe_member_name(name)) {
      std::printf("  Refused: %s (it would not land as a file in this folder)\n", name.c_str());
      refused = true;
      continue;
    }
    if (const char* why = dos_refusal(name, archive_name)) {
      std::printf("  Refused: %s (%s)\n", name.c_str(), why);
      refused = true;
      continue;
    }
    std::string target = folder.find(name);
    if (target.empty()) {
      target = name;
    } else {
      struct stat st;
      if (::stat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        std::printf("  Refused: %s (a folder of that name is here)\n", name.c_str());
        refused = true;
        continue;
      }
      if (!o.overwrite) {
        std::printf("  Skipping: %s (it exists; -o overwrites)\n", target.c_str());
        continue;
      }
    }
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive, zip_uint64_t(i), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE) &&
        st.size > budget - used) {
      too_large = true;
    }
    std::string why;
    if (!too_large && extract(archive, zip_uint64_t(i), target, budget, &used, &too_large, &why)) {
      folder.add(target);
      std::printf("  Inflating: %s\n", target.c_str());
    } else if (too_large) {
      std::printf("  Stopped: %s would take the unpacked size past %llu bytes (64 MiB or the disk's free space);"
                  " the members from here on are not unpacked\n",
                  name.c_str(), static_cast<unsigned long long>(budget));
      break;
    } else {
      std::fprintf(stderr, "PKUNZIP: %s in %s is damaged (%s)\n", name.c_str(), archive_file.c_str(), why.c_str());
      damaged = true;
    }
  }
  zip_discard(archive);
  if (too_large) return kTooLarge;
  if (damaged) return kDamaged;
  if (!matched) {
    std::printf("PKUNZIP: no member of %s matches\n", archive_file.c_str());
    return kNothingMatched;
  }
  return refused ? kRefused : kDone;
}

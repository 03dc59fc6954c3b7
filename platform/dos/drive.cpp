// Drive C: and the current directory: DOS names to host paths, kept inside the
// drive's folder.
#include "platform/dos/dos_internal.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/cp437.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/folder_names.h"

namespace pc {
namespace {

std::string g_root;                // canonical host folder of C:
std::vector<std::string> g_cwd;    // host spelling of each folder below the root
FolderNames g_names;               // the folders' names, for searches without regard to case
uint64_t g_search_reads = 0;       // folders read whole by searches with wildcards

bool is_separator(char c) { return c == '\\' || c == '/'; }

bool is_dot_entry(std::string_view part) { return part == "." || part == ".."; }

// DOS drops one trailing dot: "FOO." is "FOO".
std::string_view without_trailing_dot(std::string_view part) {
  if (part.size() > 1 && part.back() == '.' && !is_dot_entry(part)) part.remove_suffix(1);
  return part;
}

// The host spelling of a DOS component: code page 437 bytes above 7Fh as UTF-8.
std::string host_spelling(std::string_view dos_part) {
  std::string out;
  for (char c : dos_part) {
    unsigned char ch = static_cast<unsigned char>(c);
    if (ch < 0x80) out += c;
    else out += cp437_to_utf8(ch);
  }
  return out;
}

DosDevice device_named(std::string_view part) {
  if (!dos_is_device_name(part)) return DosDevice::kNone;
  std::string_view base = part.substr(0, part.find('.'));
  return dos_names_equal(base, "CON") ? DosDevice::kCon : DosDevice::kNul;
}

std::string host_dir(const std::vector<std::string>& parts) {
  std::string path = g_root;
  for (const std::string& p : parts) {
    if (path.empty() || path.back() != '/') path += '/';
    path += p;
  }
  return path;
}

std::string join_host(const std::string& dir, const std::string& entry) {
  return dir.back() == '/' ? dir + entry : dir + "/" + entry;
}

// The host entry of `dir` that `dos_part` names, ignoring case; "" when none.
std::string find_entry(const std::string& dir, std::string_view dos_part) {
  std::string exact = host_spelling(dos_part);
  struct stat st;
  if (::lstat(join_host(dir, exact).c_str(), &st) == 0) return exact;
  return g_names.find(dir, dos_part);
}

bool is_symlink(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// A name cut into its components, drive letter checked.
struct Parsed {
  bool absolute = false;
  bool trailing_separator = false;
  std::vector<std::string_view> parts;
};

int parse(std::string_view name, Parsed* p) {
  if (name.empty() || name.size() > kDosMaxPath) return kDosFileNotFound;
  if (name.size() >= 2 && name[1] == ':') {
    if (dos_fold(name[0]) != 'C') return kDosPathNotFound;
    name.remove_prefix(2);
  }
  p->absolute = !name.empty() && is_separator(name[0]);
  p->trailing_separator = !name.empty() && is_separator(name.back());
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = start;
    while (end < name.size() && !is_separator(name[end])) ++end;
    if (end > start) p->parts.push_back(name.substr(start, end - start));
    start = end + 1;
  }
  return kDosOk;
}

// Follows folder components from `parts` (host spellings), each of which must be
// an existing folder inside the drive.
int walk_folders(std::vector<std::string>& parts, const std::vector<std::string_view>& names,
                 size_t count) {
  for (size_t i = 0; i < count; ++i) {
    std::string_view name = names[i];
    if (name == ".") continue;
    if (name == "..") {
      if (parts.empty()) return kDosPathNotFound;
      parts.pop_back();
      continue;
    }
    name = without_trailing_dot(name);
    if (!dos_component_valid(name)) return kDosPathNotFound;
    std::string dir = host_dir(parts);
    std::string entry = find_entry(dir, name);
    if (entry.empty()) return kDosPathNotFound;
    std::string full = join_host(dir, entry);
    struct stat st;
    if (::stat(full.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return kDosPathNotFound;
    if (is_symlink(full) && !dos_host_inside_drive(full)) return kDosPathNotFound;
    parts.push_back(entry);
  }
  return kDosOk;
}

// dos_resolve with the host folder components of the result's directory.
int resolve(std::string_view name, DosLookup lookup, DosPath* out, std::vector<std::string>* folder) {
  *out = DosPath{};
  Parsed p;
  if (int err = parse(name, &p)) return err;
  std::vector<std::string> parts = p.absolute ? std::vector<std::string>{} : g_cwd;
  bool last_is_entry = !p.trailing_separator && !p.parts.empty() && !is_dot_entry(p.parts.back());
  size_t folders = p.parts.size() - (last_is_entry ? 1 : 0);
  if (int err = walk_folders(parts, p.parts, folders)) return err;
  if (folder) *folder = parts;
  std::string dir = host_dir(parts);
  if (!last_is_entry) {
    out->host = dir;
    out->exists = out->directory = true;
    return kDosOk;
  }
  std::string_view last = p.parts.back();
  if (DosDevice device = device_named(last); device != DosDevice::kNone) {
    out->device = device;
    out->exists = true;
    return kDosOk;
  }
  last = without_trailing_dot(last);
  if (!dos_component_valid(last)) return kDosFileNotFound;
  std::string entry = find_entry(dir, last);
  if (entry.empty()) {
    if (lookup == DosLookup::kMustExist) return kDosFileNotFound;
    out->host = join_host(dir, host_spelling(last));
    return kDosOk;
  }
  out->host = join_host(dir, entry);
  // A link that points outside the drive, or nowhere, is as good as missing;
  // creating through a dangling link would write wherever it points.
  if (is_symlink(out->host) && !dos_host_inside_drive(out->host)) return kDosFileNotFound;
  struct stat st;
  if (::stat(out->host.c_str(), &st) != 0) return kDosFileNotFound;
  out->exists = true;
  out->directory = S_ISDIR(st.st_mode);
  return kDosOk;
}

}  // namespace

int dos_resolve(std::string_view name, DosLookup lookup, DosPath* out) {
  return resolve(name, lookup, out, nullptr);
}

int dos_resolve_pattern(std::string_view name, DosPath* directory, std::string* pattern) {
  *directory = DosPath{};
  pattern->clear();
  Parsed p;
  if (int err = parse(name, &p)) return err == kDosFileNotFound ? kDosPathNotFound : err;
  std::vector<std::string> parts = p.absolute ? std::vector<std::string>{} : g_cwd;
  bool last_is_pattern = !p.trailing_separator && !p.parts.empty() && !is_dot_entry(p.parts.back());
  size_t folders = p.parts.size() - (last_is_pattern ? 1 : 0);
  if (int err = walk_folders(parts, p.parts, folders)) return err;
  directory->host = host_dir(parts);
  directory->exists = directory->directory = true;
  if (last_is_pattern) *pattern = std::string(p.parts.back());  // "*." means "no extension"
  return kDosOk;
}

int dos_fullpath(std::string_view name, std::string* full) {
  Parsed p;
  if (int err = parse(name, &p)) return err;
  std::vector<std::string> parts;
  if (!p.absolute) {
    for (const std::string& host : g_cwd) {
      std::string dos;
      parts.push_back(dos_name_from_host(host, &dos) ? dos : host);
    }
  }
  for (std::string_view part : p.parts) {
    if (part == ".") continue;
    if (part == "..") {
      if (parts.empty()) return kDosPathNotFound;
      parts.pop_back();
      continue;
    }
    parts.emplace_back(without_trailing_dot(part));
  }
  *full = "C:\\";
  for (size_t i = 0; i < parts.size(); ++i) *full += (i ? "\\" : "") + parts[i];
  return kDosOk;
}

int dos_chdir(const char* name) {
  DosPath path;
  std::vector<std::string> folder;
  if (!name || resolve(name, DosLookup::kMustExist, &path, &folder) != kDosOk) return kDosPathNotFound;
  if (path.device != DosDevice::kNone || !path.directory) return kDosPathNotFound;
  // The resolved entry is a folder: it is either `folder` itself (a path ending
  // in "\", "." or "..") or the last component inside it.
  if (host_dir(folder) != path.host) folder.push_back(path.host.substr(path.host.rfind('/') + 1));
  g_cwd = folder;
  return kDosOk;
}

std::string dos_current_dir() {
  std::string out = "C:\\";
  for (size_t i = 0; i < g_cwd.size(); ++i) {
    std::string dos;
    out += (i ? "\\" : "") + (dos_name_from_host(g_cwd[i], &dos) ? dos : g_cwd[i]);
  }
  return out;
}

char* dos_getcwd(char* buffer, size_t size) {
  std::string cwd = dos_current_dir();
  if (!buffer || cwd.size() + 1 > size) {
    dos_set_last_error(kDosInsufficientMemory);
    return nullptr;
  }
  std::memcpy(buffer, cwd.c_str(), cwd.size() + 1);
  return buffer;
}

int dos_current_drive() { return kDosDriveC; }

const std::string& dos_drive_root() { return g_root; }
uint64_t dos_folder_reads() { return g_names.folder_reads() + g_search_reads; }
void dos_count_search_read() { ++g_search_reads; }
std::vector<std::string> dos_host_entries(const std::string& host_dir, std::string_view dos_name) {
  return g_names.find_all(host_dir, dos_name);
}
std::string dos_current_host_dir() { return host_dir(g_cwd); }

bool dos_host_inside_drive(const std::string& host_path) {
  char resolved[PATH_MAX];
  if (!::realpath(host_path.c_str(), resolved)) return false;
  std::string_view r = resolved;
  if (r == g_root) return true;
  std::string prefix = g_root.back() == '/' ? g_root : g_root + "/";
  return r.substr(0, prefix.size()) == prefix;
}

bool dos_host_holds_current_dir(const std::string& host_path) {
  std::string cwd = host_dir(g_cwd);
  return cwd == host_path || cwd.rfind(host_path + "/", 0) == 0;
}

void drive_reset(const std::string& drive_c) {
  std::error_code ec;
  std::filesystem::path root =
      drive_c.empty() ? std::filesystem::current_path(ec) : std::filesystem::path(drive_c);
  std::filesystem::path canonical = std::filesystem::canonical(root, ec);
  g_root = ec ? std::filesystem::absolute(root, ec).lexically_normal().string() : canonical.string();
  if (g_root.size() > 1 && g_root.back() == '/') g_root.pop_back();
  g_cwd.clear();
  g_names.clear();
  // Started inside a folder of the drive (an outside program that its parent
  // started from a subfolder), the program starts in that folder, as a DOS
  // child inherits its parent's current folder; anywhere else, in C:\.
  std::filesystem::path here = std::filesystem::canonical(std::filesystem::current_path(ec), ec);
  if (ec) return;
  std::string inside = here.string();
  if (inside.size() <= g_root.size() + 1 || inside.compare(0, g_root.size() + 1, g_root + "/") != 0) return;
  std::vector<std::string> parts;
  for (const auto& part : std::filesystem::path(inside.substr(g_root.size() + 1))) {
    std::string dos_part;
    if (!dos_name_from_host(part.string(), &dos_part)) return;
    parts.push_back(part.string());
  }
  g_cwd = std::move(parts);
}

}  // namespace pc

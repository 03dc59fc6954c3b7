// Drive C: of the virtual PC and its current directory: the one place where DOS
// names become host paths, and the guard that keeps every path inside the drive.
//
// What a DOS name may be here:
// - "\" and "/" both separate components; an optional drive letter leads ("C:",
//   any case). The machine has no other drive: "A:" or "D:" is refused like a
//   missing path.
// - A component may be longer than 8.3. DOS would cut "RELIGIOUS.SCR" down to
//   "RELIGIOU.SCR"; here the name is kept as written, because the games use a few
//   such names and the data tools write the files under the names the games use.
//   A component has at most kDosMaxComponent bytes, a whole name kDosMaxPath.
// - Refused as invalid (not found): control characters, any of " * : < > ? |,
//   and a leading dot or blank (so the host's hidden files stay out of sight).
//   A single trailing dot is dropped, as DOS does ("FOO." is "FOO").
// - Existing entries are found without regard to the case of ASCII letters, one
//   component at a time; when two host entries differ only in case, the first in
//   byte order wins. A new entry takes the spelling the program gives. Bytes
//   80h-FFh are code page 437 and are UTF-8 on the host.
// - A path never leaves the folder: ".." above C:\, a host absolute path (read as
//   a path on drive C:, so "/etc/passwd" is C:\etc\passwd), and a symbolic link
//   pointing outside the folder (or nowhere) all end as "not found".
// - NUL and CON, with any extension and in any folder, are the devices; AUX,
//   PRN, COM1-COM4 and LPT1-LPT3 behave as NUL.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/dos/dos_names.h"

namespace pc {

constexpr size_t kDosMaxPath = 260;
constexpr int kDosDriveC = 2;  // drive numbers: 0 = A, 2 = C (get/select drive)

enum class DosDevice { kNone, kNul, kCon };

// A DOS name resolved on the host.
struct DosPath {
  std::string host;  // absolute host path (for a device: empty)
  bool exists = false;
  bool directory = false;
  DosDevice device = DosDevice::kNone;
};

enum class DosLookup {
  kMustExist,  // the entry must be there (open, delete, chdir)
  kMayBeNew,   // the directory must be there, the entry may not (create, mkdir, rename target)
};

// Resolves a DOS name. Returns kDosOk, or kDosPathNotFound when a directory on
// the way is missing or not allowed, kDosFileNotFound when the last component
// is missing or invalid.
int dos_resolve(std::string_view name, DosLookup lookup, DosPath* out);

// For directory searches: resolves all but the last component as a directory
// and hands back the last one as it is written (it may hold "*" and "?"). A
// name ending in "\" gives an empty pattern.
int dos_resolve_pattern(std::string_view name, DosPath* directory, std::string* pattern);

// The full DOS name ("C:\GAMES\NDV.CNF"), worked out from the current directory
// without looking at the host. kDosPathNotFound when it would leave the drive.
int dos_fullpath(std::string_view name, std::string* full);

// Current directory. dos_chdir returns kDosOk or kDosPathNotFound.
int dos_chdir(const char* name);
// "C:\" or "C:\GAMES\NDV", in the host's spelling of each folder.
std::string dos_current_dir();
// The C run-time's getcwd: nullptr when the buffer is too small.
char* dos_getcwd(char* buffer, size_t size);
// Current drive number (always C: = 2) and drive letter checks.
int dos_current_drive();
bool dos_drive_exists(int drive_number);

// Host folder of drive C: and of the current directory.
const std::string& dos_drive_root();
std::string dos_current_host_dir();
// True when the host path (after following links) is the drive's folder or inside it.
bool dos_host_inside_drive(const std::string& host_path);
// Whether a DOS path names the current directory or a folder above it.
bool dos_host_holds_current_dir(const std::string& host_path);

// Called by install_dos: drive C: is `drive_c` (empty: the host's current
// folder), and the program starts in C:\.
void drive_reset(const std::string& drive_c);

}  // namespace pc

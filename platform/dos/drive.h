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


namespace pc {

constexpr size_t kDosMaxPath = 260;
constexpr int kDosDriveC = 2;  // drive numbers: 0 = A, 2 = C (get/select drive)

// The full DOS name ("C:\GAMES\NDV.CNF"), worked out from the current directory
// without looking at the host. kDosPathNotFound when it would leave the drive.
int dos_fullpath(std::string_view name, std::string* full);

// Current directory. dos_chdir returns kDosOk or kDosPathNotFound.
int dos_chdir(const char* name);
// The C run-time's getcwd: nullptr when the buffer is too small.
char* dos_getcwd(char* buffer, size_t size);
// Current drive number (always C: = 2).
int dos_current_drive();

}  // namespace pc

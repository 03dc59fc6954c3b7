// The machine's side of DOS: drive C: on the host, the raw handle calls of
// int 21h, handle 0's line input, and the start and end of each part.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/dos_console.h"
#include "platform/dos/dos_names.h"

namespace pc {

constexpr char kCtrlZ = 0x1A;  // the end of a text file

void dos_set_last_error(int code);

// Drive C: on the host (the rules of DOS names are in drive.h).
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

// "C:\" or "C:\GAMES\NDV", in the host's spelling of each folder.
std::string dos_current_dir();

// Host folder of drive C: and of the current directory.
const std::string& dos_drive_root();
// How often the drive has read a folder whole to find a name in it (the
// folders' name tables are made so, and searches with wildcards read one),
// for tests and benchmarks.
uint64_t dos_folder_reads();
// A search has read a folder whole.
void dos_count_search_read();
// The entries of host folder `host_dir` that the DOS name names without
// regard to case, in their host spellings and byte order, from the drive's
// table of the folder's names.
std::vector<std::string> dos_host_entries(const std::string& host_dir, std::string_view dos_name);
std::string dos_current_host_dir();
// True when the host path (after following links) is the drive's folder or inside it.
bool dos_host_inside_drive(const std::string& host_path);
// Whether a DOS path names the current directory or a folder above it.
bool dos_host_holds_current_dir(const std::string& host_path);

// Whether dos_commit and dos_commit_folder wait for the host's disk: in a
// window or a terminal they do; headless, where scripts and tests run, each is
// still a step of the fault plan but leaves the host's disk to its own pace.
void set_disk_flushes(bool wait_for_the_disk);
bool disk_flushes();

// Called by install_dos: drive C: is `drive_c` (empty: the host's current
// folder), and the program starts in C:\.
void drive_reset(const std::string& drive_c);

// Directories. Free bytes of drive C: as the fields above give them.
uint64_t dos_free_bytes();

// DOS packed date and time of a host time stamp (local time, 1980 at the earliest).
void dos_pack_time(int64_t host_seconds, uint16_t* date, uint16_t* time);

// Called by install_dos / remove_dos: forgets every search.
void directory_reset();

// The environment, called by install_dos.
struct Config;
void environment_reset(const Config& config);

// Outside programs, called by install_dos.
void exec_reset();

// The DOS calls themselves (int 21h AH=3Fh/40h): no text translation. Writing
// zero bytes cuts the file at the current position, as DOS does.
int dos_read_raw(int handle, void* buffer, unsigned count);
int dos_write_raw(int handle, const void* buffer, unsigned count);
// int 21h AX=4400h: device information word, or -1.
int dos_device_info(int handle);
bool dos_handle_is_device(int handle);

// What becomes of a file-changing call under the test plan of
// file_faults_internal.h: asked once by each such call, just before the disk
// would change.
enum class FileChange {
  kGoes,    // the call changes the disk
  kFails,   // it changes nothing and fails as on a full disk
  kCutOff,  // the machine is switched off during it: a write puts half its
            // bytes on the disk, any other call changes nothing
};
FileChange dos_file_change();
// Called by a rename or a removal just before it asks dos_file_change: the
// name it gives, for file_names_changed().
void dos_name_the_next_change(const char* name, bool removal);
// Called by files_reset: no plan, nothing counted.
void file_faults_reset();

// Called by install_dos / remove_dos.
void files_reset();
void files_close_everything();

// Called by install_dos / remove_dos: remove flushes and closes everything.
void streams_reset();
void streams_close_everything();

}  // namespace pc

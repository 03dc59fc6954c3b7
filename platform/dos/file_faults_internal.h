// For tests: a disk that fails at a chosen moment. The file-changing calls of
// drive C: are counted from the moment a plan is set, and the one numbered
// `at` (0 the first) fails as on a full disk, or is where the machine is
// switched off.
//
// The file-changing calls are those that would change the disk: an open that
// creates or truncates a file (dos_creat, dos_fopen "w" ...), a write of one
// byte or more to a file (dos_write, the stream's flush, int 21h AH=40h; a
// write of zero bytes that cuts the file), dos_chsize, dos_unlink,
// dos_rename, dos_mkdir, dos_rmdir, dos_setfileattr, and the flushes to the
// disk itself (dos_commit, dos_commit_folder). A call counts only
// once its names were found and it is allowed, just before the disk would
// change: an unlink of a missing file is no step, nor is a write to CON or NUL.
// Reads, searches and closes are never counted.
//
// A failing call changes nothing: a write gives back 0 bytes written (a
// short write, as DOS's on a full disk), every other call fails with
// kDosAccessDenied. Only that call fails; the calls after it go through.
//
// Switched off: that call and every later file-changing call change nothing
// and fail the same way, so the disk stays as it was at that moment; a write
// cut off puts the first half of its bytes on the disk and gives back their
// count. Reads go on, so a test sees what the next start would find.
#pragma once

#include <string>
#include <vector>

namespace pc {

enum class FileFault {
  kFullDisk,     // the call numbered `at` fails
  kSwitchedOff,  // the call numbered `at` and every later one do nothing
};

struct FileFaultPlan {
  long at = -1;  // -1: no call fails, the calls are only counted
  FileFault fault = FileFault::kFullDisk;
  // Switched off, the program ends (exit code kSwitchedOffExit) at the first
  // file-changing call after the one cut off, as a machine switched off runs
  // nothing more: for a test that looks only at the disk it leaves.
  bool program_ends = false;
};
inline constexpr int kSwitchedOffExit = 9;

// Sets the plan and starts counting from 0.
void set_file_fault_plan(const FileFaultPlan& plan);
// No fault from now on (also at every boot); the count stays readable.
void clear_file_fault_plan();
// The file-changing calls since the plan was set, the failing ones included.
long file_changes_counted();
// Whether the planned fault has struck.
bool file_fault_struck();

// A rename or a removal among the counted calls: its number, and the name
// it was given as the program wrote it (a rename's new name).
struct NamedFileChange {
  long at = 0;
  std::string name;
  bool removal = false;
};
// The renames and removals from the moment the plan was set until it was
// cleared, in order: one run shows a test where each set of files is
// committed (its mark put in place) and finished (the mark removed).
const std::vector<NamedFileChange>& file_names_changed();

}  // namespace pc

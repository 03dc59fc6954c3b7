// Files written whole or not at all, alone or as a set, so that a kill, a full
// disk or a power cut at any moment leaves every file whole old or whole new.
//
// A file is written under its work name beside it ("$" for the last character
// of its extension), put on the disk itself (dos_commit) and only then takes
// its name. A set of files has a mark beside it: first the plan, the mark's
// work name listing the files, then the work files, each put on the disk; then
// each work file's length and checksum go into the plan, and the plan takes
// the mark's name. From that moment the work files are the new state: they
// take their names, the files the set removes go, and the mark goes last.
//
// The settling at start finishes a marked set and throws away one never
// marked. A work file it puts in place must be the one the mark measured:
// one cut or changed since (what a power cut can leave) goes, the old file is
// kept, and the settling says which. A mark of the older form (names only)
// still settles, as it did.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pc {

// The work name beside a file: "A\B.NVS" -> "A\B.NV$"; ".$" is added to a
// name without an extension.
std::string work_file_name(const std::string& path);
// The name an old file keeps while a new one alone takes its place ("~" in
// place of "$").
std::string aside_file_name(const std::string& path);

// The path with its file's name as the folder holds it, when the file is
// there ("Aino.nvs" for "AINO.NVS"): a file replaced alone keeps the name it
// had, letter for letter; a set takes its files' names as given.
std::string as_in_folder(const std::string& path);

// Writes `count` bytes as a new file `path`; false unless all went.
bool write_new_file(const std::string& path, const void* bytes, size_t count);
// What writes a file's whole content as the file named `to`; false when it
// could not.
using FileWriter = std::function<bool(const std::string& to)>;

// One file alone: `write` makes its work file, which is put on the disk and
// takes the place of `path` (the old file kept aside under its "~" name until
// then). False, the old file as it was and the work file gone, when a step
// failed.
bool replace_file_whole(const std::string& path, const FileWriter& write);
// The second half of that for a work file written already: false when it could
// not take the place of `path`, and the old file is then back.
bool put_work_file_in_place(const std::string& work, const std::string& path);
// A replacement cut off between taking the old file aside and putting the new
// one in place: the old file gets its name back.
void recover_aside_file(const std::string& path);

// A file of a set: what writes it, or nothing when the set removes it.
struct SetFile {
  std::string path;
  FileWriter write;
};
enum class SetWritten {
  kSaved,       // every file is the new one
  kUnsettled,   // an earlier set could not be finished: nothing was written
  kNotWritten,  // a file could not be written: every file is the old one
  kNotReplaced, // the set is marked, but a file could not take its place: the
                // next settling finishes it
};
// Writes `files` as one set under `mark`; a set an earlier write left there
// is settled first by the caller (else nothing is written: kUnsettled).
SetWritten write_file_set(const std::string& mark, const std::vector<SetFile>& files);

// A set whose work files are written in their own time: the plan names them
// before the first is begun (false when it cannot be written: nothing else
// was), and the commit marks and places those that were written.
bool plan_file_set(const std::string& mark, const std::vector<std::string>& paths);
SetWritten commit_planned_set(const std::string& mark, const std::vector<std::string>& paths);

// Which files a mark may name: a damaged mark reaches no other file.
using SetNameCheck = std::function<bool(const std::string& path)>;
struct SetSettled {
  bool finished = true;                // false: a file could not take its place, the mark stays
  std::vector<std::string> kept_old;   // work files cut or damaged: their old files kept
  bool older_mark = false;             // a mark of the older form was finished
  std::vector<std::string> older_names;  // the files it named
};
// Settles what a stopped program left under `mark`: a marked set is finished,
// a planned one thrown away. Without a mark the work files of `known` go too,
// and those of them taken aside by a replacement get their names back.
SetSettled settle_file_set(const std::string& mark, const SetNameCheck& may_name,
                           const std::vector<std::string>& known = {});
// Removes the work files that `pattern` ("AINO\*.MA$") finds, left by writes
// that never finished; how many went.
int remove_work_files(const std::string& pattern);

}  // namespace pc

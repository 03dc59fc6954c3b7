// Files written whole or not at all, alone or as a set, so that a kill, a full
// disk or a power cut at any moment leaves every file whole old or whole new.
//
// A file is written under its work name beside it ("$" for the last character
// of its extension), put on the disk itself (dos_commit) and only then takes
// its name. In a set each file has a work name of its own: where an earlier
// file of the set has that one already ("A.INF" and "A.IN2" both give
// "A.IN$"), "$" takes the place of the extension's next character from the
// end instead ("A.I$2"). The plan's names, in their order, give every file its
// work name again at the settling, so the mark's form is as it was. A set in
// which a work name would be a file of the set, or its mark, is refused:
// nothing of it is written.
//
// A set of files has a mark beside it: first the plan, the mark's
// work name listing the files, then the work files, each put on the disk; then
// each work file's length and checksum go into the plan, and the plan takes
// the mark's name. From that moment the work files are the new state: they
// take their names, the files the set removes go, and the mark goes last.
//
// The settling at start finishes a marked set and throws away one never
// marked. Before the first file goes in place it measures every file of the
// set: only a set whose every work file (or, after a settling stopped half
// way, the file already in place) is as the mark measured goes forward. One
// file cut, changed or missing (what a power cut can leave), or a mark that
// is not exactly of the form a commit writes, keeps the whole old set: every
// work file it names goes, every old file stays, and the settling says so.
// A mark of an older form, names without measures, is such a mark: its files
// cannot be measured, so nothing of it is put in place.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pc {

// The work name beside a file: "A\B.NVS" -> "A\B.NV$"; ".$" is added to a
// name without an extension.
std::string work_file_name(const std::string& path);
// The work name of each file of a set under `mark`, in the order of `paths`
// (as the plan names them): its work_file_name, unless a file before it has
// that one already. Nothing when the set is refused.
std::optional<std::vector<std::string>> set_work_file_names(const std::string& mark,
                                                           const std::vector<std::string>& paths);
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
// Writes `files` as one set under `mark`, each file's writer given its work
// name in the set; a set an earlier write left there is settled first by the
// caller (else nothing is written: kUnsettled). A refused set is kNotWritten.
SetWritten write_file_set(const std::string& mark, const std::vector<SetFile>& files);

// A set whose work files are written in their own time, each under its name
// of set_work_file_names: the plan names them before the first is begun
// (false when it cannot be written, or the set is refused: nothing else was),
// and the commit marks and places those that were written.
bool plan_file_set(const std::string& mark, const std::vector<std::string>& paths);
SetWritten commit_planned_set(const std::string& mark, const std::vector<std::string>& paths);

// Which files a mark may name: a damaged mark reaches no other file.
using SetNameCheck = std::function<bool(const std::string& path)>;
struct SetSettled {
  bool finished = true;  // false: a file could not take its place or go, the mark stays
  // What kept a marked set from going forward: its files not as measured, or
  // the mark itself when it is damaged. Empty when the set went forward or
  // there was no mark.
  std::vector<std::string> damaged;
  // The files of the set kept, then, as they were before it (all of them).
  std::vector<std::string> kept_old;
  // Whether a marked set was kept from going forward: the player's last save
  // did not become his game.
  bool old_set_kept() const { return !damaged.empty(); }
};
// Settles what a stopped program left under `mark`: a marked set is finished
// when it is whole, else the old set is kept; a planned one is thrown away.
// Without a mark the work files of `known` go too, and those of them taken
// aside by a replacement get their names back. Only work files the mark, the
// plan or `known` names are removed.
SetSettled settle_file_set(const std::string& mark, const SetNameCheck& may_name,
                           const std::vector<std::string>& known = {});

}  // namespace pc

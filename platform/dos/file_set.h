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
// each work file's length and checksum go into the plan, with a check of the
// whole mark as its last line, and the plan takes the mark's name. From that
// moment the work files are the new state. To put them in place the mark
// first takes its going name ("~" for its last character, "SAVE.MR~"), on
// the disk before any file of the set changes; then the work files take
// their names, the files the set removes go, and the mark goes last.
//
// The settling at start finishes a marked set and throws away one never
// marked. A mark under its own name: every file of the set is measured, and
// only a set whose every work file is as the mark measured goes in. One file
// cut, changed or missing (what a power cut can leave), or a mark that fails
// its check or asks what its set may not do, keeps the whole old set: every
// work file goes, every old file stays, and the settling says so. A mark
// under its going name: a settling had begun, the old set is no more, and
// the set goes forward with every file it can have (each work file as
// measured, or a file already in place as measured), naming each one it
// cannot and why; such a file stays as the settling found it (as it was
// before the set, where its work file was damaged), or is lost where it was
// removed already. A damaged mark removes nothing: each file its lines would
// remove, or ask to remove where its set may not, stays as found, named; and a
// file a mark would write where its set may not stays as found, named, whether
// the set goes forward or the old set is kept. A plan beside a mark is thrown away with the
// settling. Then every work file of the folder that the work-name rule ties
// to a file of the game's sets goes (clear_work_files), whatever the mark
// held.
//
// What only earlier builds wrote is listed at the end of this header and read
// in one place, at the end of file_set.cpp, each form by the exact lines that
// build wrote.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pc {

// The CRC-32 by which a mark measures its files and checks itself, for a
// small file of a program's that carries a check of its own.
uint32_t checksum_of(const void* bytes, size_t count);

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
// Whether a set is marked under `mark`, under its own name or its going name:
// its settling is due.
bool set_marked(const std::string& mark);
// Whether a set marked under `mark` (its own name or its going name), a mark
// exactly of its form with its check right, writes the file `path`: the set
// is the game's, and that file one of it.
bool marked_set_holds(const std::string& mark, const std::string& path);
// Writes `files` as one set under `mark`, each file's writer given its work
// name in the set; a set an earlier write left there is settled first by the
// caller (else nothing is written: kUnsettled). A refused set is kNotWritten.
SetWritten write_file_set(const std::string& mark, const std::vector<SetFile>& files);

// A set whose work files are written in their own time, each under its name
// of set_work_file_names: the plan names them before the first is begun
// (false when it cannot be written, or the set is refused: nothing else was),
// and the commit marks and places those that were written (kUnsettled, the
// plan and its work files thrown away, when a set an earlier write left is
// marked still).
bool plan_file_set(const std::string& mark, const std::vector<std::string>& paths);
SetWritten commit_planned_set(const std::string& mark, const std::vector<std::string>& paths);

// A file by its path: whether it is one of a kind.
using SetNameCheck = std::function<bool(const std::string& path)>;
// The files a set's mark may name: those the set writes or removes, and of
// them those it may remove. A mark that names another file, or asks to
// remove one it may not, is damaged and reaches no other file.
struct SetNames {
  SetNameCheck names;
  SetNameCheck removes;  // none when empty
};

// Why a file of a set that went forward could not be had.
enum class LostWhy {
  kCut,        // its work file shorter than the mark measured
  kChanged,    // its work file of another length or other bytes
  kMissing,    // no work file, and the file is not the one measured
  kUnchecked,  // the mark was damaged, so its work file could not be checked
};
struct LostFile {
  std::string path;
  LostWhy why = LostWhy::kMissing;
  // It stays as the settling found it: for a work file found damaged or
  // missing, the file as it was before the set. Else it is gone.
  bool left = false;
};
// "NOTEBOOK.NDV: its new copy was cut short; the one before is kept." (the
// file's name without its folder; where the mark was damaged, what is left
// of the file is as found, old or new). At most 72 characters.
std::string lost_file_line(const LostFile& lost);

struct SetSettled {
  bool finished = true;  // false: a file could not take its place or go, the mark stays
  enum class Outcome {
    kNothing,   // no mark: a plan, if any, was thrown away
    kNew,       // the marked set is in place, whole
    kOldKept,   // the whole old set was kept
    kNewWithout,  // the set went forward without the files in `lost`
  } outcome = Outcome::kNothing;
  // What kept the set from going in whole: its files not as measured, or the
  // mark itself when it is damaged.
  std::vector<std::string> damaged;
  // kOldKept: the files of the set, kept as they were before it.
  std::vector<std::string> kept_old;
  // kNewWithout: the files of the set that could not be had.
  std::vector<LostFile> lost;
  // kOldKept: the files there that the mark would have written or removed
  // where its set may not; each stays as found. (Where the set goes forward
  // they are among `lost`.)
  std::vector<std::string> refused;
  // A mark, under its own name or its going name, or a plan was there.
  bool found = false;
  // Whether a marked set did not become the game: the player's last save,
  // say, is not his game, and the game before it is, whole.
  bool old_set_kept() const { return outcome == Outcome::kOldKept; }
};
// Settles what a stopped program left under `mark`: a marked set is finished
// when it is whole, else the old set is kept while it is there; a planned one
// is thrown away. The work files of `known` go too, and those of them taken
// aside by a replacement get their names back. Only work files the mark, the
// plan or `known` names are removed here.
SetSettled settle_file_set(const std::string& mark, const SetNames& names,
                           const std::vector<std::string>& known = {});

// Removes every file of `folder` that the work-name rule ties to a file
// `of_a_set` answers for (a work name it may have in a set: "A.DA$" of
// "A.DAT", "A.I$2" of "A.IN2", "TASKDATA.$" of "TASKDATA"); no other file. A
// program calls it once every mark of the folder is settled, never while a
// set is being written. False when a file could not go.
bool clear_work_files(const std::string& folder, const SetNameCheck& of_a_set);

// What only earlier builds wrote, each form known by the exact lines or
// names that build wrote, never by what is merely missing:
//  - a mark without its own check, as the build before this one wrote it: the
//    same lines with no word for the file replaced and a last line "END"
//    alone. settle_file_set reads it under that form's rules, exactly, every
//    removal one its set may make; that build put its set in place under the
//    mark's own name, so such a mark beside a file of it already in place
//    goes forward. A mark that ends otherwise, or not at all, is damaged, as
//    is a mark of a still older form (names without measures).
//  - a file an earlier build replaced alone, not in a set: with its old file
//    taken aside (caveforg's adventure list "ADVENTS.NDV"), or removed before
//    its work file, written whole, took the name (the ancestors' lists of
//    ndv and classic). Stopped in the middle, the old file gets its name back
//    from aside, or, removed already, the work file takes it; then the work
//    file (and the aside of the first form) goes. A program calls it with
//    what the settling of the set the file is now part of found
//    (`settled`), before clear_work_files: where that set had a mark or a
//    plan, the work file is that set's, and only goes; nothing is done while
//    the set is not settled.
enum class EarlierLoneFile {
  kTakenAside,    // the old file taken aside ("~") while the new one took its name
  kRemovedFirst,  // the old file removed, then the work file named
};
void settle_earlier_lone_file(const std::string& path, EarlierLoneFile form, const SetSettled& settled);

}  // namespace pc

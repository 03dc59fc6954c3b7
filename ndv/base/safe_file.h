// Files of the game directory and the character directory written safely: the
// new content goes to a work name beside the file and takes the file's name
// only once it was written whole, so a full disk or a crash in the middle of a
// save never loses the last good file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ndv {

// The work name beside a file: the last character of its extension becomes
// "$" ("A\B.NVS" -> "A\B.NV$"; without an extension ".$" is added).
std::string work_name(const std::string& path);
// The name the old file keeps while the new one takes its place ("~" in place
// of "$").
std::string backup_name(const std::string& path);

// Writes `bytes` as the file `path` (no work name); false unless all went.
bool write_bytes(const std::string& path, const uint8_t* bytes, size_t count);
// Writes `bytes` under the work name and then puts it in place of `path`.
// False (and `path` as it was) when the write failed.
bool write_file_safely(const std::string& path, const uint8_t* bytes, size_t count);
// Puts the written file `work` in place of `path` (the old one kept aside
// until then); false when that failed, and the old file is then back.
bool replace_file(const std::string& work, const std::string& path);
// Puts the written work file in place of `path`; false when that failed, and
// the old file is then back under its name.
bool commit_work_file(const std::string& path);
// When a save was cut off between taking the old file aside and putting the new
// one in place, the old file gets its name back.
void recover_file(const std::string& path);

// One file of a set saved together: its path, and what writes its whole
// content as the file named (its work name).
struct SavedFile {
  std::string path;
  std::function<bool(const std::string& to)> write;
};
// A file of the given bytes.
SavedFile bytes_file(const std::string& path, std::vector<uint8_t> bytes);
// A text file of the given lines, each ended by a line feed.
SavedFile text_file(const std::string& path, std::vector<std::string> lines);

// Writes one such file under its work name and puts it in place of the old
// one; false (the old one kept) when that failed.
bool write_saved_file(const SavedFile& file);

// How a set of files was saved.
enum class CommitResult {
  kSaved,       // every file is the new one
  kUnsettled,   // an earlier set could not be finished: nothing was written
  kNotWritten,  // a file could not be written: every file is the old one (its
                // work files go at the next settling)
  kNotReplaced  // the set is marked but a file could not take its place:
                // the next settling finishes it
};
// The commit mark of a folder, "SAVE.MRK": while it exists, the work files of
// the files it lists (or, for those already renamed, the files) are the save.
std::string commit_mark(const std::string& dir);
// Saves files of the folder `dir` all or nothing. First the list of their names
// goes to the mark's work name; then every file is written whole under its work
// name; the mark's rename makes the new set the save; then each work file takes
// the place of its file and the mark goes last. A set left marked by an earlier
// save is finished first.
CommitResult commit_files(const std::string& dir, const std::vector<SavedFile>& files);
// Tidies `dir` after a save that was cut off: a marked set is finished; of an
// unmarked one the work files are thrown away, and files of `known` that an
// older save took aside get their names back. False when a mark stays (a file
// could not be replaced).
bool settle_saved_files(const std::string& dir, const std::vector<std::string>& known);

// What read_whole_file answers.
enum WholeFileRead : int {
  kReadWhole = 0,     // the file held at least the bytes asked for
  kReadMissing = -1,  // it cannot be opened
  kReadShort = -2,    // it is shorter
};
// Reads exactly `count` bytes (see WholeFileRead).
int read_whole_file(const std::string& path, uint8_t* bytes, size_t count);

}  // namespace ndv

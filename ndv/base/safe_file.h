// Files of the game directory and the character directory written safely,
// through the platform's whole-file writes: the new content goes to a work
// name beside the file and takes the file's name only once it was written
// whole, so a full disk or a crash in the middle of a save never loses the
// last good file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/pc.h"

namespace ndv {

// Writes `bytes` under the work name and then puts it in place of `path`.
// False (and `path` as it was) when the write failed.
bool write_file_safely(const std::string& path, const uint8_t* bytes, size_t count);

// A file of a set saved together (pc::SetFile) of the given bytes.
pc::SetFile bytes_file(const std::string& path, std::vector<uint8_t> bytes);
// A text file of the given lines, each ended by a line feed.
pc::SetFile text_file(const std::string& path, std::vector<std::string> lines);

// Writes one such file under its work name and puts it in place of the old
// one; false (the old one kept) when that failed.
bool write_saved_file(const pc::SetFile& file);

// Whether `name`, a file's name without its folder, is one a line of a set's
// mark can name: a plain name of one word, no device's.
bool is_markable_file_name(const std::string& name);

// The commit mark of a folder, "SAVE.MRK": while it exists, the work files of
// the files it lists (or, for those already renamed, the files) are the save.
std::string commit_mark(const std::string& dir);
// The files of a character's folder that a save of his may write, and of
// them those it may remove, each by its name in the folder ("AINO.NVS"): a
// mark that names another, or removes one it may not, reaches nothing.
struct SavedFileNames {
  std::function<bool(const std::string& name)> names;
  std::function<bool(const std::string& name)> removes;
};
// Saves files of the folder `dir` all or nothing under its commit mark. A set
// left marked by an earlier save is finished first.
pc::SetWritten commit_files(const std::string& dir, const SavedFileNames& saved, const std::vector<pc::SetFile>& files);
// Tidies `dir` after a save that was cut off: a marked set is finished, or
// its whole old set kept while it is there (a work file cut since it was
// marked goes, its old file kept); of an unmarked one the work files are
// thrown away; files of `known` (his own, which no save removes) that a
// replacement took aside get their names back; then the work files that
// writes of the folder left unfinished go.
pc::SetSettled settle_saved_files(const std::string& dir, const SavedFileNames& saved,
                                  const std::vector<std::string>& known);

// What read_whole_file answers.
enum WholeFileRead : int {
  kReadWhole = 0,     // the file held at least the bytes asked for
  kReadMissing = -1,  // it cannot be opened
  kReadShort = -2,    // it is shorter
};
// What the aside name ("~") of a file read whole is: where a replacement cut
// off leaves the old file, or a file of its own that is never read in its
// place ("NDV.HS~", a damaged list kept for the player).
enum class AsideName { kOfAReplacement, kAFileOfItsOwn };
// Reads exactly `count` bytes of `path` into `bytes`. A file that a
// replacement cut off left under its aside name, with none under its own,
// first gets its name back, unless that name is a file of its own.
WholeFileRead read_whole_file(const std::string& path, uint8_t* bytes, size_t count,
                              AsideName aside = AsideName::kOfAReplacement);

}  // namespace ndv

// Files of the game directory and the character directory written safely: the
// new content goes to a work name beside the file and takes the file's name
// only once it was written whole, so a full disk or a crash in the middle of a
// save never loses the last good file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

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

// Reads exactly `count` bytes: 0 when the file held at least that many, -1 when
// it cannot be opened, -2 when it is shorter.
int read_whole_file(const std::string& path, uint8_t* bytes, size_t count);

}  // namespace ndv

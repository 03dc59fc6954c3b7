// The index of map descriptions, "GLOBNFO.NFO" in the character directory: the
// region name of every world sheet and the description of every place, which
// also tells the terrain table whether a place is a cave or a camp.
#pragma once
#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ndv {

// The index as read once and kept for the rest of the game: its lines as a
// reading from the top gives them (a line too long for one reading in its
// pieces), and for every entry name (upper case) the first line that names
// it; the line after that one is its description. It holds while it was read
// from the current character's index; the game's reset and
// description_index_replaced drop it. Every change goes into the lines kept
// and is written from them, the whole index at once; while the writes are
// held (a zoom making its maps) the changes wait in memory and go in one
// write at the end.
struct DescriptionIndexCache {
  bool loaded = false;
  std::string path;  // the index it was read from
  std::vector<std::string> lines;
  std::unordered_map<std::string, size_t> entries;
  bool unwritten = false;  // the lines kept hold changes the file has not
  bool read_short = false; // the reading stopped before the file's end: the
                           // lines kept are never written over it
  int holds = 0;           // writes held while more than 0
  int reads = 0;           // how often the index has been read whole into it
  int writes = 0;          // how often it has been written whole
};
extern DescriptionIndexCache description_index_cache;

// The note for an index that could not be written.
inline constexpr const char* kIndexNotWrittenNote =
    "!The map descriptions (GLOBNFO.NFO) could not be written: the disk may be full or write-protected.";

// The index entry of a map: its name with ".NFO" (in place of an extension of
// three letters), in upper case.
std::string map_description_key(const std::string& name);

// The note for an index that could not be read to its end.
inline constexpr const char* kIndexReadShortNote =
    "!The map descriptions (GLOBNFO.NFO) could not be read to their end: the names of regions and places after "
    "the part read are unknown, and the file is kept as it is.";

// False when the current character's index is there but could not be read to
// its end (it is read now when it was not).
bool description_index_reads_whole();

// The map's description; "UNKNOWN TERRITORY" when the index did not exist (it
// is made), "UNKNOWN" when the map is not in it. The key text is not used.
std::string get_map_description(const std::string& name, const std::string& key);
// The description of the map the player stands on: its region's name.
std::string current_region_name();
// Sets or adds the map's description. False when the index could not be
// written: the description is kept, and written with the next change.
bool set_map_description(const std::string& name, const std::string& description);
// Writes a whole new index of the folder `dir` at once (the world
// generator's sheets, in order); false when it could not be written whole.
bool write_map_descriptions(const std::string& dir, const std::vector<std::pair<std::string, std::string>>& entries);
// Descriptions set from now on are kept and written together, once, by the
// matching write_held_descriptions (the maps a zoom makes, up to nine).
void hold_description_writes();
// Ends a hold; the last one writes what was set meanwhile, or what an earlier
// write failed to put on disk. False when that write failed.
bool write_held_descriptions();
// Outside a hold, writes what an earlier write failed to put on disk (a save
// does, so that the maps he was let into keep their descriptions). False
// when that write failed again.
bool write_unwritten_descriptions();
// Deletes the index of the folder `dir` (a new world).
void delete_globnfo(const std::string& dir);
// The index was put in place, or taken away, by other means than the calls
// above (a world copied in, the character's folder emptied): what was kept of
// it is dropped, and the next look-up reads it anew.
void description_index_replaced();
// Tidies the index of the character folder `dir` after a write of it was cut
// off: its work copy "GLOBTEMP.NFO" takes its place when it was written whole
// (or when the index is gone or holds no entry), else the copy goes; and an
// old index left aside goes too. False when a cut work copy went and the old
// index was kept.
bool settle_description_index(const std::string& dir);

}  // namespace ndv

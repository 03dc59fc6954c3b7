// Folders on drive C:: make and remove them, search them with DOS patterns
// (findfirst / findnext), file attributes, and the free disk space.
//
// Searches follow DOS: plain files and read-only files always match; folders
// only when kAttrDirectory is asked for (hidden, system and volume-label entries
// do not exist here). Names come back as the host spells them (a file created
// as "Bjorn.NVS" is listed as "Bjorn.NVS", not upper-cased), in byte order of
// the names so that runs are repeatable. "." and ".." are not listed, and host
// entries without a valid DOS name (see drive.h) are left out. The patterns are
// those of dos_wildcard.h: "*" and "*.*" both match every name. A pattern with
// wildcards reads the folder; one without is looked up in the drive's table of
// the folder's names, as opening a file is, so it costs the same however many
// entries the folder holds.
#pragma once
#include <cstdint>

namespace pc {

// Attribute bits, as in a DOS directory entry.
constexpr uint8_t kAttrReadOnly = 0x01;
constexpr uint8_t kAttrHidden = 0x02;
constexpr uint8_t kAttrSystem = 0x04;
constexpr uint8_t kAttrVolume = 0x08;
constexpr uint8_t kAttrDirectory = 0x10;
constexpr uint8_t kAttrArchive = 0x20;

// Names found by the C-style search may be longer than 8.3 (drive.h allows
// them); the int 21h form, with its 13-byte name field, skips those.
constexpr int kDosFindNameSize = 64;

// The result of a search, in the shape of the run-time's find_t.
struct DosFindData {
  uint32_t search = 0;  // which search this is; in place of DOS's reserved bytes
  uint8_t attrib = 0;
  uint16_t wr_time = 0;  // hours << 11 | minutes << 5 | seconds / 2
  uint16_t wr_date = 0;  // (year - 1980) << 9 | month << 5 | day
  uint32_t size = 0;
  char name[kDosFindNameSize] = {};
};

// 0 with the first match in `found`, or kDosNoMoreFiles (nothing matches),
// kDosPathNotFound (no such folder). `max_name` limits the names reported.
int dos_findfirst(const char* pattern, unsigned attributes, DosFindData* found,
                  int max_name = kDosFindNameSize - 1);
// 0 with the next match, or kDosNoMoreFiles (the search is then over).
int dos_findnext(DosFindData* found);
// Ends a search early (optional: a finished search ends itself).
void dos_findclose(DosFindData* found);

// 0 or a DOS error code: kDosAccessDenied when the entry exists (mkdir) or the
// folder is not empty or is the root (rmdir), kDosCurrentDirectory when it is
// the current directory or holds it.
int dos_mkdir(const char* name);
int dos_rmdir(const char* name);
// Puts the folder's names (files made, renamed or removed in it) on the disk
// itself, so that a power cut after it keeps them; 0 or a DOS error code.
// "" is the current folder.
int dos_commit_folder(const char* name);

// True when `name` is a folder of its own on the disk (not a link to another
// place) whose entries are all plain files and folders of their own, each of
// which a search lists: no link, no entry without a DOS name (a hidden host
// file). A program that empties a folder by what a search finds checks this
// first: it then deletes all there is, and nothing through a link.
bool dos_folder_holds_only_listed_entries(const char* name);

// int 21h AX=4300h/4301h. Only read-only can be set or cleared.
int dos_getfileattr(const char* name, unsigned* attributes);
int dos_setfileattr(const char* name, unsigned attributes);

// The int 21h AH=36h answer: always plenty, and the same on every run.
struct DosDiskFree {
  uint16_t total_clusters = 0;
  uint16_t avail_clusters = 0;
  uint16_t sectors_per_cluster = 0;
  uint16_t bytes_per_sector = 0;
};
// `drive`: 0 = current, 3 = C:. 0 or kDosInvalidDrive.
int dos_getdiskfree(int drive, DosDiskFree* out);

}  // namespace pc

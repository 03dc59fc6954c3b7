// The level change written as one, and so every save of the played state (a
// page crossing, quitting, the campaign kept at a death). While a change is
// open, the hero's save, the level being left (its level file, map stuff and
// seen map), the notebook and what else the save names are written under work
// names beside their files ("$" for the last character of the extension); the
// list of those files is written first, whole. The list becomes the commit
// mark by a rename: from then on the work files are the new state. The renames
// follow and the mark goes last. At the next start a mark means the renames
// are finished; a list without a mark means the work files are thrown away. A
// kill at any moment leaves every file of the change whole old or whole new.
#pragma once
#include <string>
#include <vector>

namespace classic {

struct LevelCommitState {
  // The files of the open change; empty while none is open.
  std::vector<std::string> files;
  // For tests: the step where the change stops dead, as when the machine is
  // switched off (counted from the change's opening: the list, each work copy,
  // the mark, each old file's removal and each rename, the mark's removal);
  // -1 never. `stopped` tells that it did.
  int stop_at = -1;
  int steps = 0;
  bool stopped = false;
};
extern LevelCommitState level_commit_state;

// The work name beside a file: "A\B.NVS" -> "A\B.NV$"; ".$" added without an
// extension.
std::string work_file_name(const std::string& file);
// The name writes of `file` go to: its work name while an open change holds it.
std::string level_change_name(const std::string& file);
// Opens the change (nothing when one is open): the list, then a work copy of
// each file (the hero's, the level's, the notebook and `also`), and the save, level and object files are reopened under their work
// names. False only when stopped; a file that cannot be copied ends the program
// with the run-time error, the old files kept.
bool begin_level_change(const std::vector<std::string>& also = {});
// Commits the open change (its files closed by the caller): the mark, the
// renames, the mark's removal. False only when stopped; a rename that fails ends
// the program with the run-time error, and the next start finishes the change.
bool commit_level_change();
// Commits the open change while play goes on: the save, level and object files
// are closed, and opened again under their own names after the commit.
bool commit_level_change_and_go_on();
// What quitting (and a death that keeps the campaign) keeps of the level, as
// one: the seen page, the map stuff, the level record, and the working
// creatures back into the adventure's creature file.
void keep_played_level();
// At start: finishes a committed change or throws away one never committed.
void settle_level_change();

}  // namespace classic

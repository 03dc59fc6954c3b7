// The level change written as one, and so every save of the played state (a
// page crossing, quitting, the campaign kept at a death). While a change is
// open, the hero's save, the level being left (its level file, map stuff and
// seen map), the notebook and what else the save names are written under work
// names beside their files, as one set of the platform's (its mark
// "LEVEL.MRK"): the plan naming those files is written first, whole; the
// commit puts the work files on the disk, measures them into the mark and
// renames them into place. At the next start a mark means the renames are
// finished; a plan without a mark means the work files are thrown away. A kill
// at any moment leaves every file of the change whole old or whole new.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/pc.h"

namespace classic {

struct LevelCommitState {
  // The files of the open change; empty while none is open.
  std::vector<std::string> files;
  // Their work names in the set, one for each.
  std::vector<std::string> works;
  // The notebook's line as play set it, waiting for the next change: it goes
  // into the notebook with the save, so that the notebook never runs ahead of
  // the hero it belongs to.
  std::optional<std::string> notebook_line;
};
extern LevelCommitState level_commit_state;

// Whether a list may name `file`: a file of the played state (the save of the
// hero played, the notebook, and his adventure's files a level change or a
// quit writes), never another hero's save, another adventure's level, a
// device, a work name or one of the game's own files, so that a damaged or
// hand-made list reaches none of them.
bool names_a_played_file(const std::string& file);
// Whether `file` is one of the files of the adventure of `adventure_base`
// ("C:\VALE") that play writes: in its folder, its open land (".OUT",
// ".OSM") and creatures (".CRD") under its own name, and its levels (".CVE",
// ".SMB") and their explored maps (".MAP"): the random adventure's by their
// names, another's any level there but the random adventure's. With no
// adventure known (""), any level's file.
bool names_a_file_of_the_adventure(const std::string& adventure_base, const std::string& file);
// The adventure of the hero played: the game's hero once it has read him,
// else the one his handed-over save names; "" when it cannot be read.
std::string played_adventure_base();
// The file name of the hero's save, upper case: the game's, or before the game
// has read it, the one $$$.NDV hands over.
std::string played_save_file();
// The name writes of `file` go to: its work name while an open change holds it.
std::string level_change_name(const std::string& file);
// Opens the change (nothing when one is open), after settling what an earlier
// change left: the list, then a work copy of each file (the hero's, the
// level's, the notebook and `also`), and the save, level and object files are
// reopened under their work names. A file that cannot be copied ends the
// program with the run-time error, the old files kept.
void begin_level_change(const std::vector<std::string>& also = {});
// Commits the open change (its files closed by the caller): the notebook's
// waiting line into its work copy, the mark, the renames, the mark's removal. A
// write or rename that fails ends the program with the run-time error: before
// the mark the next start throws the change away, after it the next start
// finishes it.
void commit_level_change();
// Commits the open change while play goes on: the save, level and object files
// are closed, and opened again under their own names after the commit.
void commit_level_change_and_go_on();
// Throws the open change away (nothing when none is open): its files are
// closed, its work files and its plan go, and every file stays as it was
// before it, as when the program stops before the commit.
void abandon_level_change();
// What quitting (and a death that keeps the campaign) keeps of the level, as
// one: the seen page, the map stuff, the level record, and the working
// creatures back into the adventure's creature file.
void keep_played_level();
// At start: finishes a committed change or throws away one never committed. A
// committed change whose files are not all as its mark measured them, or whose
// mark is damaged, is thrown away whole while the state before it is there:
// every file stays as it was (old_set_kept(), and the player is told). Once a
// settling has begun to put it in place it goes in with every file it can
// have, and names the others (lost).
pc::SetSettled settle_level_change();
// What the player is told then.
inline constexpr const char* kLastSaveKeptLine = "Your last save could not be finished; the game before it is kept.";
inline constexpr const char* kLastSaveWithoutLine = "Your last save went in without all its files:";

// The notebook "NOTEBOOK.NDV": its line is set in play and written with the
// next change.
inline constexpr const char* kNotebookName = "NOTEBOOK.NDV";
void set_notebook_line(const std::string& line);
// The notebook's line as play has it: the one waiting, else the notebook's
// first line cut to `most` characters; false when neither is there.
bool notebook_line(std::string& line, size_t most);

}  // namespace classic

// A death on the disk. Its moment is one file of the game's folder,
// "DEATH.MRK", put in place whole: the folder of the dead, his place as the
// list takes it, and the list with him in it. From the mark the death is
// finished, each step one that can be done again: the list is written as the
// mark has it, the files by which the title finds him go, then every file of
// his folder the game sees whole, the mark, and his emptied folder last.
// Stopped at any moment, the game's folder holds the mark or not: without it
// he is as last saved; with it every start finishes his death before anything
// reads the game's folder, whatever became of the list's own write, and the
// title offers him to nobody meanwhile.
#pragma once
#include <string>
#include <vector>

#include "ndv/shell/ancestors_list.h"

namespace ndv {

// What of the dead's folder stayed, each by its path in the game's folder
// ("AINO\JOURNEY"): the folders the game cannot see whole, kept with all they
// hold, and the files and folders that would not go.
struct LeftOfTheDead {
  std::vector<std::string> unseen, failed;
  bool empty() const { return unseen.empty() && failed.empty(); }
};
// What stayed, in a line: "AINO\JOURNEY stays: the game cannot see all that
// is in it."; empty when nothing did.
std::string left_line(const LeftOfTheDead& left);

// The end of a life on the disk: the list read, place 0 filled with the
// death line and put in, the death marked and finished. His folder is only
// one of the game's folder named after the character, never the game's
// folder itself. What of it stayed goes into `left`. Not written while an
// earlier death is marked and not finished.
DeathWritten write_death(const std::string& line, LeftOfTheDead* left = nullptr);

// What a start found of a marked death, and did.
struct MarkedDeath {
  enum class Outcome {
    kNone,         // no death was marked
    kFinished,     // finished: he is in the list, and his folder is gone
    kFolderLeft,   // finished, but for what stayed of his folder
    kNotFinished,  // a step failed: the mark stays for the next start
    kMarkDamaged,  // a mark not as the game writes it, of a death not begun:
                   // kept aside, and he is as last saved
  } outcome = Outcome::kNone;
  std::string folder;  // the dead's folder, as the mark names it
  LeftOfTheDead left;
  bool list_written = false;  // the list was written anew from the mark
  bool mark_damaged = false;  // the mark was not as the game writes it
  std::string kept_as;        // the name the damaged mark is kept under
};
// Finishes a death a stop left marked; at every start, before anything else
// reads the game's folder. What stays of his folder now stays.
MarkedDeath finish_marked_death();
// The folder of a death marked and not yet finished (the title lists no
// character of it); empty when none is.
std::string folder_of_the_marked_death();
// The line under the list that tells what a start did with a marked death;
// empty when there is nothing to tell.
std::string marked_death_line(const MarkedDeath& death);

// The folder `dir` of an ancestor as a death an earlier build wrote leaves it
// when stopped after its set went in, holding folders alone: it goes, the
// deepest first. A folder holding anything else, or one the game does not
// see whole, stays.
void remove_folder_the_dead_left(const std::string& dir);

}  // namespace ndv

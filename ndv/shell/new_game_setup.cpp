#include "ndv/shell/new_game_setup.h"

#include <array>

#include "ndv/base/character_dir.h"
#include "ndv/base/safe_file.h"
#include "ndv/interface/exit_game.h"
#include "ndv/items/cultural_objects.h"
#include "ndv/items/object_catalogue.h"
#include "ndv/items/object_database.h"
#include "ndv/shell/character_creation.h"
#include "ndv/shell/game_course.h"

namespace ndv {

// Stand-in: the eleven steps of a new game (catalogue, clean-up, scenario
// choice and preview, start map, creature file, the random world, Quick or
// Slow); until then only the character's object catalogue is made and loaded.
void new_game_setup() {
  if (create_catalogue(char_dir) == -1 || load_templates(char_dir) == -1)
    exit_game("ERROR! Not enough diskspace?");
}

// Stand-in: the course menu, its preview and "TASKDESC"; until then every new
// character plays the free game.
void choose_game_course() {
  task_state = {};
  std::array<uint8_t, kTaskStateBytes> bytes{};
  write_task_state(task_state, bytes);
  if (!write_file_safely(character_file("TASKDATA"), bytes.data(), bytes.size()))
    exit_game("Failed to save character!");
}

void hand_in_creation_calls() {
  creation_calls.new_game_setup = new_game_setup;
  creation_calls.choose_game_course = choose_game_course;
  creation_calls.objfromgroup = objfromgroup;
  creation_calls.cultural_object = cultural_object;
}

}  // namespace ndv

#include "ndv/shell/character_files.h"

#include <array>

#include "ndv/interface/dos_utils.h"
#include "ndv/interface/font_text.h"
#include "ndv/interface/note_catalogue.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/vesa.h"
#include "ndv/interface/widgets.h"
#include "ndv/items/object_database.h"
#include "ndv/shell/game_course.h"
#include "ndv/shell/player.h"
#include "ndv/shell/safe_file.h"
#include "ndv/shell/setup_options.h"
#include "ndv/world/area_persistence.h"
#include "ndv/world/player_position.h"
#include "ndv/world/view.h"
#include "platform/pc.h"

namespace ndv {

std::string char_name;
std::string char_dir;
std::string character_load_error;
int save_fault_at = -1;

std::string character_file(const std::string& name) { return char_dir + "\\" + name; }
std::string player_file() { return character_file(char_name + ".NVS"); }
std::string object_file() { return character_file(char_name + ".OBJ"); }

namespace {

// The message of a load that cannot start the game: on the game's screen when
// it is up, else on the console.
bool refuse_load(const std::string& message) {
  character_load_error = message;
  if (video.initialised) {
    draw_box(0, 520, 800, 600, kBoxBlue);
    out_text(10, 530, message.c_str(), 1014);
    draw_key_button(10, 565, "Press a key to continue");
    get_key();
  } else {
    pc::dos_fprintf(pc::dos_stdout(), "%s\n\r", message.c_str());
  }
  return false;
}

}  // namespace

bool load_character_files() {
  character_load_error.clear();
  pc::dos_unlink("TEMP.PLR");
  char_dir = game_path(char_name);

  std::array<uint8_t, kTaskStateBytes> task{};
  if (read_whole_file(character_file("TASKDATA"), task.data(), task.size()) != 0)
    return refuse_load("The course data of " + char_name + " (TASKDATA) is missing or damaged.");

  std::array<uint8_t, kPlayerBytes> record{};
  switch (read_whole_file(player_file(), record.data(), record.size())) {
    case -1: return refuse_load("Wrong character file specified as a command-line parameter.");
    case -2: return refuse_load("The character file " + char_name + ".NVS is damaged (too short).");
    default: break;
  }

  recover_file(object_file());
  if (read_object_file(object_file().c_str()) != 0) return refuse_load("Couldn't open object data!");

  task_state = read_task_state(task);
  player = read_player(record);
  bound_player_values(player);
  player_x = player.saved_x;
  player_y = player.saved_y;
  player_heading = player.saved_heading;
  return true;
}

void load_game_data() {
  load_notes();
  notebox_flags.new_command = 0;
  notebox_lines = 0;
  init_sight_lines();
  load_templates(char_dir);
}

bool save_character_files() {
  player.saved_x = uint8_t(player_x);
  player.saved_y = uint8_t(player_y);
  player.saved_heading = uint8_t(player_heading);

  std::array<uint8_t, kTaskStateBytes> task{};
  write_task_state(task_state, task);
  std::array<uint8_t, kPlayerBytes> record{};
  write_player(player, record);

  const std::string files[] = {character_file("TASKDATA"), player_file(), object_file(),
                               character_file("CONSTANT.OBJ")};
  auto write_work = [&](int i) -> bool {
    const std::string work = work_name(files[i]);
    switch (i) {
      case 0: return write_bytes(work, task.data(), task.size());
      case 1: return write_bytes(work, record.data(), record.size());
      case 2: return write_object_file(work.c_str()) == 0;
      default: return write_template_file(work.c_str()) == 0;
    }
  };
  bool written = true;
  for (int i = 0; i < 4 && written; ++i) written = i != save_fault_at && write_work(i);
  if (!written) {
    for (const std::string& file : files) pc::dos_unlink(work_name(file).c_str());
    print_note("!Saving failed: the disk may be full or write-protected. Your last save is kept.");
    return false;
  }
  bool committed = true;
  for (const std::string& file : files) committed = commit_work_file(file) && committed;
  if (!committed) {
    print_note("!Saving failed: a character file could not be replaced. Your last save is kept.");
    return false;
  }
  save_area(player.map_name);
  notebox_lines = 0;
  return true;
}

}  // namespace ndv

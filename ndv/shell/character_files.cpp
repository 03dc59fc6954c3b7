#include "ndv/shell/character_files.h"

#include <array>
#include <vector>

#include "ndv/base/map_descriptions.h"
#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/safe_file.h"
#include "ndv/base/text_lines.h"
#include "ndv/interface/dos_utils.h"
#include "ndv/interface/font_text.h"
#include "ndv/interface/note_catalogue.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/pcx.h"
#include "ndv/interface/vesa.h"
#include "ndv/interface/widgets.h"
#include "ndv/items/inventory.h"
#include "ndv/items/object_database.h"
#include "ndv/shell/game_course.h"
#include "ndv/shell/setup_options.h"
#include "ndv/world/area_persistence.h"
#include "ndv/world/view.h"
#include "platform/pc.h"

namespace ndv {

CharacterFilesState character_files_state;

std::string player_file() { return character_file(current_character.char_name + ".NVS"); }
std::string object_file() { return character_file(current_character.char_name + ".OBJ"); }

namespace {

// The message of a load that cannot start the game: on the game's screen when
// it is up, else on the console.
bool refuse_load(const std::string& message) {
  character_files_state.character_load_error = message;
  if (video.initialised) {
    // The title has faded to black before the load: the message gets a
    // cleared screen and the game's colours to be seen in.
    clear_screen();
    load_game_palette();
    draw_box(0, 520, 800, 600, kBoxBlue);
    out_text(10, 530, message.c_str(), kTextYellowOutlined);
    draw_key_button(10, 565, "Press a key to continue");
    get_key();
  } else {
    pc::dos_fprintf(pc::dos_stdout(), "%s\n\r", message.c_str());
  }
  return false;
}

// The names of the character's own four files in his directory, in the order
// a save writes them.
std::vector<std::string> character_file_names(const std::string& name) {
  return {"TASKDATA", name + ".NVS", name + ".OBJ", "CONSTANT.OBJ"};
}

// Pack rows whose object a damaged object file lost (its record missing,
// free or without a name) are no things to show: they are left out, and the
// game says so once, when its screen is up.
void leave_out_rows_without_objects() {
  int left_out = 0;
  for (int row = 0; row < kInventoryRows; ++row) {
    const int32_t id = player.inventory_ids[row];
    if (id == 0) continue;
    const ObjectRecord* record = is_instance_id(id)   ? &object_store.object_instances[id - kFirstInstanceId]
                                 : is_template_id(id) ? &object_store.object_templates[id]
                                                      : nullptr;
    if (record != nullptr && record->object_class != kClassFree && record->name[0] != 0) continue;
    player.inventory_ids[row] = 0;
    player.inventory_counts[row] = 0;
    ++left_out;
  }
  if (left_out == 0) return;
  pack_inventory();
  hold_note("!The object file " + current_character.char_name + ".OBJ is damaged: " + std::to_string(left_out) +
            (left_out == 1 ? " thing" : " things") + " of the pack could not be read and " +
            (left_out == 1 ? "is" : "are") + " left out.");
}

// Settles the folder `dir` of the character `name` (settle_character_folder).
bool settle_folder(const std::string& dir, const std::string& name) {
  settle_description_index(dir);
  return settle_saved_files(dir, character_file_names(name));
}

}  // namespace

bool settle_character_folder(const std::string& name) { return settle_folder(game_path(name), name); }

bool load_character_files() {
  character_files_state.character_load_error.clear();
  pc::dos_unlink("TEMP.PLR");
  current_character.char_dir = game_path(current_character.char_name);
  settle_character_folder(current_character.char_name);

  std::array<uint8_t, kTaskStateBytes> task{};
  int task_read = read_whole_file(character_file("TASKDATA"), task.data(), task.size());
  if (task_read == -2) {
    // The four fields alone: no task is held.
    task = {};
    task_read = read_whole_file(character_file("TASKDATA"), task.data(), kTaskStateBytesNoneHeld);
  }
  if (task_read != 0)
    return refuse_load("The course data of " + current_character.char_name + " (TASKDATA) is missing or damaged.");

  std::array<uint8_t, kPlayerBytes> record{};
  switch (read_whole_file(player_file(), record.data(), record.size())) {
    case -1: return refuse_load("Wrong character file specified as a command-line parameter.");
    case -2: return refuse_load("The character file " + current_character.char_name + ".NVS is damaged (too short).");
    default: break;
  }

  recover_file(object_file());
  if (read_object_file(object_file().c_str()) != 0) return refuse_load("Couldn't open object data!");

  task_state = read_task_state(task);
  player = read_player(record);
  bound_player_values(player);
  player_position.player_x = player.saved_x;
  player_position.player_y = player.saved_y;
  player_position.player_heading = player.saved_heading;
  return true;
}

void load_game_data() {
  load_notes();
  notebox_flags.new_command = 0;
  notebox_state.notebox_lines = 0;
  init_sight_lines();
  settle_character_folder(current_character.char_name);
  load_templates(current_character.char_dir);
  leave_out_rows_without_objects();
}

bool save_game_files() {
  player.saved_x = uint8_t(player_position.player_x);
  player.saved_y = uint8_t(player_position.player_y);
  player.saved_heading = uint8_t(player_position.player_heading);

  std::array<uint8_t, kTaskStateBytes> task{};
  write_task_state(task_state, task);
  std::array<uint8_t, kPlayerBytes> record{};
  write_player(player, record);

  // Descriptions of maps made since that the index could not take go now.
  if (!write_unwritten_descriptions()) print_note(kIndexNotWrittenNote);
  // A save that could not be finished is finished first: the area's files
  // are made from what is in his folder (its visits, its creatures).
  const std::string& dir = current_character.char_dir;
  const bool settled = settle_folder(dir, current_character.char_name);
  // The whole save is one set: the character's four files and the files of
  // the area he is in.
  std::vector<SavedFile> files;
  if (settled) {
    const auto names = character_file_names(current_character.char_name);
    files.push_back(bytes_file(dir + "\\" + names[0], {task.begin(), task.begin() + long(task_state_file_bytes(task_state))}));
    files.push_back(bytes_file(dir + "\\" + names[1], {record.begin(), record.end()}));
    files.push_back({dir + "\\" + names[2], [](const std::string& to) { return write_object_file(to.c_str()) == 0; }});
    files.push_back({dir + "\\" + names[3], [](const std::string& to) { return write_template_file(to.c_str()) == 0; }});
    for (SavedFile& file : area_files(field_text(player.map_name))) files.push_back(std::move(file));
  }

  switch (settled ? commit_files(dir, files) : CommitResult::kUnsettled) {
    case CommitResult::kSaved: break;
    case CommitResult::kUnsettled:
      print_note("!Saving failed: an earlier save could not be finished. Your last save is kept.");
      return false;
    case CommitResult::kNotWritten:
      settle_character_folder(current_character.char_name);
      print_note("!Saving failed: the disk may be full or write-protected. Your last save is kept.");
      return false;
    case CommitResult::kNotReplaced:
      print_note("!Saving failed: a character file could not be replaced. The save is finished at the next start.");
      return false;
  }
  store_area_things();
  return true;
}

bool save_character_files() {
  if (!save_game_files()) return false;
  notebox_state.notebox_lines = 0;
  return true;
}

}  // namespace ndv

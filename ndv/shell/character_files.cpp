#include "ndv/shell/character_files.h"

#include <array>
#include <functional>

#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/safe_file.h"
#include "ndv/interface/dos_utils.h"
#include "ndv/interface/font_text.h"
#include "ndv/interface/note_catalogue.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/vesa.h"
#include "ndv/interface/widgets.h"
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
    draw_box(0, 520, 800, 600, kBoxBlue);
    out_text(10, 530, message.c_str(), 1014);
    draw_key_button(10, 565, "Press a key to continue");
    get_key();
  } else {
    pc::dos_fprintf(pc::dos_stdout(), "%s\n\r", message.c_str());
  }
  return false;
}

// The four files of a save, in the order they are written, in the character
// directory `dir` of the character `name`.
std::array<std::string, 4> saved_files(const std::string& dir, const std::string& name) {
  return {dir + "\\TASKDATA", dir + "\\" + name + ".NVS", dir + "\\" + name + ".OBJ",
          dir + "\\CONSTANT.OBJ"};
}

// The commit mark of a save: while it exists, the work files (or, for those
// already renamed, the files) are the save.
std::string commit_mark(const std::string& dir) { return dir + "\\SAVE.MRK"; }

// Puts every work file still there in place of its file, then removes the
// mark; false when a rename failed (the mark stays, for the next try).
bool finish_save(const std::array<std::string, 4>& files, const std::string& mark,
                 const std::function<bool()>& step) {
  for (const std::string& file : files) {
    const std::string work = work_name(file);
    if (!pc::dos_exists(work.c_str())) continue;  // renamed already
    if (!step()) return false;
    pc::dos_unlink(file.c_str());
    if (!step() || pc::dos_rename(work.c_str(), file.c_str()) != 0) return false;
  }
  for (const std::string& file : files) pc::dos_unlink(backup_name(file).c_str());
  if (!step()) return false;
  return pc::dos_unlink(mark.c_str()) == 0;
}

}  // namespace

bool settle_character_folder(const std::string& name) {
  const std::string dir = game_path(name);
  const auto files = saved_files(dir, name);
  const std::string mark = commit_mark(dir);
  if (pc::dos_exists(mark.c_str())) return finish_save(files, mark, [] { return true; });
  // No mark: whatever work files there are belong to a save that never took
  // effect, and a file taken aside by an older save gets its name back.
  pc::dos_unlink(work_name(mark).c_str());
  for (const std::string& file : files) {
    pc::dos_unlink(work_name(file).c_str());
    recover_file(file);
    pc::dos_unlink(backup_name(file).c_str());
  }
  return true;
}

bool load_character_files() {
  character_files_state.character_load_error.clear();
  pc::dos_unlink("TEMP.PLR");
  current_character.char_dir = game_path(current_character.char_name);
  settle_character_folder(current_character.char_name);

  std::array<uint8_t, kTaskStateBytes> task{};
  if (read_whole_file(character_file("TASKDATA"), task.data(), task.size()) != 0)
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
}

bool save_character_files() {
  player.saved_x = uint8_t(player_position.player_x);
  player.saved_y = uint8_t(player_position.player_y);
  player.saved_heading = uint8_t(player_position.player_heading);

  std::array<uint8_t, kTaskStateBytes> task{};
  write_task_state(task_state, task);
  std::array<uint8_t, kPlayerBytes> record{};
  write_player(player, record);

  // The steps of the save, counted for the fault hook.
  int steps = 0;
  bool stopped = false;
  auto step = [&] {
    if (steps++ != character_files_state.save_fault_at) return true;
    stopped = character_files_state.save_fault_stops;
    return false;
  };
  auto failed = [&](const char* note) {
    if (!stopped) print_note(note);
    return false;
  };

  const std::string mark = commit_mark(current_character.char_dir);
  if (!settle_character_folder(current_character.char_name))
    return failed("!Saving failed: an earlier save could not be finished. Your last save is kept.");
  const auto files = saved_files(current_character.char_dir, current_character.char_name);
  auto write_work = [&](int i) -> bool {
    const std::string work = work_name(files[size_t(i)]);
    switch (i) {
      case 0: return write_bytes(work, task.data(), task.size());
      case 1: return write_bytes(work, record.data(), record.size());
      case 2: return write_object_file(work.c_str()) == 0;
      default: return write_template_file(work.c_str()) == 0;
    }
  };
  // Every work file is written whole (and closed) before the mark is made; the
  // mark takes its name by a rename, so it is there whole or not at all.
  static constexpr char kMarkText[] = "TASKDATA NVS OBJ CONSTANT.OBJ\r\n";
  bool written = true;
  for (int i = 0; i < 4 && written; ++i) written = step() && write_work(i);
  written = written && step() &&
            write_bytes(work_name(mark), reinterpret_cast<const uint8_t*>(kMarkText),
                        sizeof kMarkText - 1);
  written = written && step() && pc::dos_rename(work_name(mark).c_str(), mark.c_str()) == 0;
  if (!written) {
    if (stopped) return false;
    pc::dos_unlink(work_name(mark).c_str());
    for (const std::string& file : files) pc::dos_unlink(work_name(file).c_str());
    return failed("!Saving failed: the disk may be full or write-protected. Your last save is kept.");
  }
  // From here on the new files are the save.
  if (!finish_save(files, mark, step))
    return failed("!Saving failed: a character file could not be replaced. The save is finished at the next start.");
  save_area(player.map_name);
  notebox_state.notebox_lines = 0;
  return true;
}

}  // namespace ndv

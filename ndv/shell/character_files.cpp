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
#include "ndv/shell/journey_folder.h"
#include "ndv/shell/setup_options.h"
#include "ndv/world/area_persistence.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/view.h"
#include "ndv/world/world_files.h"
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

// The character's own four files in his directory.
struct CharacterFileNames {
  std::string course, record, objects, catalogue;
  explicit CharacterFileNames(const std::string& name)
      : course("TASKDATA"), record(name + ".NVS"), objects(name + ".OBJ"), catalogue("CONSTANT.OBJ") {}
  // In the order a save writes them.
  std::vector<std::string> all() const { return {course, record, objects, catalogue}; }
};

// Pack rows whose object a damaged object file lost (its record missing,
// free or without a name) are set aside, unseen, and saved back as they were;
// the game says so once, when its screen is up.
void set_aside_rows_without_objects() {
  const int aside = set_aside_unread_rows();
  if (aside == 0) return;
  hold_note("!The object file " + current_character.char_name + ".OBJ is damaged: " + std::to_string(aside) +
            (aside == 1 ? " thing of the pack could not be read. It is kept aside, unseen, and comes back"
                        : " things of the pack could not be read. They are kept aside, unseen, and come back") +
            " when the file reads whole again.");
}

enum class CourseFile { kWhole, kCut, kUnreadable };

// "TASKDATA" into the 20 bytes: the four fields and the held task, or the
// four fields alone (16 bytes, no task held). A file of 17 to 19 bytes is a
// held task's file cut short: its fields are whole, and of the held task the
// low bytes are there, the first of which holds every task number.
CourseFile read_course_file(std::array<uint8_t, kTaskStateBytes>& task) {
  const std::string path = character_file("TASKDATA");
  task = {};
  const WholeFileRead whole = read_whole_file(path, task.data(), task.size());
  if (whole == kReadWhole) return CourseFile::kWhole;
  if (whole == kReadMissing) return CourseFile::kUnreadable;
  for (size_t cut = kTaskStateBytes - 1; cut > kTaskStateBytesNoneHeld; --cut) {
    task = {};
    if (read_whole_file(path, task.data(), cut) == kReadWhole) return CourseFile::kCut;
  }
  task = {};
  return read_whole_file(path, task.data(), kTaskStateBytesNoneHeld) == kReadWhole ? CourseFile::kWhole
                                                                                   : CourseFile::kUnreadable;
}

// A cut course file keeps its fields; its held task stays when the bytes left
// of it name a task done before the current one, as a held task always is. The
// game says once what was kept; the next save writes the file whole.
void keep_what_a_cut_course_file_holds() {
  const int32_t held = task_state.held_task;
  const bool kept = held >= 1 && held <= kLastTask && held < task_state.task;
  if (!kept) task_state.held_task = 0;
  hold_note(kept ? "!The course file TASKDATA is damaged (cut short): the course's progress and the waiting "
                   "congratulation of task " + std::to_string(held) + " are kept."
                 : std::string("!The course file TASKDATA is damaged (cut short): the course's progress is kept; "
                               "which task's congratulation waited could not be read."));
}

// A creation writes his record last, under its work name, and then gives it
// its own name. Cut off between the two, the folder holds the whole record
// under its work name and none under its own, nor one taken aside, nor a save's
// mark (a save keeps the old record in place until its mark is made): the
// rename is finished, and the character he made is there to load.
void finish_record_of_a_creation(const std::string& dir, const std::string& name) {
  const std::string record = dir + "\\" + name + ".NVS";
  if (pc::set_marked(commit_mark(dir))) return;
  for (const std::string& there : {record, pc::aside_file_name(record)})
    if (pc::dos_exists(there.c_str())) return;
  const std::string work = pc::work_file_name(record);
  pc::DosFindData found;
  if (pc::dos_findfirst(work.c_str(), 0, &found) != 0) return;
  pc::dos_findclose(&found);
  if (found.size == kPlayerBytes) pc::dos_rename(work.c_str(), record.c_str());
}

// The notes of a settling: a save stopped beside a damaged file did not
// become his game; one a settling had begun to put in place went in without
// the files it could not have, said once, and each named on a note of its own.
constexpr const char* kLastSaveKeptNote = "!Your last save could not be finished; the game before it is kept.";
constexpr const char* kLastSaveWithoutNote = "!Your last save went in without all its files.";

// Whether `name` is a file a save set of `owner`'s folder writes or removes:
// his own, his journal, or one a journey brings (the world's files and those
// a new game makes beside them).
bool is_saved_file(const std::string& name, const std::string& owner) {
  const std::string upper = ascii_upper(name);
  for (const std::string& own : CharacterFileNames(owner).all())
    if (upper == ascii_upper(own)) return true;
  return upper == "PLAYER.LOG" || names_a_journey_file(name, ascii_upper(owner));
}

}  // namespace

SavedFileNames saved_file_names(const std::string& owner) {
  return {[owner](const std::string& name) { return is_saved_file(name, owner); }, is_named_world_file};
}

namespace {

// Settles the folder `dir` of the character `name` (settle_character_folder).
// A save a stop left unfinishable is not put in place: the player hears that
// his game before it is kept when he is loaded or saved next (the title's
// list settles the folders before any game). At a start (`clear_work`, not at
// a save, which reads no folder names) the work files of his folder's sets go
// too, whatever a mark held.
bool settle_folder(const std::string& dir, const std::string& name, bool clear_work) {
  finish_record_of_a_creation(dir, name);
  std::vector<std::string>& told = character_files_state.told_at_settling[name];
  const auto tell = [&told](const std::string& note) {
    for (const std::string& t : told)
      if (t == note) return;
    told.push_back(note);
  };
  if (!settle_description_index(dir))
    tell("!GLOBNFO.NFO of " + name + " was cut off when the game stopped: its last whole state is kept.");
  std::vector<std::string> known = CharacterFileNames(name).all();
  known.push_back("PLAYER.LOG");
  const pc::SetSettled settled = settle_saved_files(dir, saved_file_names(name), known);
  if (settled.old_set_kept()) tell(kLastSaveKeptNote);
  if (!settled.lost.empty()) tell(kLastSaveWithoutNote);
  for (const pc::LostFile& lost : settled.lost) tell("!" + pc::lost_file_line(lost));
  // A journey is settled once his save set is.
  if (!settled.finished || !settle_journey(dir)) return false;
  if (clear_work) pc::clear_work_files(dir, [&dir, &name](const std::string& path) {
      return is_saved_file(path.substr(dir.size() + 1), name);
    });
  return true;
}

void tell_kept_files(const std::string& name) {
  const auto at = character_files_state.told_at_settling.find(name);
  if (at == character_files_state.told_at_settling.end()) return;
  for (const std::string& note : at->second) hold_note(note);
  character_files_state.told_at_settling.erase(at);
}

// What a settling told of a file of his it lost, for a load that cannot go on
// without it ("AINO.NVS: its new copy was cut short; it is lost."); empty
// when it lost none.
std::string lost_file_told(const std::string& name, const std::string& file) {
  const auto at = character_files_state.told_at_settling.find(name);
  if (at == character_files_state.told_at_settling.end()) return "";
  const std::string lost = "!" + file + ":";
  for (const std::string& note : at->second)
    if (note.rfind(lost, 0) == 0 && note.ends_with("it is lost.")) return note.substr(1);
  return "";
}

}  // namespace

bool settle_character_folder(const std::string& name) { return settle_folder(game_path(name), name, true); }

bool record_lost(const std::string& name) {
  if (!lost_file_told(name, name + ".NVS").empty()) return true;
  const std::string dir = game_path(name);
  const CharacterFileNames files(name);
  const std::string record = dir + "\\" + files.record;
  for (const std::string& there : {record, pc::work_file_name(record), pc::aside_file_name(record)})
    if (pc::dos_exists(there.c_str())) return false;
  return pc::dos_exists((dir + "\\" + files.objects).c_str()) && pc::dos_exists((dir + "\\" + files.course).c_str());
}

std::vector<std::string> files_he_is_found_by(const std::string& name) {
  const CharacterFileNames files(name);
  const std::string mark = pc::dos_name_part(commit_mark(""));
  return {files.record,  pc::work_file_name(files.record), pc::aside_file_name(files.record), mark,
          pc::aside_file_name(mark), files.objects, files.course};
}

bool is_character_folder(const std::string& name) {
  const std::string dir = game_path(name), record = dir + "\\" + name + ".NVS";
  if (pc::dos_exists(record.c_str())) return true;
  // A save of his whose settling had begun, stopped before his record was
  // back in place: its mark, whole and checked, writes that record.
  if (pc::marked_set_holds(commit_mark(dir), record)) return true;
  // Under its work name (a save or a creation cut off at its rename) or its
  // aside name alone, only a whole record whose name is the folder's is his.
  for (const std::string& there : {pc::work_file_name(record), pc::aside_file_name(record)}) {
    const int handle = pc::dos_open(there.c_str(), pc::kOpenRead | pc::kOpenBinary);
    if (handle < 0) continue;
    std::array<uint8_t, kPlayerBytes + 1> bytes{};
    const int got = pc::dos_read(handle, bytes.data(), unsigned(bytes.size()));
    pc::dos_close(handle);
    if (got != int(kPlayerBytes)) continue;
    const Player record = read_player(std::span<const uint8_t, kPlayerBytes>(bytes.data(), kPlayerBytes));
    if (upper_dir_name(record.name) == ascii_upper(name)) return true;
  }
  return false;
}

bool load_character_files() {
  character_files_state.character_load_error.clear();
  pc::dos_unlink("TEMP.PLR");
  const std::string& name = current_character.char_name;
  current_character.char_dir = game_path(name);
  settle_character_folder(name);
  // A file a settling lost, without which he cannot be loaded, is named.
  const auto refuse_without = [&name](const std::string& file, const std::string& message) {
    const std::string lost = lost_file_told(name, file);
    character_files_state.told_at_settling.erase(name);
    return refuse_load(lost.empty() ? message : "Your last save went in without " + lost);
  };

  std::array<uint8_t, kTaskStateBytes> task{};
  const CourseFile course = read_course_file(task);
  if (course == CourseFile::kUnreadable)
    return refuse_without("TASKDATA", "The course data of " + name + " (TASKDATA) is missing or damaged.");

  std::array<uint8_t, kPlayerBytes> record{};
  switch (read_whole_file(player_file(), record.data(), record.size())) {
    case kReadMissing:
      return refuse_without(name + ".NVS", record_lost(name) ? name + ".NVS, his record, is lost; his other files are kept in " + name + "."
                                                             : "Wrong character file specified as a command-line parameter.");
    case kReadShort: return refuse_load("The character file " + current_character.char_name + ".NVS is damaged (too short).");
    case kReadWhole: break;
  }

  // His record names the world and the map he stands in; a record that names
  // none is damaged, and is told as his.
  Player loaded = read_player(record);
  if (!is_plain_file_name(field_text(loaded.world_dir), sizeof loaded.world_dir - 1) ||
      !is_map_name(field_text(loaded.map_name)))
    return refuse_load("The character file " + name + ".NVS is damaged (it names no map he stands on).");

  pc::recover_aside_file(object_file());
  if (read_object_file(object_file().c_str()) != 0) return refuse_without(name + ".OBJ", "Couldn't open object data!");
  tell_kept_files(name);

  task_state = read_task_state(task);
  if (course == CourseFile::kCut) keep_what_a_cut_course_file_holds();
  bound_task_state(task_state);
  player = loaded;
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
  set_aside_rows_without_objects();
  if (!description_index_reads_whole()) hold_note(kIndexReadShortNote);
}

bool saved_player_record(std::span<uint8_t, kPlayerBytes> bytes) {
  Player saved = player;
  if (!put_back_set_aside_rows(saved)) return false;
  write_player(saved, bytes);
  return true;
}

bool save_game_files() {
  player.saved_x = uint8_t(player_position.player_x);
  player.saved_y = uint8_t(player_position.player_y);
  player.saved_heading = uint8_t(player_position.player_heading);

  std::array<uint8_t, kTaskStateBytes> task{};
  write_task_state(task_state, task);
  std::array<uint8_t, kPlayerBytes> record{};
  if (!saved_player_record(record)) {
    print_or_hold_note("!Saving failed: the pack has no room for the things kept aside. Your last save is kept.");
    return false;
  }

  // Descriptions of maps made since that the index could not take go now.
  if (!write_unwritten_descriptions()) print_or_hold_note(kIndexNotWrittenNote);
  // A save that could not be finished is finished first: the area's files
  // are made from what is in his folder (its visits, its creatures).
  const std::string& dir = current_character.char_dir;
  const bool settled = settle_folder(dir, current_character.char_name, false);
  tell_kept_files(current_character.char_name);
  // The whole save is one set: the character's four files and the files of
  // the area he is in.
  std::vector<pc::SetFile> files;
  if (settled) {
    const CharacterFileNames names(current_character.char_name);
    files.push_back(bytes_file(dir + "\\" + names.course, {task.begin(), task.begin() + long(task_state_file_bytes(task_state))}));
    files.push_back(bytes_file(dir + "\\" + names.record, {record.begin(), record.end()}));
    files.push_back({dir + "\\" + names.objects, [](const std::string& to) { return write_object_file(to.c_str()) == 0; }});
    files.push_back({dir + "\\" + names.catalogue, [](const std::string& to) { return write_template_file(to.c_str()) == 0; }});
    for (pc::SetFile& file : area_files(field_text(player.map_name))) files.push_back(std::move(file));
  }

  switch (settled ? commit_files(dir, saved_file_names(current_character.char_name), files) : pc::SetWritten::kUnsettled) {
    case pc::SetWritten::kSaved: break;
    case pc::SetWritten::kUnsettled:
      print_or_hold_note("!Saving failed: an earlier save could not be finished. Your last save is kept.");
      return false;
    case pc::SetWritten::kNotWritten:
      settle_character_folder(current_character.char_name);
      print_or_hold_note("!Saving failed: the disk may be full or write-protected. Your last save is kept.");
      return false;
    case pc::SetWritten::kNotReplaced:
      print_or_hold_note("!Saving failed: a character file could not be replaced. The save is finished at the next start.");
      return false;
  }
  area_saved();
  return true;
}

bool save_character_files() {
  if (!save_game_files()) return false;
  notebox_state.notebox_lines = 0;
  return true;
}

}  // namespace ndv

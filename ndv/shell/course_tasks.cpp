/*
 * Runs a game course from a file of fixed-size task records: it reads them, shows the F5 task
 * screen, hands out each task's reward ("feature") and offers the course's completion reward.
 * Everything it does shares task_state (task, goal, accomplished, feature, held_task),
 * course_run.course_countdown and the single task_desc buffer, which every read overwrites.
 * next_task shows the accomplished task, whose reward show_task parks in task_state.feature, then
 * advances. task_feature later gives that feature once the place allows and then calls
 * congratulate_held_task, which shows a task whose congratulation had to wait because the one
 * feature field was taken. A feature of -1 means the course's first screen is still to come; -2
 * means it was just shown.
 */
#include "ndv/shell/course_tasks.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

#include "ndv/base/character_dir.h"
#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/random.h"
#include "ndv/base/record_bytes.h"
#include "ndv/base/text_case.h"
#include "ndv/base/text_lines.h"
#include "ndv/interface/dos_utils.h"
#include "ndv/interface/font_text.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/palette.h"
#include "ndv/interface/pcx.h"
#include "ndv/interface/screen_buffers.h"
#include "ndv/interface/sound_system.h"
#include "ndv/interface/vesa.h"
#include "ndv/interface/widgets.h"
#include "ndv/items/inventory.h"
#include "ndv/items/object_database.h"
#include "ndv/items/ritual_screen.h"
#include "ndv/items/skills.h"
#include "ndv/shell/character_creation.h"
#include "ndv/shell/character_screens.h"
#include "ndv/items/cultural_objects.h"
#include "ndv/shell/new_game_setup.h"
#include "ndv/shell/start_scenarios.h"
#include "ndv/shell/task_screen_layout.h"
#include "ndv/world/diseases.h"
#include "ndv/world/events.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/map_names.h"
#include "ndv/world/map_transitions.h"
#include "ndv/world/terrain_types.h"
#include "platform/pc.h"

namespace ndv {

// Each read_task_desc call clears it first, so after a failed read it holds an empty record.
TaskDesc task_desc;

namespace {

// Tasks run 1..25; record 26 holds the completion, whose reward field is the completion's kind.
constexpr int kCompletionRecord = 26;

// Field by field, for reading and writing alike.
template <class IO, class Desc>
void task_desc_fields(IO& io, Desc& d) {
  io.raw(0, d.title);
  io.raw(100, d.brief[0]);
  io.raw(220, d.brief[1]);
  io.raw(340, d.brief[2]);
  io.i32(460, d.goal);
  io.raw(464, d.accomplished[0]);
  io.raw(564, d.accomplished[1]);
  io.raw(664, d.picture);
  io.i32(679, d.reward);
}

// Every reward and course message goes through this pair: print_note, then note_more.
void note_and_more(const char* text) {
  print_note(text);
  note_more();
}

// A reward of `count` of the template `id`: into the pack, or laid down beside
// the player when his pack is full, so that nothing he was given is lost.
void give_reward(int id, int count) {
  // kNoRow is the failure result of give_object; only then is the template copied and handed to
  // give_or_lay_down.
  if (give_object(id, count) != kNoRow) return;
  copy_template(id);
  give_or_lay_down(count);
}

// find_object returns 0 when no object matches, and then nothing is given and no message tells so.
void give_named(const char* name, int count, int exact) {
  const int id = find_object(std::string_view(name), exact);
  if (id != 0) give_reward(id, count);
}

// A group with no object (id 0) gives nothing.
void give_from_group(const char* group, int count) {
  const int id = objfromgroup(group);
  if (id != 0) give_reward(id, count);
}

// Ten objects of the player's own naming.
void choose_ten_items() {
  note_and_more("+Type in the items you wish to have.");
  note_and_more("+You may use rough descriptions such as QUILT or SWORD or");
  note_and_more("+detailed item names like SMALL LEVER-TRAP or RYE BREAD.");
  // n advances only after a valid item, so an unknown name, an empty line or Escape asks again for
  // the same number; the loop ends only after ten items.
  for (int n = 1; n <= 10;) {
    char prompt[16];
    std::snprintf(prompt, sizeof prompt, "#%d: ", n);
    print_note(prompt);
    move_to(notebox_state.note_cursor_x, notebox_state.note_cursor_y);
    std::string typed = text_upper(input_line(kTextUiBlack, 25));
    const int id = typed.empty() || typed[0] == kKeyEscape ? 0 : find_object(std::string_view(typed), 0);
    if (id == 0) {
      note_and_more("!Invalid item name!");
      continue;
    }
    give_reward(id, 1);
    // The message's name comes from object_store.current_object after AnyObj(id); %.30s keeps at
    // most 30 characters of it.
    AnyObj(id);
    char got[80];
    std::snprintf(got, sizeof got, ":You got %.30s!", object_store.current_object.name);
    note_and_more(got);
    ++n;
  }
  note_and_more("?Allright!");
}

// Codes without a case (1012..1021, 1028 and any other) do nothing here, yet task_feature still
// counts the feature as given.
void give_feature(int code) {
  switch (code) {
    case 1000:
      note_and_more(":You got yourself a trap!");
      give_named("TRAP", 1, 0);
      break;
    case 1001:
      note_and_more(":You've found a trap-fence!");
      zoom_into_scene(2);
      break;
    case 1002: {
      constexpr const char* kGroups[] = {"SWORD", "SPEAR", "CLUB"};
      // rnd(3) indexes the three groups, so it must stay below 3.
      give_from_group(kGroups[rnd(3)], 1);
      note_and_more(":You got yourself a new weapon!");
      break;
    }
    case 1003:
      note_and_more(":You got yourself a shovel!");
      give_named("SHOVEL", 1, 1);
      break;
    case 1004:
      raise_skill("TRACKING");
      note_and_more(":You have improved in TRACKING!");
      break;
    case 1005:
      note_and_more(":You got yourself a bow and arrows!");
      give_from_group("BOW", 1);
      give_named("ARROW", 10, 0);
      break;
    case 1006:
      note_and_more(":You got yourself few maps!");
      give_named("MAP", 3, 0);
      break;
    case 1007:
      raise_skill("SURVIVAL");
      note_and_more(":You have improved in SURVIVAL!");
      break;
    case 1008:
      note_and_more(":You got yourself an axe!");
      give_named("HANDAXE", 1, 0);
      break;
    case 1009:
      note_and_more(":You got a fishing rod!");
      give_named("FISHING ROD", 1, 0);
      break;
    case 1010:
      note_and_more(":Here is a dwelling place for you!");
      // Places a dwelling under the player; this is why 1010 is among the codes that need a place.
      set_terrain(player_position.player_x, player_position.player_y, terrain_byte::kDwelling);
      break;
    case 1011:
      note_and_more(":You got some cooking equipment!");
      give_named("POT", 1, 0);
      give_named("BAG OF SALT", 1, 1);
      break;
    case 1022:
      note_and_more(":You got some torches!");
      give_named("TORCH", 3, 1);
      break;
    case 1023:
      // The ritual screen draws over the game screen, so the screen is saved first and copy 1
      // restored after.
      save_screen_and_palette();
      ritual_screen(RitualScreenMode::kNewRitualOffered);
      restore_screen_copy(1);
      break;
    case 1024:
      note_and_more(":You become ill. That's bad!");
      catch_epidemic_disease();
      break;
    case 1025:
      note_and_more(":There should Njerpez camps around here.");
      news_njerpez_camps();
      news_njerpez_camps();
      break;
    case 1026:
      note_and_more(":You arrive at the place where someone has gotten killed by a beast.");
      enter_beast_victim_scene();
      break;
    case 1027:
      note_and_more(":Some bandits have moved at this area.");
      for (int i = 0; i < 3; ++i) news_crimewave();
      break;
    case 1029: choose_ten_items(); break;
    case 1030:
      note_and_more(":You find a dead man.");
      enter_casualty_scene_4();
      break;
    default: break;
  }
}

// The reminder is told once: not again while its last line is the last note
// (a command's own reminder, then the one of F5's task screen).
void remind_of_waiting_feature() {
  // Only a note printed after this reminder lets it appear again, so the 1-in-5 calls from
  // task_feature do not repeat it line after line.
  constexpr const char* kWhere = ":Get to unfamiliar forest-area on a wilderness map to get it!";
  if (notebox_state.lastnote == kWhere) return;
  print_note("+Task related feature is coming up!");
  print_note(kWhere);
}

// The reward of task n (1..25), 0 for none.
int32_t task_reward(int n) {
  // Reads record n, so it overwrites task_desc; callers that need the current task's record must
  // read it again afterwards.
  return n >= 1 && n < kCompletionRecord && read_task_desc(n) ? task_desc.reward : 0;
}

// The accomplished task has a reward of its own while an earlier one still
// waits for its place (or an earlier congratulation waits): the one field of
// the course's progress holds a single reward, so this task's congratulation,
// which hands out the new one, waits its turn.
bool reward_held_back() {
  // Example: task 5 is accomplished while feature 1003 still waits; if task 5's record has a
  // reward, its congratulation (which would overwrite feature) is held back.
  return task_state.accomplished != 0 && (task_state.feature > 0 || task_state.held_task != 0) &&
         task_reward(task_state.task) != 0;
}

// The codes that enter a scene or change the terrain around the player; these wait for
// feature_place_ok.
bool needs_a_place(int code) {
  return code == 1001 || code == 1010 || code == 1025 || code == 1026 || code == 1027 || code == 1030;
}

// Any other key is ignored; the loop never returns without one of these two.
void wait_space_or_escape() {
  for (;;) {
    const int key = get_key();
    if (key == ' ' || key == kKeyEscape) return;
  }
}

constexpr const char* kAdvice[] = {
    "There are several ways to accomplish each task. Sometimes",
    "you need to find a proper place or get specific equipment",
    "before it's even possible to accomplish the task. ",
    "Therefore you should be aware of possibilities the game",
    "has got to offer,use your creativity and find alternative",
    "ways to get the tasks done. Sometimes it may take some",
    "time before circumstances are correct for the task to be",
    "done. Some extra work and patience will be also needed",
    "regularly. But as you advance - you will be rewarded...",
};

constexpr const char* kFirstScreen[] = {
    "This screen shows information about the game-course",
    "you have selected. Your first task is also shown",
    "above. However it may be a good idea to get to",
    "know your character and the terrain around you first",
    "by living peacefully for a few days. There's really",
    "no need to rush ahead.",
};

// Marks: tasks before the current one get X, later ones a blank, the current one ? (yellow) or X
// in light red when accomplished. Example: on task 3, not done: 1 X, 2 X, 3 ?, 4 onwards blank.
// Every row reads a record, so task_desc is overwritten.
void draw_task_list() {
  namespace at = task_screen_layout;
  // The title record is copied out before the loop reads the task records into task_desc.
  const TaskDesc title = read_task_desc(0) ? task_desc : TaskDesc{};
  draw_box(at::kListLeft, at::kListTitleBoxTop, at::kListRight, at::kListTitleBoxBottom, kBoxBlue);
  out_text(at::kCourseTitleX, at::kCourseTitleY, field_text(title.title).c_str(), kTextYellowOutlined);
  out_text(at::kCourseTitleX, at::kListHeadingY, "LIST OF TASKS:", kTextUi);
  for (int n = 1; n <= kLastTask; ++n) {
    char mark = n > task_state.task ? ' ' : 'X';
    int colour = kTextWhiteOutlined;
    if (n == task_state.task) {
      mark = task_state.accomplished ? 'X' : '?';
      colour = task_state.accomplished ? kTextLightRedOutlined : kTextYellowOutlined;
    }
    std::string name;
    if (read_task_desc(n)) name = field_text(task_desc.title);
    char line[128];
    std::snprintf(line, sizeof line, "%c.%s", mark, name.c_str());
    // The label colour is shared text state; it is reset to kTextUiBlack after the loop so later
    // buttons draw as usual.
    text_state.button_label_colour = colour;
    draw_key_button(at::kListLeft, int(at::kListFirstY + at::kListStep * n), line);
  }
  text_state.button_label_colour = kTextUiBlack;
}

}  // namespace

TaskDesc read_task_desc_record(std::span<const uint8_t, kTaskDescBytes> bytes) {
  TaskDesc d;
  record_bytes::FieldReader io{bytes.data()};
  task_desc_fields(io, d);
  return d;
}

void write_task_desc_record(const TaskDesc& desc, std::span<uint8_t, kTaskDescBytes> bytes) {
  record_bytes::FieldWriter io{bytes.data()};
  task_desc_fields(io, desc);
}

// The file is opened anew for each record; a record past the end, a failed seek or a short read
// returns false with task_desc left empty.
bool read_task_desc(int n) {
  task_desc = {};
  if (n < 0 || n >= kTaskRecords) return false;
  pc::DosFile* file = pc::dos_fopen(character_file("TASKDESC").c_str(), "rb");
  if (!file) return false;
  std::array<uint8_t, kTaskDescBytes> bytes{};
  const bool whole = pc::dos_fseek(file, long(n) * kTaskDescBytes, SEEK_SET) == 0 &&
                     pc::dos_fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
  pc::dos_fclose(file);
  if (!whole) return false;
  task_desc = read_task_desc_record(bytes);
  return true;
}

// All three conditions must hold: the world map, a cell whose terrain has the trees flag, and no
// saved local map file for that cell, which marks a forest area not yet visited.
int feature_place_ok() {
  if (loaded_map.map_level != kWorldMapKind) return 0;
  if (!terrain_has_flag(get_terrain(player_position.player_x, player_position.player_y), kTerrainTrees)) return 0;
  return pc::dos_exists(character_file(local_map_name(player_position.player_x, player_position.player_y) + ".map").c_str()) ? 0 : 1;
}

// With the first screen not yet shown (-1) no feature is given. feature is set to 0 before the
// feature is given, so that congratulate_held_task, which does nothing while a feature waits, can
// show the held task.
int task_feature(int code) {
  if (task_state.feature == -1) return 0;
  if (needs_a_place(code) && !feature_place_ok()) {
    if (rnd(5) == 0) remind_of_waiting_feature();
    return 0;
  }
  task_state.feature = 0;
  note_and_more("?Task related feature comes up ... ");
  give_feature(code);
  // A task done while this waited is congratulated now, and its reward waits
  // in turn.
  congratulate_held_task();
  return 1;
}

// Kinds 2 and 3 only set a feature for task_feature to give later (1010 house, 1023 ritual, 1029
// ten items); kind 1's choices, and the second choice of kind 3, act at once. Escape changes
// nothing, so the task stays at 26 and F5 brings this screen back.
void course_completed(int kind) {
  music_start(true, "ALKUJOIK");
  save_screen_and_palette();
  fade_out();
  // The picture is narrower than the screen: nothing of the game screen may
  // show beside it.
  clear_screen();
  pcx_flags.keep_palette = true;
  load_pcx("PROFILE.PCX", 0, 0);
  pcx_flags.keep_palette = false;
  text_state.no_fill = true;
  draw_window(0, 0, 800, 400, "GAME COURSE COMPLETED");
  text_state.no_fill = false;
  draw_box(0, 400, 800, 600, 1);
  out_text(10, 410, "Congratulations! You have now succesfully lived through a complete game course!", kTextYellowOutlined);
  out_text(10, 420, "You have earned one the following special features as a reward. Press a proper key", kTextYellowOutlined);
  out_text(10, 430, "to get your reward or <ESC> to return to game to find a better moment or place", kTextYellowOutlined);
  out_text(10, 440, "for your reward - in that case you may get your reward later by pressing <F5>.", kTextYellowOutlined);
  out_text(10, 460, "Choose one of the following features:", kTextWhiteOutlined);
  fade_in();
  const char* first = "<1>.Attribute increase (increases all your attributes such as strength, agility etc.)";
  const char* second = "<2>.Open/develope your skills (five options)";
  if (kind == 2) {
    first = "<1>.Your very own house (will be built to location you are at)";
    second = "<2>.Learn new ritual (or get closer to supernatural world if there's nothing to learn)";
  } else if (kind == 3) {
    first = "<1>.10 new items (select them by yourself)";
  }
  // The choices are read on the blue box, in the colour of the line above them.
  text_state.button_label_colour = kTextWhiteOutlined;
  draw_key_button(10, 500, first);
  draw_key_button(10, 520, second);
  draw_key_button(10, 560, "<ESC>.Return to game and get your reward later");
  text_state.button_label_colour = kTextUiBlack;
  int key = 0;
  // Only 1, 2 and Escape end the wait.
  do key = get_key(); while (key != '1' && key != '2' && key != kKeyEscape);
  if (key != kKeyEscape) {
    // This default covers the second choice of kinds 1 and 3, which both call spend_option_points.
    const char* message = "Now you can open unknown skills or develope your known skills.";
    if (kind == 1 && key == '1') message = "Your physical and mental attributes have been increased!";
    if (kind == 2 && key == '1') message = "You'll get your very own house now.";
    if (kind == 2 && key == '2') message = "You'll now learn a new ritual or get closer to supernatural beings.";
    if (kind == 3 && key == '1') message = "You'll now get 10 new items.";
    draw_box(0, 400, 800, 600, kBoxBlue);
    out_text(10, 500, message, kTextLightGreenOutlined);
    draw_key_button(10, 550, "Press SPACE or ESC to continue");
    wait_space_or_escape();
    if (kind == 2) task_state.feature = key == '1' ? 1010 : 1023;
    else if (kind == 3 && key == '1') task_state.feature = 1029;
    else if (key == '1') raise_attributes();
    else spend_option_points();
  }
  fade_out();
  clear_screen();
  load_game_palette();
  restore_screen_copy(1);
  // A chosen reward ends the course: task and goal both become kFreeGame, and F5 then offers
  // choose_game_course.
  if (key != kKeyEscape) {
    note_and_more("?Press [F5] to select another game course.");
    task_state.task = kFreeGame;
    task_state.goal = kFreeGame;
  }
}

// Three cases: the free game chooses a course; the completion record (task 26 or above) shows the
// completion unless a reward or a held congratulation still waits; otherwise the current task is
// shown.
int task_screen() {
  if (task_state.task == kFreeGame && task_state.goal == kFreeGame) {
    choose_game_course();
    return 0;
  }
  if (task_state.task >= kCompletionRecord) {
    // The completion's choices may set a reward of their own: a reward still
    // waiting for its place, and every congratulation behind it, come first.
    if (task_state.feature > 0 || task_state.held_task != 0) {
      remind_of_waiting_feature();
      return 0;
    }
    read_task_desc(kCompletionRecord);
    course_completed(task_desc.reward);
    return 0;
  }
  save_screen_and_palette();
  // On the first display the feature goes from -1 to -2, which tells next_task not to advance;
  // countdown -1 makes show_task draw the introduction.
  if (task_state.feature == -1) {
    task_state.feature = -2;
    task_state.accomplished = 0;
    course_run.course_countdown = -1;
  }
  show_task(task_state.task, task_state.accomplished != 0);
  return 0;
}

// show_task ends by restoring screen copy 1, so callers must call save_screen_and_palette before
// it. It reads record n after draw_task_list, because the list overwrites task_desc.
void show_task(int n, bool done) {
  namespace at = task_screen_layout;
  load_screen_file("TASKER.SCR");
  // The introduction is drawn only once; the countdown then becomes 2.
  if (course_run.course_countdown == -1) {
    draw_box(10, 200, 450, 320, 7);
    for (int i = 0; i < 6; ++i) out_text(20, 210 + 10 * i, kFirstScreen[i], kTextUiBlack);
    draw_key_button(20, 285, "F5.Displays this screen again during the game");
    course_run.course_countdown = 2;
  }
  draw_task_list();
  read_task_desc(n);
  const TaskDesc& d = task_desc;
  const char* heading = "Title of your next task is:";
  int heading_colour = kTextWhiteOutlined;
  if (done) {
    play_sound("ALKUJOIK", kPlayExclusiveMinor);
    heading = "CONGRATULATIONS! You've succesfully accomplished this task:";
    heading_colour = kTextUiOutlined;
    course_run.course_countdown = 2;
    // A task without a reward leaves one still waiting for its place (an
    // unfamiliar forest) where it was: only a new reward takes its turn.
    if (d.reward != 0) task_state.feature = d.reward;
    const std::string picture = field_text(d.picture);
    // The picture field is loaded only when is_plain_file_name accepts it with a limit of 12;
    // otherwise no picture is shown.
    if (is_plain_file_name(picture, 12)) {
      pcx_flags.keep_palette = true;
      pcx_flags.frame = true;
      load_pcx(picture.c_str(), at::kPictureX, at::kPictureY);
      pcx_flags.frame = false;
      pcx_flags.keep_palette = false;
    }
  } else {
    play_sound("MELODY2", kPlayExclusiveMinor);
  }
  draw_box(at::kTopBoxLeft, at::kTopBoxTop, at::kTopBoxRight, at::kTopBoxBottom, done ? kBoxBlue : 1);
  out_text(at::kTopTextX, at::kHeadingY, heading, heading_colour);
  out_text(at::kTopTextX, at::kTitleY, field_text(d.title).c_str(), kTextYellowOutlined);
  if (done) {
    for (int i = 0; i < 2; ++i)
      out_text(at::kTopTextX, at::kLinesY + at::kLineStep * i, field_text(d.accomplished[i]).c_str(),
               kTextLightGreenOutlined);
    draw_key_button(at::kTopTextX, at::kButtonY, " Press SPACE or ESC to continue ");
  } else {
    out_text(at::kTopTextX, at::kBriefHeadingY, "Brief task information:", kTextWhiteOutlined);
    for (int i = 0; i < 3; ++i)
      out_text(at::kTopTextX, at::kLinesY + at::kLineStep * i, field_text(d.brief[i]).c_str(), kTextUiOutlined);
    // The advice on text rows 39 to 47, so that its last line ends above the button.
    draw_box(10, 452, 477, 566, 15);
    // Rows are 47/4 pixels apart: i = 0 gives 47 * 39 / 4 = 458, i = 8 gives 2209 / 4 = 552,
    // inside the box from 452 to 566.
    for (int i = 0; i < 9; ++i) out_text(15, 47 * (39 + i) / 4, kAdvice[i], kTextUiBlack);
    draw_key_button(15, 570, " Press SPACE or ESC to continue ");
  }
  wait_space_or_escape();
  fade_out_sounds(3);
  restore_screen_copy(1);
}

// Example: held 3, current task 6, and tasks 4 and 5 both have rewards: task 3 is shown now and 4
// becomes the held task. task_reward overwrites task_desc, but show_task reads the record again.
void congratulate_held_task() {
  const int held = task_state.held_task;
  if (held == 0 || task_state.feature > 0) return;
  // The next one to wait: the first task after it, before the current one,
  // with a reward (those without were congratulated in their time).
  int next = 0;
  for (int n = held + 1; n < task_state.task && n < kCompletionRecord && next == 0; ++n)
    if (task_reward(n) != 0) next = n;
  task_state.held_task = next;
  save_screen_and_palette();
  show_task(held, true);
}

void next_task() {
  // A congratulation that can go now is shown before the new task is judged.
  if (task_state.held_task != 0 && task_state.feature <= 0) congratulate_held_task();
  // In this branch task_screen shows the new task's brief, because accomplished was cleared.
  if (reward_held_back()) {
    // Its congratulation waits; the next task begins and is shown.
    if (task_state.held_task == 0) task_state.held_task = task_state.task;
    ++task_state.task;
    task_state.accomplished = 0;
    read_task_desc(task_state.task);
    task_state.goal = task_desc.goal;
    task_screen();
    // At the completion record task_screen has already printed the reminder itself, because
    // held_task is set.
    if (task_state.task < kCompletionRecord) remind_of_waiting_feature();
    return;
  }
  // Shows the accomplished task's congratulation, which puts its reward into the feature, or the
  // first screen.
  task_screen();
  // A course completed (or the free game) has no next task to move to.
  if (task_state.task == kFreeGame) return;
  // After the first screen the shown task is still the one to play, so the task is not advanced;
  // only the -2 mark is cleared.
  if (task_state.feature == -2) {
    task_state.feature = 0;
  } else if (task_state.task < kCompletionRecord) {
    ++task_state.task;
    print_note("+Play freely now and press [F5] when you are ready and willing to see your next task.");
    note_more();
  }
  task_state.accomplished = 0;
  // Read again because the screens overwrote task_desc; goal is the event code that accomplishes
  // the task now current.
  read_task_desc(task_state.task);
  task_state.goal = task_desc.goal;
}

}  // namespace ndv

/*
 * Sets up a new game's world in the folder `dir` and lets the player choose a game course.
 * new_game_setup runs the steps in a fixed order: it builds the object catalogue, removes files
 * named as a world's, runs campaign and scenario selection, reads the start sheet, writes an empty
 * area creature file, and makes CONSTANT.CRE either by copying DEFAULT.CRS or by generating it.
 * Scenario 0 is read from `dir` and the others from the current folder; the chosen scenario's text
 * becomes story.txt. Failed writes end the program through exit_game. choose_game_course copies
 * one course file to the character's TASKDESC and writes the matching task state to TASKDATA.
 */
#include "ndv/shell/new_game_setup.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

#include "ndv/base/character_dir.h"
#include "ndv/base/map_descriptions.h"
#include "ndv/base/player.h"
#include "ndv/base/safe_file.h"
#include "ndv/base/text_lines.h"
#include "ndv/creatures/creature.h"
#include "ndv/creatures/population.h"
#include "ndv/interface/dos_utils.h"
#include "ndv/interface/exit_game.h"
#include "ndv/interface/font_text.h"
#include "ndv/shell/game_screen.h"
#include "ndv/interface/palette.h"
#include "ndv/interface/pcx.h"
#include "ndv/interface/screen_buffers.h"
#include "ndv/interface/vesa.h"
#include "ndv/interface/widgets.h"
#include "ndv/items/object_catalogue.h"
#include "ndv/items/object_database.h"
#include "ndv/shell/character_creation.h"
#include "ndv/shell/character_files.h"
#include "ndv/items/cultural_objects.h"
#include "ndv/shell/game_course.h"
#include "ndv/world/area_persistence.h"
#include "ndv/world/arrival.h"
#include "ndv/world/campaign_selection.h"
#include "ndv/world/world_files.h"
#include "platform/pc.h"

namespace ndv {

namespace {

// DEFAULT.CRS is offered for the quick copy only when its size equals this exactly.
constexpr int kDefaultCrsBytes = kCreatureFileRecords * int(kCreatureRecordBytes);
// The scenarios' lines begin at x 35 and end ten pixels before the window's right edge.
constexpr int kScenarioLineWidth = 790 - 35;

// DEFAULT.CRS is looked up in the current folder. A missing file, or one of any other size, leaves
// generation as the only way.
bool default_creatures_usable() {
  pc::DosFindData found;
  if (pc::dos_findfirst("DEFAULT.CRS", 0, &found) != 0) return false;
  pc::dos_findclose(&found);
  return found.size == uint32_t(kDefaultCrsBytes);
}

// The title of the scenario file and its menu line, or false when it is not there.
bool scenario_lines(int n, const std::string& dir, std::string* title, std::string* description) {
  // Only the first two lines are read, the title and then the menu line, with limits of 79 and 99
  // given to read_text_line.
  pc::DosFile* file = pc::dos_fopen(scenario_file(n, dir).c_str(), "rt");
  if (!file) return false;
  read_text_line(file, 79, title);
  read_text_line(file, 99, description);
  pc::dos_fclose(file);
  return true;
}

// A file of the folder a new game is set up in.
std::string file_in(const std::string& dir, const std::string& name) { return dir + "\\" + name; }

// With no usable DEFAULT.CRS no question is asked and the creatures are generated.
void quick_or_slow(const std::string& dir) {
  bool quick = false;
  if (default_creatures_usable()) {
    out_text(10, 50, "Now it's time to randomize creatures of the Tundravale.", kTextUi);
    out_text(10, 70, "This can be lengthy process if executed completely but", kTextUi);
    out_text(10, 80, "you can use previously created creatures and skip this", kTextUi);
    out_text(10, 90, "part very quickly.", kTextUi);
    out_text(10, 110, "Using previously created creatures won't make the game less interesting", kTextUi);
    out_text(10, 120, "but only less random.", kTextUi);
    out_text(10, 130, "Choose:", kTextUi);
    draw_button_row(10, 160, "<Q>uick.or*<S>low.(and complete) method?*");
    // Keys other than Q or S, in either case, are ignored; only Q chooses the copy.
    for (;;) {
      const int key = get_key();
      if (key == 'Q' || key == 'q') quick = true;
      if (key == 'Q' || key == 'q' || key == 'S' || key == 's') break;
    }
  }
  if (quick) {
    out_text(10, 180, "Copying beings ... ", kTextWhiteOutlined);
    if (pc::dos_copy_file("DEFAULT.CRS", file_in(dir, "CONSTANT.CRE").c_str()) != pc::FileCopy::kCopied) exit_game("ERROR! Not enough diskspace?");
    out_text(10, 200, "Ok!", kTextWhiteOutlined);
    return;
  }
  // The generator never gives a person the portrait the player took.
  if (create_creature_file(dir) != 0) exit_game("ERROR! Not enough diskspace?");
}

}  // namespace

std::string scenario_file(int n, const std::string& dir) {
  // Scenario 0 is taken from the new game's folder and the others from the current folder: n = 2
  // gives "RNDCAMP.2".
  if (n == 0) return file_in(dir, "RNDCAMP.0");
  return "RNDCAMP." + std::to_string(n);
}

int scenario_count(const std::string& dir) {
  // Counting starts at 0 and stops at the first missing number, so a gap ends it: with RNDCAMP.0,
  // .1 and .3 present the count is 2.
  int n = 0;
  while (pc::dos_exists(scenario_file(n, dir).c_str())) ++n;
  return n;
}

void create_object_catalogue(const std::string& dir) {
  // The catalogue is made in dir, its CONSTANT.OBJ is copied into the current folder, and the
  // templates are then loaded from dir.
  if (create_catalogue(dir) == -1) exit_game("ERROR! Not enough diskspace?");
  pc::dos_copy_file(file_in(dir, "CONSTANT.OBJ").c_str(), "CONSTANT.OBJ");
  if (load_templates(dir) == -1) exit_game("ERROR! Not enough diskspace?");
}

// Builds the text of story.txt: a "Scenario: " line made from the first line, then every line from
// the third on, in pieces of 109 characters, each ending in CR LF. The second line, the menu
// description, is left out. A file that will not open gives empty bytes.
std::vector<uint8_t> story_text(int n, const std::string& dir) {
  std::vector<uint8_t> story;
  pc::DosFile* file = pc::dos_fopen(scenario_file(n, dir).c_str(), "rb");
  if (!file) return story;
  std::vector<uint8_t> bytes;
  uint8_t buffer[4096];
  for (size_t got; (got = pc::dos_fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.insert(bytes.end(), buffer, buffer + got);
  pc::dos_fclose(file);
  // Lines as the text-mode reader gives them: CR LF as LF, each with its end.
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Only a CR followed by LF is dropped, so each line ends in LF alone and a lone CR stays in
    // the text.
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    line += char(bytes[i]);
    if (bytes[i] == '\n') {
      lines.push_back(line);
      line.clear();
    }
  }
  if (!line.empty()) lines.push_back(line);
  auto put = [&](const std::string& text) { story.insert(story.end(), text.begin(), text.end()); };
  auto without_end = [](std::string text) {
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  };
  put("Scenario: ");
  // The title is cut to 109 characters and, unlike the later lines, is kept even when it has no
  // line end.
  if (!lines.empty()) put(without_end(lines[0]).substr(0, 109));
  put("\r\n\r");
  for (size_t i = 2; i < lines.size(); ++i) {
    // A line of the copy is read in pieces of 109 characters; a last line
    // without its end is not copied.
    const std::string& whole = lines[i];
    for (size_t at = 0; at < whole.size(); at += 109) {
      std::string piece = whole.substr(at, 109);
      // A 250-character line with no LF gives pieces at 0, 109 and 218, and the last one, 32
      // characters, is dropped. The same line with its LF ends in a 33-character piece that is
      // written without the LF.
      if (piece.back() != '\n' && at + 109 >= whole.size()) break;
      if (piece.back() == '\n') piece.pop_back();
      put(piece);
      put("\r\n");
    }
  }
  return story;
}

int preview_scenario(int k, const std::string& dir) {
  // Writes the story to story.txt in dir and shows it. Returns 1 for Y and 0 for N, in either
  // case, and keeps waiting through any other key. A failed write ends the program.
  std::snprintf(player.world_dir, sizeof player.world_dir, "%s", dir.c_str());
  const std::vector<uint8_t> story = story_text(k, dir);
  if (!write_file_safely(file_in(dir, "story.txt"), story.data(), story.size()))
    exit_game("Failed to save character!");
  show_story_of(dir);
  out_text(10, 30, "Select this scenario? ", kTextUi);
  draw_button_row(10, 45, "<Y>es*<N>o*");
  for (;;) {
    const int key = get_key();
    if (key == 'N' || key == 'n') return 0;
    if (key == 'Y' || key == 'y') return 1;
  }
}

// Only leading digits are read: "12x" gives 12, and empty input or input that starts with a
// non-digit gives 0, which picks scenario 0.
int scenario_number(const char* typed) {
  int n = 0;
  for (const char* c = typed; *c >= '0' && *c <= '9'; ++c) n = n * 10 + (*c - '0');
  return n;
}

std::string choose_scenario(const std::string& dir) {
  // A CAMPAIGN.DAT holding the single line RND is written only when none exists; if it cannot be
  // opened, nothing is written.
  if (!pc::dos_exists("CAMPAIGN.DAT")) {
    pc::DosFile* file = pc::dos_fopen("CAMPAIGN.DAT", "wt");
    if (file) {
      write_text_line(file, "RND");
      pc::dos_fclose(file);
    }
  }
  const int count = scenario_count(dir);
  if (count == 0) exit_game("ERROR! No starting scenarios found (RNDCAMP.0 is missing)!");
  for (;;) {
    clear_screen();
    load_game_palette();
    blank_palette();
    draw_window(0, 0, 800, 600, "Available starting scenarios:");
    int y = 0;
    for (int n = 0; n < count; ++n) {
      std::string title, description;
      scenario_lines(n, dir, &title, &description);
      // Each scenario takes 35.25 pixels: n = 0 starts at y 35, n = 1 at int(70.5) = 70, n = 2 at
      // 105. The y += 11 leaves y on the last description line, and the prompt goes 30 pixels
      // below that.
      y = int(3 * n * 11.75 + 35.25);
      char number[16];
      std::snprintf(number, sizeof number, "%d. ", n);
      out_text(10, y, number, kTextWhiteOutlined);
      // A world's own scenario may have lines longer than the window is wide.
      out_text(35, y, fitted_text(title, kScenarioLineWidth).c_str(), kTextYellowOutlined);
      out_text(35, y + 11, fitted_text(description, kScenarioLineWidth).c_str(), kTextLightGreyOutlined);
      y += 11;
    }
    out_text(10, y + 30, "Select starting scenario? ", kTextLightGreenOutlined);
    fade_in();
    move_to(220, y + 30);
    const int k = scenario_number(input_line(kTextWhite, 2).c_str());
    // A number past the last scenario redraws the list and asks again.
    if (k < 0 || k >= count) continue;
    fade_out();
    // The choice plus 100 is stored before the preview, so a declined preview leaves it there
    // until the next choice overwrites it.
    player.pending_scenario = k + 100;
    if (preview_scenario(k, dir) == 1) break;
  }
  return dir;
}

// The first line of STARTMAP names the start sheet. Trailing CRs and spaces are cut off. The
// program ends if the name is empty or does not fit player.map_name with a terminating zero.
void read_start_map(const std::string& dir) {
  pc::DosFile* file = pc::dos_fopen(file_in(dir, "STARTMAP").c_str(), "rt");
  std::string sheet;
  if (file) {
    read_text_line(file, 19, &sheet);
    pc::dos_fclose(file);
  }
  while (!sheet.empty() && (sheet.back() == '\r' || sheet.back() == ' ')) sheet.pop_back();
  if (sheet.empty() || sheet.size() >= sizeof player.map_name)
    exit_game("ERROR! The world has no start map (STARTMAP)!");
  std::memset(player.map_name, 0, sizeof player.map_name);
  std::memcpy(player.map_name, sheet.data(), sheet.size());
  // No fixed start point is stored: saved_x takes kStartAnywhereDry, heading 3, and the world is
  // 20 columns by 20 rows.
  player.saved_x = kStartAnywhereDry;
  player.saved_y = 0;
  player.saved_heading = 3;
  player.world_columns = 20;
  player.world_rows = 20;
}

// Builds one record from partner_record with no body and both names zeroed, then copies it into
// every one of the kAreaCreatureRecords slots of <NAME>.CRS in dir. Returns 0 when written and -1
// when the write fails.
int write_empty_area_creatures(const std::string& dir) {
  Creature empty = scene_creatures.partner_record;
  empty.body = kBodyNone;
  std::memset(empty.shown_name, 0, sizeof empty.shown_name);
  std::memset(empty.personal_name, 0, sizeof empty.personal_name);
  std::vector<uint8_t> bytes(size_t(kAreaCreatureRecords) * kCreatureRecordBytes);
  write_creature_record(empty, std::span<uint8_t, kCreatureRecordBytes>(bytes.data(), kCreatureRecordBytes));
  for (int n = 1; n < kAreaCreatureRecords; ++n)
    std::memcpy(bytes.data() + size_t(n) * kCreatureRecordBytes, bytes.data(), kCreatureRecordBytes);
  return write_file_safely(file_in(dir, upper_dir_name(player.name) + ".CRS"), bytes.data(), bytes.size()) ? 0 : -1;
}

void clean_character_dir(const std::string& dir) {
  // By their names alone: the files of a world named after its sheets and
  // its maps, its description index and its visits. A file of another name
  // is the player's, whatever its extension.
  for (const std::string& name : files_in(dir, "*.*"))
    if (is_named_world_file(name)) pc::dos_unlink(file_in(dir, name).c_str());
  // The description index went with the "*.NFO" files.
  description_index_replaced();
}

// The steps run in this order, each writing into dir. player.start_region is reset before the
// scenario choice, and world_dir is set again from the chosen folder before the start map is read.
void new_game_setup(const std::string& dir) {
  fade_out();
  clear_screen();
  load_game_palette();
  out_text(10, 0, "Just a moment ... ", kTextWhite);
  create_object_catalogue(dir);
  out_text(10, 15, "Objects created.", kTextUi);
  out_text(10, 30, "Character directory created.", kTextUi);
  out_text(10, 45, "Cleaning up ... ", kTextUi);
  clean_character_dir(dir);
  out_text(10, 55, "Campaign selection... ", kTextUi);
  campaign_selection(dir);
  player.start_region = 0;
  // choose_scenario hands back dir itself, so world_dir is dir and world_dir_upper is dir in
  // capitals.
  const std::string world = choose_scenario(dir);
  std::snprintf(player.world_dir, sizeof player.world_dir, "%s", world.c_str());
  std::snprintf(player.world_dir_upper, sizeof player.world_dir_upper, "%s", ascii_upper(world).c_str());
  read_start_map(dir);

  clear_screen();
  load_game_palette();
  draw_window(0, 0, 800, 600, "CREATURE CREATION");
  int x = 10 + out_text(10, 30, "Creating ", kTextUi);
  const std::string own = upper_dir_name(player.name);
  // The path shown on screen is built from the player's name, <NAME>\<NAME>.CRS, not from dir.
  const std::string crs = own + "\\" + own + ".CRS";
  x += out_text(x, 30, crs.c_str(), kTextLightGrey);
  x += out_text(x, 30, " ... ", kTextUi);
  if (write_empty_area_creatures(dir) != 0) exit_game("ERROR! Not enough diskspace?");
  out_text(x, 30, "Ok!", kTextUi);
  quick_or_slow(dir);
  draw_key_button(10, 300, " Press a key to continue ");
  get_key();
  fade_out();
  clear_screen();
  load_game_palette();
}

namespace {

// Indexed by key - '1': key 1 picks WILD.TAS, 2 HUNT.TAS and 3 MISC.TAS; key 0, the free game,
// needs no file.
constexpr const char* kCourseFiles[] = {"WILD.TAS", "HUNT.TAS", "MISC.TAS"};

void course_text(int x, const int* ys, const char* const* lines, int count, int colour) {
  for (int i = 0; i < count; ++i) out_text(x, ys[i], lines[i], colour);
}

void draw_course_menu() {
  // keep_palette stays set only while the four pictures load, and no_fill only around the window
  // frame; both are cleared right after.
  pcx_flags.keep_palette = true;
  load_pcx("SKI.PCX", 0, 10);
  load_pcx("WALKIE.PCX", 400, 10);
  load_pcx("STAG.PCX", 0, 300);
  load_pcx("WE.PCX", 400, 300);
  pcx_flags.keep_palette = false;
  text_state.no_fill = true;
  draw_window(0, 0, 800, 600, "SELECT GAME-COURSE");
  text_state.no_fill = false;
  text_state.button_label_colour = kTextYellowOutlined;
  draw_key_button(10, 30, "0.THE TUNDRAVALE");
  static constexpr int kFreeYs[] = {210, 220, 230, 240, 250, 260};
  static constexpr const char* kFree[] = {
      "This is a free game-course where you have no", "tasks or duties except the ones you decide to",
      "do or try out by yourself. Everything is up to", "you. This is a good way for rookies to find out",
      "features of the game and the ultimate way of", "gaming for experienced, freedom desiring players."};
  course_text(10, kFreeYs, kFree, 6, kTextLightGreyOutlined);  // outlined, as the others: it lies on the snow
  draw_key_button(10, 310, "2.HUNTING");
  static constexpr int kHuntYs[] = {490, 500, 510};
  static constexpr const char* kHunt[] = {"Tasks from basic hunting maneuvers to advanced",
                                          "hunting techniques (both active and passive) and",
                                          "hunting related wilderness survival."};
  course_text(10, kHuntYs, kHunt, 3, kTextLightGreyOutlined);
  draw_key_button(410, 30, "1.ROAMING AND WILDERNESS SURVIVAL");
  static constexpr int kWildYs[] = {240, 250, 260};
  static constexpr const char* kWild[] = {"Tasks to teach you the basics of wilderness",
                                          "survival and to test your survival skills as you",
                                          "roam across the land and explore the wide world."};
  course_text(410, kWildYs, kWild, 3, kTextLightGreyOutlined);
  draw_key_button(410, 310, "3.ADVANCED ADVENTURES");
  static constexpr int kMiscYs[] = {490, 500, 510, 520};
  static constexpr const char* kMisc[] = {
      "Varying miscellanous tasks including hard and", "dangerous adventures, interaction with other",
      "people and some and extra excitement. This", "game-course is not recommended for rookies."};
  course_text(410, kMiscYs, kMisc, 4, kTextLightGreyOutlined);
  text_state.button_label_colour = kTextUiBlack;
  draw_box(0, 550, 800, 600, kBoxBlue);
  out_text(10, 560, "Select a desired game course?", kTextUiOutlined);
  out_text(10, 570, "Each course includes lots of different kind of tasks and as you advance you'll be", kTextLightGreyOutlined);
  out_text(10, 580, "rewarded with bonus features and additions that are unique for each game course.", kTextLightGreyOutlined);
}

// A course file holds the title, 25 tasks and the completion.
bool course_file_whole(const char* name) {
  // Only the size is checked: a file at least kTaskRecords * kTaskDescBytes long counts as whole,
  // and its content is not read.
  pc::DosFindData found;
  if (pc::dos_findfirst(name, 0, &found) != 0) return false;
  pc::dos_findclose(&found);
  return found.size >= uint32_t(kTaskRecords * kTaskDescBytes);
}

}  // namespace

void choose_game_course() {
  save_screen_and_palette();
  clear_screen();
  load_game_palette();
  draw_course_menu();
  int course = -1;
  while (course < 0) {
    const int key = get_key();
    // Keys outside 0 to 3 are ignored.
    if (key < '0' || key > '3') continue;
    if (key == '0') {
      course = 0;
      break;
    }
    const char* file = kCourseFiles[key - '1'];
    // A missing, short or uncopyable course shows its message in the bottom box and the loop waits
    // for another key.
    if (!course_file_whole(file)) {
      draw_box(0, 550, 800, 600, kBoxBlue);
      out_text(10, 560, "This game course can't be found or its file is damaged.", kTextUiOutlined);
      out_text(10, 575, "Choose another course.", kTextLightGreyOutlined);
      continue;
    }
    if (pc::dos_copy_file(file, character_file("TASKDESC").c_str()) != pc::FileCopy::kCopied) {
      draw_box(0, 550, 800, 600, kBoxBlue);
      out_text(10, 560, "The game course could not be copied. Choose another course.", kTextUiOutlined);
      continue;
    }
    course = key - '0';
  }
  // The free game sets both fields to kFreeGame with zeros; a course starts at 0, 1, 1, -1.
  if (course == 0) task_state = {kFreeGame, kFreeGame, 0, 0};
  else task_state = {0, 1, 1, -1};
  std::array<uint8_t, kTaskStateBytes> bytes{};
  write_task_state(task_state, bytes);
  // Only the bytes that task_state_file_bytes gives for this state are written, taken from a
  // zeroed buffer of kTaskStateBytes; a failed write ends the program.
  if (!write_file_safely(character_file("TASKDATA"), bytes.data(), task_state_file_bytes(task_state)))
    exit_game("Failed to save character!");
  restore_screen_copy(1);
}

}  // namespace ndv

/*
 * Creates a new player character and writes his first files. create_character resets the global
 * player record, then run_creation_steps walks the name, culture, portrait and season steps, where
 * Escape steps back and, at the name, ends the whole creation. It then rolls height, weight and
 * attributes until the profile screen accepts them, sets the start skills and rituals, and lets
 * the player spend option points. The world, the course and the object lookups come through
 * creation_calls. The state the steps share sits in player, current_character and creation_work;
 * creation_work.made_dir names the folder this creation made, so giving up can remove it.
 */
#include "ndv/shell/character_creation.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

#include "ndv/creatures/creature.h"
#include "ndv/creatures/skill_roll.h"
#include "ndv/interface/dos_utils.h"
#include "ndv/interface/font_text.h"
#include "ndv/interface/graphics_mode.h"
#include "ndv/interface/info_browser.h"
#include "ndv/interface/palette.h"
#include "ndv/interface/pcx.h"
#include "ndv/base/random.h"
#include "ndv/interface/sound_system.h"
#include "ndv/interface/vesa.h"
#include "ndv/interface/widgets.h"
#include "ndv/items/object_database.h"
#include "ndv/items/ritual_screen.h"
#include "ndv/base/character_dir.h"
#include "ndv/base/folder_emptying.h"
#include "ndv/shell/character_files.h"
#include "ndv/shell/character_screens.h"
#include "ndv/interface/exit_game.h"
#include "ndv/base/player.h"
#include "ndv/base/safe_file.h"
#include "ndv/base/text_lines.h"
#include "ndv/items/skill_rules.h"
#include "platform/pc.h"

namespace ndv {

// State the creation steps share; it is registered with a run-state reset under the name
// "creation_work".
CreationWork creation_work;
const pc::RunStateReset reset_creation_work("creation_work", creation_work);
// Filled by hand_in_call_tables. create_character reaches world setup and the course choice
// through it, and give_start_equipment reaches object lookups through it.
CreationCalls creation_calls;

namespace {

// Indexed by player.culture - kKaumolainen, which is the digit key that picks the entry in
// choose_culture. The first field is the menu button text and the third is the portrait set
// letter. The numbers are the modifiers read through culture().
constexpr Culture kCultures[] = {
    {"<0>.Kaumolainen", "Kaumolainen", 'E', 5, 7, 3, 3, 0, 4, 4, 2, 3, 2, 3, 6},
    {"<1>.Driikil\x84inen", "Driikil\x84inen", 'W', 0, 0, -1, -2, 0, 0, -2, -1, 0, -1, -2, 2},
    {"<2>.Kiessel\x84inen", "Kiessel\x84inen", 'E', 0, 0, 0, 1, 3, 2, 3, 3, 1, 1, 2, 20},
    {"<3>.Reemil\x84inen", "Reemil\x84inen", 'E', 3, 3, 2, 0, 2, 2, 0, 0, 1, 0, 0, 1},
    {"<4>.Sartolainen", "Sartolainen", 'W', 4, 4, 1, 0, 0, 0, 0, 0, 0, 0, 0, 30},
    {"<5>.Islander", "Islander", 'W', 0, 0, 0, 0, 2, 0, 0, 2, 0, 1, 0, 3},
    {"<6>.Koivulainen", "Koivulainen", 'W', 0, 0, 0, 0, 0, 4, 2, 0, 3, 0, 0, 4},
    {"<7>.Kuikka-tribe", "of Kuikka-Tribe", 'N', -4, -4, 0, 4, 5, 0, 4, 3, 3, 4, 3, 21},
    {"<8>.Owl-tribe", "of Owl-Tribe", 'N', -5, -5, 0, 5, 5, 0, 5, 4, 4, 5, 4, 40},
    {"<9>.Seal-tribe", "of Seal-Tribe", 'N', -6, -6, 0, 4, 4, 0, 3, 2, 3, 4, 3, 11},
};
// The menu y of each culture's button, in the order of kCultures.
constexpr int kCultureMenuY[] = {105, 115, 130, 145, 160, 170, 175, 190, 205, 215};
static_assert(std::size(kCultures) == kCultureCount && std::size(kCultureMenuY) == kCultureCount);

using namespace skill_rules;

// The player's current value of an attribute, read by add_skill for aptitudes; a value outside the
// switch gives 0.
int attribute(Attribute a) {
  switch (a) {
    case STR: return player.strength;
    case AGI: return player.agility;
    case DEX: return player.dexterity;
    case END: return player.endurance;
    case SMELL: return player.smell_taste;
    case TOUCH: return player.touch;
    case WILL: return player.will;
    case EYE: return player.eyesight;
    case INT: return player.intelligence;
    case HEAR: return player.hearing;
  }
  return 0;
}

struct Adjustment {
  const char* skill;
  int amount;
};
// Each culture's skill changes, in kCultures order, applied in turn by improve_skill. Per
// improve_skill, 0 adds the aptitude once, 1..100 sets the level to aptitude times the amount (at
// most 99), and a negative amount sets the level to 0. A skill missing from the table is added as
// learnt first.
const std::vector<Adjustment> kCultureSkills[] = {
    {{"TRACKING", 3}, {"SPEAR", 3}, {"BOW", 2}, {"DAGGER", 0}, {"SURVIVAL", 4}, {"TIMBERCRAFT", 3},
     {"HIDEWORKING", 0}, {"SWIMMING", -1}},
    {{"SWORD", 2}, {"SHIELD", 2}, {"CROSSBOW", 2}, {"SWIMMING", 2}, {"WOODCARVING", 2}, {"SURVIVAL", -1},
     {"TRACKING", -1}, {"FORAGING", -1}, {"FISHING", 2}},
    {{"TRACKING", 3}, {"SURVIVAL", 2}, {"DAGGER", 4}, {"SPEAR", 2}, {"AXE", 3}, {"BOW", 2}, {"FORAGING", 3},
     {"FISHING", 3}, {"SWIMMING", 2}, {"HIDEWORKING", 1}},
    {{"TRACKING", 1}, {"SURVIVAL", 0}, {"TIMBERCRAFT", 0}, {"DAGGER", 3}, {"SPEAR", 1}, {"AXE", 3},
     {"SWORD", 2}, {"WOODCARVING", 1}, {"BOW", 2}, {"FORAGING", 2}, {"FISHING", 2}, {"SWIMMING", 1},
     {"HIDEWORKING", 4}},
    {{"TRACKING", 2}, {"SURVIVAL", 2}, {"TIMBERCRAFT", 1}, {"DAGGER", 3}, {"SPEAR", 1}, {"AXE", 2},
     {"BOW", 3}, {"HIDEWORKING", 2}},
    {{"DAGGER", 0}, {"SWIMMING", 4}, {"FISHING", 3}, {"BOW", 2}, {"TIMBERCRAFT", 2}, {"WEATHERLORE", 2}},
    {{"FORAGING", 4}, {"DAGGER", 0}, {"SPEAR", 0}, {"AXE", 2}, {"BOW", 3}, {"TIMBERCRAFT", 1}, {"FLAIL", 2}},
    {{"FORAGING", 4}, {"SURVIVAL", 2}, {"TIMBERCRAFT", 1}, {"FISHING", 4}, {"SWIMMING", 2}, {"SWORD", -1},
     {"SHIELD", -1}, {"DAGGER", 0}, {"SPEAR", 1}, {"AXE", 0}, {"BOW", 3}, {"WOODCARVING", 1}, {"COOKERY", 1},
     {"WEATHERLORE", 4}, {"HIDEWORKING", 2}},
    {{"FORAGING", 4}, {"SURVIVAL", 5}, {"TIMBERCRAFT", 3}, {"FISHING", 0}, {"SWIMMING", -2}, {"SWORD", -1},
     {"SHIELD", -1}, {"DAGGER", 1}, {"WOODCARVING", 1}, {"SPEAR", 2}, {"AXE", 0}, {"BOW", 3},
     {"WEATHERLORE", 4}, {"COOKERY", 1}, {"HIDEWORKING", 3}},
    {{"FORAGING", 2}, {"SURVIVAL", 2}, {"TIMBERCRAFT", 1}, {"FISHING", 4}, {"SWIMMING", -2}, {"SWORD", -1},
     {"SHIELD", -1}, {"WOODCARVING", 1}, {"DAGGER", 0}, {"SPEAR", 1}, {"AXE", 0}, {"BOW", 2},
     {"WEATHERLORE", 4}, {"COOKERY", 1}, {"CLIMBING", 2}, {"HIDEWORKING", 0}},
};
static_assert(std::size(kCultureSkills) == kCultureCount);

// Falls back to the first culture while player.culture is outside the known range, as in a freshly
// reset record.
const Culture& culture() {
  const Culture* c = culture_of(player.culture);
  return c ? *c : kCultures[0];
}

// Skill names fill a fixed width with no guaranteed terminator, so the length is bounded by
// kSkillNameBytes before comparing.
bool skill_named(int slot, std::string_view name) {
  const char* held = player.skill_table.names[slot];
  return std::string_view(held, strnlen(held, kSkillNameBytes)) == name;
}

// Returns the first slot whose name matches, or -1 when none does.
int find_skill(std::string_view name) {
  for (int slot = 0; slot < kSkillCount; ++slot)
    if (skill_named(slot, name)) return slot;
  return -1;
}

// Matches files, folders, hidden and system entries alike. The search handle is closed only when a
// search was opened.
bool entry_exists(const std::string& name) {
  pc::DosFindData found;
  const int result = pc::dos_findfirst(name.c_str(), pc::kAttrDirectory | pc::kAttrHidden | pc::kAttrSystem, &found);
  if (result == 0) pc::dos_findclose(&found);
  return result == 0;
}

// The directory a creation made and gave up: its portrait copy goes and then
// the directory, when nothing else is in it.
void remove_made_dir() {
  if (creation_work.made_dir.empty()) return;
  pc::dos_unlink((creation_work.made_dir + "\\PLAYER.PIC").c_str());
  pc::dos_rmdir(creation_work.made_dir.c_str());
  // Cleared so a second call does nothing, even when the rmdir failed because other files
  // remained.
  creation_work.made_dir.clear();
}

// Every file a creation writes in the new character's folder before his
// record, which goes last: the portrait copy, the object catalogue, the world
// (its sheets and their descriptions, its index, its start sheet and its free
// start scenario), the chosen scenario's story, the area's creatures ("@" is
// the folder's own name), the world's creatures, the course and its state,
// and the pack's objects. A file written through a work name may be left
// under that name too, or under the name its old copy is kept by.
struct CreationFile {
  // A listing pattern that may hold "?" wildcards. A leading "@" is replaced by the folder's own
  // name, so for folder FOO, "@.CRS" becomes "FOO.CRS" inside FOO.
  const char* pattern;
  // When set, the pc::work_file_name and pc::aside_file_name forms of the name count as the
  // creation's too.
  bool through_work_name;
};
constexpr CreationFile kCreationFiles[] = {
    {"PLAYER.PIC", false},  {"CONSTANT.OBJ", false}, {"NDV??.MAP", false}, {"NDV??.NFO", false},
    {"GLOBNFO.NFO", false}, {"STARTMAP", false},     {"RNDCAMP.0", false}, {"STORY.TXT", true},
    {"@.CRS", true},        {"CONSTANT.CRE", false}, {"TASKDESC", false},  {"TASKDATA", true},
    {"@.OBJ", true},
};
// Compared against upper-cased entry names, so any case of the name on disk counts.
constexpr const char kPortraitCopy[] = "PLAYER.PIC";

// The parts a new character lacks, in the groups of his missing_parts (side
// digit, then body part): no tail (no side, kPartTail) and no wings (left and
// right, kPartWing).
constexpr const char kBornMissingParts[] = "(317)(018)(118)";

// The player's portrait code: the set of his people's pictures in the tens
// (10 'N', 20 'E', 30 'W') and the picture 1..9 in the ones, so 11..39.
int portrait_code(char letter, int picture) { return (letter == 'N' ? 10 : letter == 'E' ? 20 : 30) + picture; }

// The entries of the folder a pattern finds, with the folders among them marked.
struct FolderEntry {
  std::string name;
  bool folder;
};
// Lists every entry the pattern matches, drops "." and "..", and stops at the first nonzero search
// result.
std::vector<FolderEntry> found_in(const std::string& dir, const std::string& pattern) {
  std::vector<FolderEntry> entries;
  pc::DosFindData found;
  for (int r = pc::dos_findfirst((dir + "\\" + pattern).c_str(), pc::kAttrDirectory | pc::kAttrHidden | pc::kAttrSystem, &found);
       r == 0; r = pc::dos_findnext(&found)) {
    const std::string name = found.name;
    if (name != "." && name != "..") entries.push_back({name, (found.attrib & pc::kAttrDirectory) != 0});
  }
  return entries;
}

// What a folder of the name holds, as the name prompt judges it.
struct FolderFound {
  bool exists = false;
  bool subfolder = false;        // a folder in it: no creation makes one
  bool only_creations = true;    // every file one a creation writes before its record
  bool portrait = false;         // the portrait copy every creation makes first
  std::vector<std::string> files;
};

FolderFound look_into_folder(const std::string& dir) {
  FolderFound folder;
  folder.exists = entry_exists(dir);
  if (!folder.exists) return folder;
  std::vector<std::string> creations;
  for (const CreationFile& file : kCreationFiles) {
    std::string name = file.pattern;
    if (name[0] == '@') name = dir + name.substr(1);
    std::vector<std::string> names{name};
    if (file.through_work_name) names.insert(names.end(), {pc::work_file_name(name), pc::aside_file_name(name)});
    for (const std::string& pattern : names)
      for (const FolderEntry& found : found_in(dir, pattern))
        if (!found.folder) creations.push_back(ascii_upper(found.name));
  }
  for (const FolderEntry& entry : found_in(dir, "*.*")) {
    const std::string upper = ascii_upper(entry.name);
    if (entry.folder) {
      folder.subfolder = true;
      continue;
    }
    folder.files.push_back(entry.name);
    folder.portrait = folder.portrait || upper == kPortraitCopy;
    if (std::find(creations.begin(), creations.end(), upper) == creations.end()) folder.only_creations = false;
  }
  return folder;
}

// A folder of the name left by a creation the program ended before its first
// save (killed or closed while the world was made) holds the portrait copy
// and what the creation had written so far, and nothing else; it may also be
// empty. It is cleared when the player says so, and the name is free again.
// A folder holding anything else (his record, a file only play or a save
// writes, a file of the player's own, a folder, a link, a file the listing
// does not show) or, with files, no portrait copy (a saved world's folder), or
// that is itself a link, is not a creation's and stays as it is. `dir` is the
// folder of a name the name check lets pass but for the folder.
bool left_by_a_creation(const std::string& dir) {
  const FolderFound folder = look_into_folder(dir);
  // A missing folder, a subfolder or any foreign file each rule the folder out.
  if (!folder.exists || folder.subfolder || !folder.only_creations) return false;
  if (!folder.files.empty() && !folder.portrait) return false;
  // The last word goes to the check against entries the find listing does not show.
  return pc::dos_folder_holds_only_listed_entries(dir.c_str());
}

// Offers to clear a folder a cut-off creation left, and removes it only on Y or y. Any other key
// leaves the folder and the name refused.
void clear_abandoned_creation(const std::string& dir) {
  if (!left_by_a_creation(dir)) return;
  const std::string line1 = "The folder " + dir + " holds no saved character: a creation that was cut off left it.";
  notice_box(line1.c_str(), "Clear it and take the name? (Y/N)", "", 0);
  int key = get_key();
  // A zero key is the prefix of an extended key, so the second read takes its code.
  if (key == 0) key = get_key();
  if (key != 'y' && key != 'Y') return;
  // Looked at again as it is now: only what a creation wrote goes.
  if (!left_by_a_creation(dir)) return;
  // Every listed file is accepted for removal, and the removal does not descend into folders; a
  // subfolder would already have ruled the folder out.
  remove_folder(dir, [](const std::string&) { return true; }, IntoFolders::kNo);
}

// Redraws a step's label box in alternate colours to mark the step done. The flag is reset so
// later text draws normally.
void redraw_label(int x1, int y1, int x2, int y2, const char* text) {
  text_state.alternate_colours = true;
  draw_label_box(x1, y1, x2, y2, text);
  text_state.alternate_colours = false;
}

// The picture loads while the palette is blank and keep_palette is set, so it is drawn unseen;
// fade_in then brings it up.
void show_creation_banner() {
  clear_screen();
  load_game_palette();
  blank_palette();
  clear_screen();
  pcx_flags.keep_palette = true;
  load_pcx("HEROGN.PCX", 0, 6);
  pcx_flags.keep_palette = false;
  text_state.no_fill = true;
  draw_window(0, 0, 800, 600, "A NEW CHARACTER WILL BE BROUGHT INTO THE TUNDRAVALE ... ");
  text_state.no_fill = false;
  fade_in();
}

// Loops until a name passes character_name_refusal, showing the last refusal in the notice's third
// line. It returns 1 with player.name and current_character.char_dir set, or 0 on Escape with
// creation_aborted set.
int ask_character_name() {
  std::string refusal;  // why the last name was refused
  for (;;) {
    notice_box("Choose a name for your character.",
               "Name must be 3 - 12 letters. No spaces or special characters allowed.", refusal.c_str(), 0);
    draw_label_box(15, 20, 185, 75, "Character name");
    out_text(20, 50, "> ", kTextUiBlack);
    const std::string text = input_line(kTextUiBlack, 12);  // the longest name
    // Escape comes back as the first character of the text; an empty text reads its terminator
    // here.
    if (text[0] == kKeyEscape) {
      creation_work.creation_aborted = 1;
      return 0;
    }
    refusal = character_name_refusal(text, AbandonedFolder::kOfferedForClearing);
    if (!refusal.empty()) continue;
    // The name is copied with truncation to the size of player.name.
    std::snprintf(player.name, sizeof player.name, "%s", text.c_str());
    current_character.char_dir = upper_dir_name(player.name);
    redraw_label(15, 20, 185, 75, "Character name");
    return 1;
  }
}

// Redrawn after every key that picks nothing, so the menu returns after the F1 information screen.
void draw_culture_menu() {
  notice_box("Choosing a culture is the most effective part of character",
             "generation. Some of the character attributes as well as the",
             "start-up skills depend greatly on the character's culture.", 0);
  draw_label_box(15, 80, 185, 270, "Choose a culture");
  for (int i = 0; i < kCultureCount; ++i) draw_key_button(20, kCultureMenuY[i], kCultures[i].key_label);
  draw_key_button(20, 240, "<F1>.Information");
}

// Digit key n picks kCultures[n] and stores kKaumolainen + n, which culture_of maps back. Example:
// '3' stores kKaumolainen + 3, and culture() then reads kCultures[3]. Escape returns 0 so the
// caller steps back.
int choose_culture() {
  draw_culture_menu();
  for (;;) {
    int key = get_key();
    if (key == 0) key = get_key();
    if (key == kKeyEscape) return 0;
    if (key == kKeyF1) show_info_topic("CULTURES");
    if (key >= '0' && key <= '9') {
      player.culture = uint8_t(kKaumolainen + (key - '0'));
      std::snprintf(player.culture_name, sizeof player.culture_name, "%s", culture().name);
      creation_work.portrait_letter = culture().portrait_letter;
      redraw_label(15, 80, 185, 270, "Culture chosen");
      return 1;
    }
    draw_culture_menu();
  }
}

// made_dir is set only when this call creates the folder. When mkdir fails, for example because
// the folder already exists, made_dir keeps its value, so remove_made_dir never removes a folder
// this creation did not make.
void make_character_dir() {
  if (pc::dos_mkdir(current_character.char_dir.c_str()) == 0) creation_work.made_dir = current_character.char_dir;
}

// Shows picture n (1..9) of the culture's portrait set, and the arrow keys step n within that
// range. Enter copies the matching .PIC from GFX into the character's folder as PLAYER.PIC and
// stores the portrait code. Example: letter 'E' and n = 4 show "EFACE4.PCX" and give code 24.
// Escape returns 0.
int choose_portrait() {
  notice_box("Select a portrait for your character.", "", "", 0);
  draw_label_box(15, 270, 185, 470, player.name);
  const char letter = creation_work.portrait_letter;
  int n = 1;
  for (;;) {
    char picture[24];
    std::snprintf(picture, sizeof picture, "%cFACE%d.PCX", letter, n);
    load_pcx(picture, 20, 300);
    if (n != 1) draw_key_button(25, 305, "<\x1b>");
    if (n != 9) draw_key_button(157, 305, "<\x1a>");
    draw_key_button(80, 440, "<ENTER>");
    const int key = get_key();
    if (key == kKeyRight && n < 9) ++n;
    if (key == kKeyLeft && n > 1) --n;
    if (key == kKeyEscape) return 0;
    // Any key but Enter redraws the current picture and buttons.
    if (key != '\r') continue;
    creation_work.portrait_chosen = 1;
    char source[24];
    std::snprintf(source, sizeof source, "GFX\\%cFACE%d.PIC", letter, n);
    pc::dos_copy_file(source, character_file("PLAYER.PIC").c_str());
    player.portrait = portrait_code(letter, n);
    redraw_label(15, 270, 185, 470, player.name);
    return 1;
  }
}

// Keys 1..4 choose the start month through kMonths. Example: '2' sets month 6. Escape returns 0,
// and other keys are ignored.
int choose_season() {
  notice_box("Now you have to choose a starting season from where on you wish to begin play.",
             "Summer is the easiest and winter the hardest season to start.", "", 0);
  draw_label_box(190, 20, 360, 125, "Choose a season");
  draw_key_button(195, 50, "<1>.Spring");
  draw_key_button(195, 60, "<2>.Summer");
  draw_key_button(195, 70, "<3>.Autumn");
  draw_key_button(195, 85, "<4>.Winter");
  for (;;) {
    const int key = get_key();
    if (key == kKeyEscape) return 0;
    if (key < '1' || key > '4') continue;
    constexpr uint8_t kMonths[] = {4, 6, 8, 11};
    player.month = kMonths[key - '1'];
    redraw_label(190, 20, 360, 125, "Season chosen");
    return 1;
  }
}

// The first objects and then free records up to the object file's length.
std::vector<uint8_t> object_file_bytes() {
  std::vector<uint8_t> bytes(size_t(kInstanceCount) * kObjectRecordBytes, 0);
  for (int j = 0; j < kStartObjects; ++j)
    write_object_record(creation_work.start_object_records[j],
                        std::span<uint8_t, kObjectRecordBytes>(bytes.data() + size_t(j) * kObjectRecordBytes,
                                                               kObjectRecordBytes));
  return bytes;
}

// "DIR\DIR.NVS" and "DIR\DIR.OBJ" of the character being made.
std::string own_file(const char* extension) { return character_file(current_character.char_dir + extension); }

// The record, with the rows of the pack set aside at a load kept.
bool write_player_file() {
  std::array<uint8_t, kPlayerBytes> bytes{};
  return saved_player_record(bytes) && write_file_safely(own_file(".NVS"), bytes.data(), bytes.size());
}

// out_text returns the width it drew, which places the folder name and the closing words on one
// line.
void show_completed() {
  clear_screen();
  // Wide enough for the line with a folder name of the most letters.
  draw_label_box(180, 200, 620, 275, "CHARACTER CREATION COMPLETED");
  int x = 190 + out_text(190, 230, "Character directory: ", kTextUiBlack);
  x += out_text(x, 230, current_character.char_dir.c_str(), kTextYellow);
  out_text(x, 230, " succesfully created.", kTextUiBlack);
  draw_key_button(190, 250, " Press a key to continue playing ");
  get_key();
}

}  // namespace

// Maps a culture number from kKaumolainen to kSealTribe onto its table entry; any other number
// gives nullptr.
const Culture* culture_of(int number) {
  return number >= kKaumolainen && number <= kSealTribe ? &kCultures[number - kKaumolainen] : nullptr;
}

// Returns "" for an accepted name, otherwise the refusal text. The checks run in order: device
// names, then the game's own file names, then length, then letters, then the folder this creation
// already made, then an offered clearing of an abandoned folder, and finally any existing entry.
// Because of this order, a device or game file name is refused for that reason before its length
// is checked. A folder cleared at the offer lets the name pass the final check.
std::string character_name_refusal(std::string_view name, AbandonedFolder abandoned) {
  const std::string dir = upper_dir_name(std::string(name).c_str());
  // His folder and files are named by the first 8 letters: they may name
  // neither a device nor one of the game's own files.
  if (pc::dos_is_device_name(std::string(name)) || pc::dos_is_device_name(dir))
    return dir.substr(0, dir.find('.')) + " is the name of a device of the computer. Choose another name.";
  static constexpr const char* kGameFiles[] = {"CONSTANT", "DEFAULT", "GLOBAL", "GLOBNFO",  "GLOBTEMP", "PLAYER",
                                               "SAVE",     "SETUP",   "STORY",  "STARTMAP", "TASKDATA"};
  for (const char* file : kGameFiles)
    if (dir == file) return dir + " is the name of one of the game's own files. Choose another name.";
  if (name.size() < 3 || name.size() > 12) return "The name must be 3 - 12 letters long.";
  for (char c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return "Only the letters A - Z may be used.";
  // The folder this creation made is the name's own.
  if (dir == creation_work.made_dir) return "";
  if (abandoned == AbandonedFolder::kOfferedForClearing) clear_abandoned_creation(dir);
  // Only a folder the title offers as a character's is called his: what a
  // death could not take of the dead's folder is no living one's.
  if (entry_exists(dir))
    return is_character_folder(dir) || record_lost(dir)
               ? "A character named " + dir + " is there already. Choose another name."
               : "A folder or file named " + dir + " is there already, no character's. Choose another name.";
  return "";
}


// Puts the record into its new-character state before any step runs. It also empties
// given_templates and the start object records, so give_start_item finds every record free and
// repeats no template from an earlier creation.
void reset_player_record() {
  Player& p = player;
  std::memset(p.carried_things, 0, sizeof p.carried_things);
  p.body_warmth = 20;
  p.in_shop = 0;
  p.reserved_2186 = p.reserved_2215 = p.reserved_2766 = 0;
  p.place_serial = p.day_counter = p.reserved_2092 = 0;
  p.starvation_penalty = 0;
  p.pain = p.blood_loss = 0;
  p.carried_weight = p.fatigue = p.distance_km = 0;
  p.thirst = p.hunger = p.tiredness = 0;
  p.arrival_code = p.talk_day_count = 0;
  p.year = 16;
  p.forest_favour = p.water_favour = 5;
  p.guardian_acts = 0;
  std::memset(p.inventory_ids, 0, sizeof p.inventory_ids);
  std::memset(p.inventory_counts, 0, sizeof p.inventory_counts);
  std::memset(p.obligations, 0, sizeof p.obligations);
  std::memset(p.rituals_known, 0, sizeof p.rituals_known);
  std::memset(p.rituals_unlearnt, 0, sizeof p.rituals_unlearnt);
  WoundTable& w = p.player_wound_table;
  std::memset(w.severity, 0, sizeof w.severity);
  std::memset(w.bleeding, 0, sizeof w.bleeding);
  std::memset(w.body_part, 0, sizeof w.body_part);
  std::memset(w.kind, 0, sizeof w.kind);
  std::memset(w.injury, 0, sizeof w.injury);
  std::memset(p.wound_healing, 0, sizeof p.wound_healing);
  // Emptying the skill table makes init_start_skills fill slots from 0 in the order it adds
  // skills.
  p.skill_table = {};
  p.coins = 50.0f;
  p.day = 1;
  p.hour = 8;
  p.minute = 0;
  std::memset(creation_work.given_templates, 0, sizeof creation_work.given_templates);
  for (ObjectRecord& record : creation_work.start_object_records) record = {};
}

// Height is 5d6 + 50 plus the culture's height modifier. Frame is 3d6 plus the culture's frame
// modifier, banded into 1..5. Weight comes from height piecewise and is then shifted by frame.
// Example: height 66 gives 137 + 4*2 = 145; frame 4 adds 10%, giving 159.5, which is stored as
// 159.
void roll_height_weight() {
  player.height = roll_d6(5) + 50 + culture().height;
  const int f = roll_d6(3) + culture().frame;
  player.frame = f < 6 ? 1 : f <= 8 ? 2 : f <= 12 ? 3 : f <= 15 ? 4 : 5;
  const int h = player.height;
  int weight = h < 40   ? h + 34
               : h < 52 ? 75 + 2 * (h - 40)
               : h < 64 ? 100 + 3 * (h - 52)
               : h < 70 ? 137 + 4 * (h - 64)
               : h < 72 ? 162 + 5 * (h - 70)
                        : 171 + 5 * (h - 72);
  constexpr double kByFrame[] = {-0.2, -0.1, 0.0, 0.1, 0.2};
  // kByFrame is indexed by frame - 1, which is valid because frame is always 1..5.
  player.body_weight = int32_t(weight + weight * kByFrame[player.frame - 1]);
}

// Each attribute is 3d6 plus its culture modifier; intelligence has none. Every attribute except
// speed is capped at 18, and merit is 5d6.
void roll_attributes() {
  const Culture& c = culture();
  player.phobia = (rnd(10) + rnd(10) + rnd(10)) / 3 + 1;
  int strength = roll_d6(3) + c.strength;
  constexpr struct {
    int low, high, change;
  } kByWeight[] = {{21, 55, -5},    {56, 85, -4},    {86, 110, -3},   {111, 130, -2},
                   {131, 145, -1},  {146, 155, 0},   {156, 170, 1},   {171, 190, 2},
                   {191, 215, 3},   {216, 245, 4},   {246, 280, 5},   {281, 320, 6}};
  // Body weight adds one band's change to strength. Example: 159 falls in 156..170 and gives +1. A
  // weight outside 21..320 changes nothing.
  for (const auto& band : kByWeight)
    if (player.body_weight >= band.low && player.body_weight <= band.high) strength += band.change;
  if (strength < 0) strength = 1;
  const int agility = roll_d6(3) + c.agility;
  int speed = roll_d6(3);
  // Speed is kept within 4 of the uncapped agility. Example: agility 15 and a speed roll of 8 give
  // speed 11.
  if (speed < agility - 4) speed = agility - 4;
  if (speed > agility + 4) speed = agility + 4;
  const int dexterity = roll_d6(3) + c.dexterity;
  const int endurance = roll_d6(3) + c.endurance;
  const int smell_taste = roll_d6(3) + c.smell_taste;
  const int touch = roll_d6(3) + c.touch;
  const int will = roll_d6(3) + c.will;
  const int eyesight = roll_d6(3) + c.eyesight;
  const int intelligence = roll_d6(3);
  const int hearing = roll_d6(3) + c.hearing;
  auto capped = [](int value) { return uint8_t(value > 18 ? 18 : value); };
  player.strength = capped(strength);
  player.agility = capped(agility);
  player.speed = uint8_t(speed);
  player.dexterity = capped(dexterity);
  player.endurance = capped(endurance);
  player.smell_taste = capped(smell_taste);
  player.touch = capped(touch);
  player.will = capped(will);
  player.eyesight = capped(eyesight);
  player.intelligence = capped(intelligence);
  player.hearing = capped(hearing);
  player.merit = uint8_t(roll_d6(5));
}

// Aptitude is a third of the rule's three attributes, or agility*5/3 for DODGE. The slot scan
// returns a slot already holding the skill at a level above 0 unchanged. Otherwise the name goes
// into the first empty slot (or its existing slot), which gets the aptitude and a level of
// aptitude times the rule's factor, or 0 for kSkillUnknown. This is how an unknown skill at 0 is
// opened. Returns -1 for a name with no rule or when no slot is free.
int add_skill(std::string_view name, int mode) {
  const SkillRule* rule = nullptr;
  for (const SkillRule& r : kSkillRules)
    if (name == r.name) rule = &r;
  if (rule == nullptr) return -1;
  const int sum = std::string_view(rule->name) == "DODGE"
                      ? attribute(AGI) * 5
                      : attribute(rule->a) + attribute(rule->b) + attribute(rule->c);
  // Example: attributes 12, 14 and 10 sum to 36, giving aptitude 12.
  const int aptitude = sum / 3;
  SkillTable& t = player.skill_table;
  for (int slot = 0; slot < kSkillCount; ++slot) {
    if (skill_named(slot, name) && t.level[slot] > 0) return slot;
    if (t.names[slot][0] == '\0') {
      std::memset(t.names[slot], 0, kSkillNameBytes);
      std::memcpy(t.names[slot], name.data(), name.size());
    }
    if (skill_named(slot, name)) {
      t.aptitude[slot] = uint8_t(aptitude);
      t.level[slot] = uint8_t(mode == kSkillUnknown ? 0 : aptitude * rule->factor);
      return slot;
    }
  }
  return -1;
}

// A missing skill is first added as learnt. amount 0 adds the aptitude. Above 100, the aptitude
// times (amount - 100) is added, so 101 adds it once. From 1 to 100, the level becomes the
// aptitude times the amount, at most 99. Below 0, the level becomes 0. Example: aptitude 12 and
// amount 3 set 36. Returns the stored level, or 0 when no slot was found.
int improve_skill(std::string_view name, int amount) {
  int slot = find_skill(name);
  if (slot < 0) add_skill(name, kSkillLearnt);
  slot = find_skill(name);
  if (slot < 0) return 0;
  const uint8_t a = player.skill_table.aptitude[slot];
  uint8_t level = player.skill_table.level[slot];
  if (amount == 0) level = uint8_t(level + a);
  else if (amount > 100) level = uint8_t(level + a * (amount - 100));
  else if (amount > 0) level = uint8_t(a * amount > 99 ? 99 : a * amount);
  else level = 0;
  // A level above 200 becomes 0, and one from 101 to 200 becomes 100.
  if (level > 200) level = 0;
  else if (level > 100) level = 100;
  player.skill_table.level[slot] = level;
  return level;
}

// DODGE is added first into the emptied table, so it holds slot 0. Four skills start unknown at
// level 0, and RITUAL is set to four times its aptitude before the culture's changes are applied.
void init_start_skills() {
  for (const char* name : {"DODGE", "AGRICULTURE", "SHIELD", "DAGGER", "SWORD", "CLUB", "AXE", "FLAIL", "SPEAR",
                           "BOW", "CROSSBOW", "UNARMED", "PHYSICIAN", "CLIMBING", "COOKERY", "RITUAL", "SKIING",
                           "SURVIVAL", "TIMBERCRAFT", "SWIMMING", "FISHING", "WEATHERLORE"})
    add_skill(name, kSkillLearnt);
  for (const char* name : {"FORAGING", "HIDEWORKING", "TRACKING", "WOODCARVING"}) add_skill(name, kSkillUnknown);
  improve_skill("RITUAL", 4);
  player.rituals_known[0] = uint8_t(culture().first_ritual);
  // Uses the same first-culture fallback as culture() when player.culture is out of range.
  for (const Adjustment& adjustment : kCultureSkills[culture_of(player.culture) ? player.culture - kKaumolainen : 0])
    improve_skill(adjustment.skill, adjustment.amount);
}

// Five points are spent one at a time. Improving a known skill adds its aptitude once and locks
// it. Opening an unknown skill re-rolls it through add_skill and leaves it unlocked, so it can
// still be improved. Slot 0, DODGE, starts locked. A choice outside the table, or of a locked
// skill, costs nothing.
void spend_option_points() {
  int points = 5;
  bool spent[kSkillCount] = {};
  spent[0] = true;
  choose_skill(kSkillPageShowPoints);
  notice_box("You have five option points which can be used to improve your skills or",
             "open skills that are currently unknown (0%). Each skill (except DODGE)",
             "can be improved only once and each open or improve costs one point.", 1);
  while (points > 0) {
    draw_box(535, 330, 755, 470, kBoxBlue);
    char left[16];  // room for any int: the compiler cannot tell that points stays below 6
    std::snprintf(left, sizeof left, " %d", points);
    const int x = 540 + out_text(540, 335, "Option points left:", kTextUiBlack);
    out_text(x, 335, left, kTextYellowOutlined);
    out_text(540, 355, "List of skills that can't", kTextUiBlack);
    out_text(540, 365, "be improved anymore:", kTextUiBlack);
    int y = 390;
    for (int slot = 0; slot < kSkillCount; ++slot) {
      // Lists the locked slots that hold a skill, one per text line.
      if (!spent[slot] || player.skill_table.names[slot][0] == '\0') continue;
      char name[kSkillNameBytes + 1] = {};
      std::memcpy(name, player.skill_table.names[slot], kSkillNameBytes);
      out_text(540, y, name, kTextLightGreyOutlined);
      y = next_text_line(y);
    }
    const int slot = choose_skill(kSkillPageSpendPoint);
    if (slot < 0 || slot >= kSkillCount) continue;
    if (spent[slot]) {
      clear_info_hint();
      notice_box("The skill you selected can not be improved anymore.",
                 "Each skill can be improved ONLY ONCE. Unknown skills can be",
                 "however both opened and improved.", 1);
      continue;
    }
    char name[kSkillNameBytes + 1] = {};
    std::memcpy(name, player.skill_table.names[slot], kSkillNameBytes);
    if (player.skill_table.level[slot] > 0) {
      improve_skill(name, 101);
      spent[slot] = true;
    } else {
      add_skill(name, kSkillLearnt);
    }
    --points;
  }
  choose_skill(kSkillPageShow);
  notice_box("This is how you master different kind of skills. Skills that are at the moment",
             "unknown (0%) to you can be opened and improved in some cases during the game.", "", 1);
}

// Template 0 gives nothing and returns 0. A template already given returns without a second copy,
// so two lookups that return the same template give one item. The first empty inventory row takes
// the first free start object record, which is copied from the template. The item is stored as
// instance kFirstInstanceId + j with the count. With no free row or no free record, nothing is
// given; the template id is still returned.
int give_start_item(int template_id, int count) {
  if (template_id == 0) return 0;
  for (int32_t given : creation_work.given_templates)
    if (given == template_id) return template_id;
  for (int i = 0; i < kInventoryRows; ++i) {
    if (player.inventory_ids[i] != 0) continue;
    for (int j = 0; j < kStartObjects; ++j) {
      ObjectRecord& record = creation_work.start_object_records[j];
      if (record.object_class != 0 || record.name[0] != '\0') continue;
      copy_template(template_id);
      record = object_store.new_object;
      player.inventory_ids[i] = kFirstInstanceId + j;
      player.inventory_counts[i] = count;
      // given_templates is indexed by inventory row, the same row the item went into.
      creation_work.given_templates[i] = template_id;
      return template_id;
    }
    return template_id;
  }
  return template_id;
}

// Every character gets a dagger, two random objects, clothing and bread, then his culture's items,
// then food. COMMON items come from the culture lookup in creation_calls, and named items come
// from find_object. Arrows come in a count of 10 + rnd(10). A culture outside the switch gets only
// the shared items.
void give_start_equipment() {
  auto common = [](const char* group) {
    return creation_calls.cultural_object(group, "COMMON");
  };
  auto named = [](const char* name) { return find_object(std::string_view(name), 0); };
  auto arrows = [&] {
    const int id = named("ARROW");
    give_start_item(id, 10 + rnd(10));
  };
  give_start_item(creation_calls.objfromgroup("DAGGER"), 1);
  give_start_item(named("*RANDOM*"), 1);
  give_start_item(named("*RANDOM*"), 1);
  give_start_item(common("CLOTH"), 1);
  give_start_item(common("CLOTH"), 1);
  give_start_item(named("SHIRT"), 1);
  give_start_item(named("LEGGINGS"), 1);
  give_start_item(named("SHOES"), 1);
  give_start_item(named("BREAD"), 3);
  switch (player.culture) {
    case kKaumolainen:
      give_start_item(named("KAUMOLAIS SPEAR"), 1);
      give_start_item(common("WEAPON"), 1);
      give_start_item(creation_calls.objfromgroup("BOW"), 1);
      arrows();
      give_start_item(named("TRAP"), 1);
      give_start_item(named("EMPTY SKIN"), 1);
      break;
    case kDriikilainen:
      give_start_item(common("WEAPON"), 1);
      give_start_item(common("ARMOUR"), 2);
      give_start_item(named("SCROLL"), 1);
      break;
    case kKiesselainen:
      give_start_item(creation_calls.objfromgroup("SPEAR"), 1);
      give_start_item(common("ARMOUR"), 1);
      give_start_item(common("WEAPON"), 1);
      give_start_item(named("FISHING ROD"), 1);
      break;
    case kReemilainen:
      give_start_item(creation_calls.objfromgroup("SWORD"), 1);
      give_start_item(common("ARMOUR"), 2);
      give_start_item(common("WEAPON"), 1);
      break;
    case kSartolainen:
      give_start_item(creation_calls.objfromgroup("SPEAR"), 1);
      give_start_item(common("ARMOUR"), 1);
      give_start_item(common("WEAPON"), 1);
      give_start_item(named("TRAP"), 1);
      break;
    case kIslander:
      give_start_item(named("PUNT"), 1);
      give_start_item(named("SESTA"), 1);
      give_start_item(named("NET"), 1);
      give_start_item(named("FISHING ROD"), 1);
      break;
    case kKoivulainen:
      give_start_item(common("ARMOUR"), 1);
      give_start_item(common("WEAPON"), 1);
      break;
    case kKuikkaTribe:
      give_start_item(named("FISHING ROD"), 1);
      give_start_item(creation_calls.objfromgroup("BOW"), 1);
      arrows();
      break;
    case kOwlTribe:
      give_start_item(named("ROPE"), 1);
      give_start_item(creation_calls.objfromgroup("LEATHER"), 2);
      give_start_item(creation_calls.objfromgroup("BOW"), 1);
      arrows();
      break;
    case kSealTribe:
      give_start_item(named("FISHING ROD"), 1);
      give_start_item(named("PUNT"), 1);
      give_start_item(named("SESTA"), 1);
      break;
  }
  // The counts 1, 2 and 3 apply only where the FOOD lookup returns a template not given before.
  for (int count = 1; count <= 3; ++count) give_start_item(common("FOOD"), count);
}

// The steps of a creation that Escape steps back through, in their order.
enum CreationStep : int { kStepName, kStepCulture, kStepPortrait, kStepSeason, kCreationStepsDone };

// Each step returns 1 to go forward or 0 to go back, and step never drops below the name step.
// Escape at the name ends the creation with creation_aborted set. After the four steps, rolls
// repeat until the profile screen accepts them, and then the skills, the ritual screen and the
// option points follow.
void run_creation_steps() {
  // A new character starts with the missing parts of kBornMissingParts and standing.
  std::snprintf(player.missing_parts, sizeof player.missing_parts, "%s", kBornMissingParts);
  player.posture = kPostureStanding;
  creation_work.creation_aborted = 0;
  int step = kStepName;
  while (step != kCreationStepsDone) {
    if (step > kStepName) draw_key_button(15, 510, "<ESC>.Return to previous selection");
    int done = 0;
    switch (step) {
      case kStepName:
        done = ask_character_name();
        if (creation_work.creation_aborted) return;
        // A name other than the one whose directory this creation made
        // leaves that directory to nobody.
        if (current_character.char_dir != creation_work.made_dir) remove_made_dir();
        break;
      case kStepCulture: done = choose_culture(); break;
      case kStepPortrait:
        // The folder is made before the portrait step because the portrait copy is written into
        // it.
        make_character_dir();
        done = choose_portrait();
        break;
      case kStepSeason: done = choose_season(); break;
    }
    step += done ? 1 : -1;
    if (step < kStepName) step = kStepName;
  }
  creation_work.attributes_accepted = 0;
  while (!creation_work.attributes_accepted) {
    roll_height_weight();
    roll_attributes();
    creation_work.attributes_accepted = show_profile(ProfileMode::kAskAttributesTaken);
  }
  init_start_skills();
  ritual_screen(RitualScreenMode::kNewCharacter);
  spend_option_points();
}

// On abort, the folder this creation made is removed, char_dir is emptied and graphics are
// restored. Otherwise the start date is recorded, the world and course are set up through
// creation_calls, and equipment is given. The .OBJ file is then written before the record. A
// failure in either write removes the .OBJ and ends the program.
void create_character() {
  creation_work.attributes_accepted = 0;
  fade_out_sounds(2);
  play_sound("MELODY1", kPlayExclusive);
  show_creation_banner();
  notice_box("We are now about to create a being whose life in The Tundravale you will share.",
             "Any special information will displayed here during the character creation.", "", 1);
  creation_work.made_dir.clear();
  reset_player_record();
  run_creation_steps();
  if (creation_work.creation_aborted) {
    remove_made_dir();
    current_character.char_dir.clear();
    fade_out();
    fade_out_sounds(2);
    initgr();
    return;
  }
  player.start_day = player.day;
  player.start_month = player.month;
  player.start_year = player.year;
  creation_calls.new_game_setup(current_character.char_dir);
  creation_calls.choose_game_course();
  give_start_equipment();
  const std::vector<uint8_t> objects = object_file_bytes();
  // The record goes last: a directory without it holds no character.
  if (!write_file_safely(own_file(".OBJ"), objects.data(), objects.size()) || !write_player_file()) {
    pc::dos_unlink(own_file(".OBJ").c_str());
    exit_game("Failed to save character!");
  }
  show_completed();
  current_character.char_name = current_character.char_dir;
  // Cleared once the character is saved, so a later remove_made_dir cannot touch the saved
  // character's folder.
  creation_work.made_dir.clear();
  fade_out();
  fade_out_sounds(2);
  initgr();
}

}  // namespace ndv

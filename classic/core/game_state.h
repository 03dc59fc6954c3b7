// The classic game's run state: the driver's flags, the hero, the configuration
// and the files the game keeps open. One instance of each, for the whole run.
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "classic/core/cnf_record.h"
#include "classic/core/hero_record.h"
#include "classic/core/record_file.h"

namespace classic {

// session_state values.
enum : uint8_t {
  kPlaying = 0,
  kLevelChange = 1,
  kQuit = 2,
  kOverlayBusy = 3,
  kAbnormalEnd = 9,
  kHeroDied = 10,
};
constexpr uint8_t kNoRun = 120;
// The turns the hero spends loading a war machine.
constexpr uint8_t kWarMachineLoadingTurns = 5;

// The shops a hero can be inside, by their kind: the notebook names each
// "SHOP" and its kind. The town's shop doors lead into a weapon smith, an
// armory and a general store; 6 and 7 are shops too when a notebook names them.
enum ShopKind : uint8_t { kWeaponSmith = 1, kArmory = 2, kGeneralStore = 3, kShop6 = 6, kShop7 = 7 };
inline constexpr std::array<ShopKind, 5> kShopKinds = {kWeaponSmith, kArmory, kGeneralStore, kShop6, kShop7};
// The notebook's line for a shop of the kind.
std::string shop_place(uint8_t kind);
// The kind of the shop the notebook's line names; 0 when it names none.
uint8_t shop_kind_of_place(const std::string& place);

// Climbing a table gives the hero 2 short fighting and 2 defending, each as
// far as its 8-bit value goes (a skill of 254 gains 1, one of 255 nothing);
// leaving it takes back exactly what the climb gave, never below 0.
struct TableBonus {
  bool climbed = false;
  uint8_t short_fighting = 0, defending = 0;
};

struct GameState {
  uint8_t session_state = kPlaying;
  // Why the session ended abnormally: the end of the session shows these
  // lines last, where they stay for the player to read.
  std::vector<std::string> end_reason;
  uint8_t pending_key = 0;
  bool key_is_extended = false;
  // The turn loop waits for the player's next command: the last turn's keys are
  // done; and how many commands it has read.
  bool awaiting_command = false;
  uint32_t commands_read = 0;
  uint8_t run_key = kNoRun;
  bool time_passes = false;
  bool hero_can_act = true;
  bool resting = false;
  uint16_t rest_turns = 0;
  bool learning = false;
  bool multi_turn_action = false;
  bool trap_sprung = false;
  bool marker_underfoot = false;
  bool new_sight = false;
  bool step_tried = false;
  uint8_t attack_style = 0;
  bool outdoors = false;
  bool shopkeeper_present = false, barkeeper_present = false, banker_present = false;
  bool moved = false;
  uint8_t old_x = 0, old_y = 0;
  uint8_t current_cell = ' ';
  bool session_started = false;
  uint8_t current_shop_kind = 0;  // a ShopKind, 0 outside the shops
  int32_t turn_count = 0;
  int carried_weight = 0;
  bool weight_changed = false;
  bool slippery_floor = false;
  bool hero_attacked = false;
  bool sleep_disturbed = false;
  // What climbing the table he stands on gave him; none when he stands on no
  // table, or on one pushed under him.
  TableBonus table_bonus;
  // The page and cell (page column, page row, x, y) where a trap went off under
  // him last; all 0 for none. A trap goes off once for each step onto it, not
  // again on every redraw while he stands there.
  std::array<uint8_t, 4> trap_spent_at{};
  // Countdowns of dressing, undressing, eating and loading the war machine:
  // 1 (or 0) idle, 2 and above running; the per-turn update runs them down.
  uint8_t dressing_turns = 1, undressing_turns = 1, eating_turns = 1, loading_turns = 1;
  uint8_t minute_steps = 0;
  bool war_machine_loaded = false;  // a rock lies in the war machine (ready once loading_turns is idle)
  // The per-turn update's memory.
  std::array<uint8_t, 5> virtue_previous{};  // the virtues at the last check
  int32_t shown_experience = 0;              // as the experience bar shows it
  uint8_t overlay_countdown = 0;             // set by the overlay's commands, lowered each turn
  uint8_t learn_spell = 0, learn_turns = 0;  // the spell being learned and the turns left
  char last_step_letter = 'p';
  uint8_t hero_glyph = 2;  // the hero's own map character
  std::string death_cause;
  std::string music_setting;  // "ON", "OFF", or empty before the first load
  bool sound_on = true;        // the speaker switch
  // A key typed while a sound list played: read then, so that it answers no
  // message shown after the sounds, and kept here (a whole key, as read_key_code gives it).
  int key_during_sounds = 0;
  std::string map_title;
  std::string save_name;
  bool object_here = false;
  bool effect_identified = false;
  uint16_t looked_creature = 0;  // the creature last looked at (x, / or F3)
  uint16_t visio_creature = 0;   // the creature that lost the hero to Visio
  uint8_t visio_was_active = 0;  // its active flag before, given back at Visio's end
  // The creatures.
  uint16_t talk_partner = 0;     // the creature being handled
  int unreadable_creature = 0;   // the creature whose last read failed (never written back)
  std::set<int> unreadable_told; // the creature numbers whose failed read was said
  bool zombie_salted = false;    // salt in a zombie's mouth: it does not rise again
  bool command_reseeded = false; // the command's first strength check has reseeded from the clock
};

extern GameState game;
// Ends the session abnormally (state 9) for the reason its lines give, which
// the end of the session shows and leaves on the screen.
void end_session_for(std::initializer_list<std::string> reason);
// No key pending: the pending key 0, not extended.
void clear_pending_key();
// Whether a trap went off under the hero where he stands now; a trap spent
// anywhere else is forgotten, so that he meets it again when he comes back.
bool trap_spent_here();
// A trap went off under him where he stands.
void note_trap_spent();
extern HeroRecord hero;
extern CnfRecord cnf;

// The files a session keeps open.
struct SessionFiles {
  RecordFile save, level, objects, creatures, weapons, armours, items, locations, info, messages;
  bool cave_level = false;       // the level file holds one 979-byte cave record
  std::string seen_map_name;     // the level's seen-map file
  std::string adventure_dir;     // the directory part of the adventure base
  // The adventure's creature file ends inside a record: the whole records are
  // played; the player is told once, when play begins.
  bool creature_file_cut = false;
};
extern SessionFiles files;

// The hand-over files in the folder the programs run in: "$$$.NDV" names the
// save to play (twice), "NDV.PLD" the one hero who may be played.
inline constexpr const char* kHandOverName = "$$$.NDV";
inline constexpr const char* kPlayedHeroName = "NDV.PLD";

// He climbs the table he stands on: its bonus, unless he holds it already.
void climb_table();
// He leaves the table: what climbing it gave goes back, and he holds no bonus.
void leave_table();

// Writes the hero record to record 0 of the save file: his own skills, without
// a table's bonus.
void write_hero_record();

// The game directory's file of that name (the game path of the configuration).
std::string game_file(const std::string& name);

// True when the adventure base names caveforg's random adventure: "RNDADV"
// anywhere in it, in any case.
bool is_random_adventure(const std::string& adventure_base);

}  // namespace classic

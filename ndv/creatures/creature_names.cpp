/*
 * Builds the text by which a creature is shown to the player: its name read from a fixed-size
 * field, a status line assembled from posture, mode, tree position, injuries and relation, a note
 * printed about it, and the info topic matched from a name. Creatures are looked up by slot or by
 * slot plus kCreatureIdOffset. The status line and the note place the creature with
 * locate_creature, which leaves its cell in prompt_answers, so each call overwrites those shared
 * fields.
 */
#include "ndv/creatures/creature_names.h"

#include <array>
#include <cctype>
#include <cstring>

#include "ndv/base/text_case.h"
#include "ndv/base/text_lines.h"
#include "ndv/creatures/creature.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/prompts.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/view.h"

namespace ndv {

namespace {

// The field may lack a terminator; strnlen stops at the field's size, so a full field yields all
// its bytes without reading past them.
std::string text_of(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

// Values at or above kCreatureIdOffset are ids and are folded back to slots; smaller values pass
// through as slots.
int slot_of(int slot_or_id) { return slot_or_id >= kCreatureIdOffset ? slot_or_id - kCreatureIdOffset : slot_or_id; }

}  // namespace

std::string creature_name(int slot_or_id) {
  const Creature* c = creature_in_slot(slot_or_id);
  if (!c) return {};
  return text_of(c->shown_name, sizeof c->shown_name);
}

std::string creature_status_text(int slot_or_id) {
  const Creature* found = creature_in_slot(slot_or_id);
  if (found == nullptr) return {};
  const int slot = slot_of(slot_or_id);
  // Building the status line also fills the partner record from this creature, a side effect
  // callers can rely on.
  load_partner_from_slot(slot);
  const Creature& c = *found;
  std::string text;
  switch (c.posture) {
    case kPostureLying: text = "Lying "; break;
    case kPostureInShock: text = "Pale, sweating, prone lying "; break;
    case kPostureUnconscious: text = "Prone lying "; break;
    case kPostureFlying: text = "Flying "; break;
    default:
      if (c.mode == kModeAttacking) text = "aggressive ";
      else if (c.mode == kModeFleeing || c.mode == kModeWithdrawing) text = "escaping ";
      break;
  }
  // Sleep replaces whatever the posture or mode chose, even "Lying" or "Flying".
  if (c.mode == kModeAsleep) text = "Sleeping ";
  text += text_of(c.shown_name, sizeof c.shown_name);
  locate_creature(slot);
  const int terrain = get_terrain(prompt_answers.target_x, prompt_answers.target_y);
  // A target_x of 0 means the creature was not placed. The tree test runs only off the world map,
  // for terrain with trees and no ground.
  if (prompt_answers.target_x != 0 && loaded_map.map_level != kWorldMapKind && terrain_has_flag(terrain, kTerrainTrees) &&
      !terrain_has_flag(terrain, kTerrainGround))
    text += " (in a tree) ";
  if (c.injury > 0) {
    // For example, with endurance 5, injury 1..10 is light, 11..15 serious and 16 or more
    // grievous.
    const char* how = c.injury <= 2 * c.endurance ? "light" : c.injury <= 3 * c.endurance ? "serious" : "grievous";
    text += std::string(" with ") + how + (c.bleeding != 0 ? ", bleeding" : "") + " injuries";
  }
  if (c.relation == kRelationLeashed) text += " (Leashed)";
  if (c.mode == kModePartyMember) text += " (Party member)";
  // Mode words are lowercase, so "aggressive Wolf" becomes "Aggressive Wolf".
  if (!text.empty()) text[0] = upper_letter(text[0]);
  return text;
}

void creature_note(int creature, std::string_view text, int mode, std::string_view heard) {
  locate_creature(creature);
  bool seen = cell_in_view(prompt_answers.target_x, prompt_answers.target_y) == 1;
  // Only mode 1 out of view with no heard text prints nothing; in other modes the note appears
  // whether or not the creature is seen.
  if (!seen && mode == 1 && heard.empty()) return;
  std::string prefix, rest;
  if (!text.empty() && (text[0] == '!' || text[0] == '+' || text[0] == ':')) {
    prefix = std::string(1, text[0]);
    rest = " " + std::string(text.substr(1));
  } else {
    rest = " " + std::string(text);
  }
  // The text now starts with the added space, so rest[1] is the first real character. A following
  // '@' also joins the prefix: "!@roars" gives prefix "!@" and rest " roars".
  if (rest.size() >= 2 && rest[1] == '@') {
    prefix += '@';
    rest.erase(1, 1);
  }
  std::string note;
  if (!seen && mode == 1) {
    note = prefix + "You hear " + std::string(heard);
    draw_sound_marker(prompt_answers.target_x, prompt_answers.target_y);
  } else {
    note = prefix + creature_name(creature) + rest;
  }
  print_note(note);
}

std::string species_info_topic(std::string_view name) {
  static constexpr std::array<const char*, 22> kKeys = {
      "BEAR",   "LYNX",  "STAG",    "ELK",        "HARE",         "WOLF",     "FOX",  "BADGER",
      "PINE-MARTEN", "WEASEL", "POLECAT", "ERMINE", "ARCTIC FOX", "GLUTTON", "NJERPEZ", "RAT",
      "BLACK GROUSE", "SQUIRREL", "BOAR", "BEAVER", "WILD REINDEER", "REINDEER"};
  const std::string upper = text_upper(name);
  for (const char* key : kKeys) {
    if (upper.find(key) == std::string::npos) continue;
    // The first key in array order that occurs anywhere in the upper-cased name wins, so a key
    // that is contained in a later key matches first.
    return std::strcmp(key, "NJERPEZ") == 0 ? "NJERPEZIT" : key;
  }
  return {};
}

}  // namespace ndv

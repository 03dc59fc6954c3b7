// Making a new character: his name, people, portrait and season, the rolls of
// his body and attributes, his skills, first ritual and kit, and his files.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "ndv/base/shell_calls.h"
#include "ndv/items/object_record.h"

namespace ndv {

constexpr int kStartObjects = 50;

// What a creation keeps besides the player record.
struct CreationWork {
  // The template given into each inventory slot, 0 for none.
  int32_t given_templates[kStartObjects] = {};
  int32_t creation_aborted = 0;
  int32_t portrait_chosen = 0;
  int32_t attributes_accepted = 0;
  // The new character's first objects, ids 50000 + index.
  ObjectRecord start_object_records[kStartObjects] = {};
  // 'E', 'N' or 'W': the set of portraits of the people.
  char portrait_letter = 'E';
  // The directory this creation made, so stepping back to the name does not
  // refuse it and a creation given up can take it away again.
  std::string made_dir;
};
extern CreationWork creation_work;

// The new game's set-up and the kit's choosers, handed in from outside the
// screens creation shares with the title menu (they read the object tables
// and the world's files, which those screens must not reach into); the program
// fills them at its start (hand_in_call_tables).
struct CreationCalls {
  // The new game's files set up in the folder it is given.
  void (*new_game_setup)(const std::string& dir) = nullptr;
  void (*choose_game_course)() = nullptr;
  int (*objfromgroup)(std::string_view group) = nullptr;
  int (*cultural_object)(std::string_view group, std::string_view culture) = nullptr;
};
extern CreationCalls creation_calls;

// What a people brings to a new character.
struct Culture {
  const char* key_label;
  const char* name;
  char portrait_letter;
  int height, frame;
  int strength, agility, dexterity, endurance, smell_taste, touch, will, eyesight, hearing;
  int first_ritual;
};
// The cultures by their number in the player's record (`culture`), in the
// order of the culture menu, whose keys 0..9 choose them.
enum CultureNumber : uint8_t {
  kKaumolainen = 1,
  kDriikilainen,
  kKiesselainen,
  kReemilainen,
  kSartolainen,
  kIslander,
  kKoivulainen,
  kKuikkaTribe,
  kOwlTribe,
  kSealTribe,
};
inline constexpr int kCultureCount = kSealTribe;
// The people of culture number kKaumolainen..kSealTribe; nullptr outside.
const Culture* culture_of(int culture);

// Makes a new character: he is left in current_character.char_name and the
// player record, with his files written.
void create_character();
// Clears the record and the creation's work for a new character.
void reset_player_record();
// Name, people, portrait and season (Escape steps back), the rolls until taken,
// the skills, the first ritual and the option points.
void run_creation_steps();
// What the name check does with a folder of the name that a creation the
// program ended before its first save left behind.
enum class AbandonedFolder {
  kKept,                // it takes the name like any folder
  kOfferedForClearing,  // the name prompt: offered for clearing
};
// Why a name cannot be a character's, empty when it can: it must be 3 to 12
// letters A-Z or a-z whose directory is free (or made by this creation), and
// its first 8 letters name neither a device (NUL, CON, AUX, PRN...) nor one of
// the game's own files (CONSTANT, GLOBAL, TASKDATA...). Only for a name that
// passes all but the free directory is an abandoned folder of it offered for
// clearing.
std::string character_name_refusal(std::string_view name, AbandonedFolder abandoned = AbandonedFolder::kKept);
void roll_height_weight();
void roll_attributes();
// How add_skill adds a skill: learnt at its aptitude times its factor, or
// unknown (level 0).
enum AddSkillMode : int { kSkillLearnt = 0, kSkillUnknown = 1 };
// The slot of the skill; -1 for a skill the game does not know or with no
// slot free.
int add_skill(std::string_view name, int mode);
// Raises or sets the skill's level by the amount; returns the level.
int improve_skill(std::string_view name, int amount);
void init_start_skills();
void spend_option_points();
// Gives the template into the first free inventory slot, once per template.
int give_start_item(int template_id, int count);
void give_start_equipment();

}  // namespace ndv

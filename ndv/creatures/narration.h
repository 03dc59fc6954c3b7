// Combat narration: one exchange of blows and one wound are each decided by a
// small code table and told in one sentence, from templates with pronoun
// placeholders and the numbered phrases of "NDVSTR.DAT".
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace ndv {

// Results for attacker and defender of the last exchange.
enum ExchangeResult : int32_t {
  kResultNothing = 0, kResultLosesBalance = 2, kResultGripLoosens = 3, kResultScoresHit = 8,
  kResultTimeToAct = 100,
};
// Outcomes of exchange_text.
enum ExchangeOutcome : int {
  kOutcomeMissed = 5, kOutcomeMissedByAMile = 6, kOutcomeBlocked = 7, kOutcomeOther = 1000,
};
// Defence kinds.
enum DefenceKind : int { kDefenceParry = 0, kDefenceDodge = 2, kDefenceNone = 4 };
// Narration forms: who strikes whom.
enum NarrationForm : int { kPlayerOnCreature = 0, kCreatureOnPlayer = 1, kCreatureOnCreature = 2 };
// exchange_text's form for a missile.
constexpr int kMissileExchange = 2;
// Blow kinds of the wound table.
enum BlowKind : int { kBlowBlunt = 0, kBlowEdge = 1, kBlowPoint = 2, kBlowBurnFrost = 3 };

// The words narration templates put for & # = $ @ -: the subject, its
// possessive and its verb ending, then the same of the object.
struct Pronouns {
  std::string subject = "you", subject_possessive = "your", subject_ending;
  std::string object = "it", object_possessive = "its", object_ending = "s";
};

// What the last exchange of blows left for its telling, for one game.
struct CombatNarration {
  int32_t attacker_result = 0;
  int32_t defender_result = 0;
  // Six-sided dice of the exchange: the damage of a hit and the balance and grip
  // checks. 0 for the codes that carry no dice (a block, a miss, time to act).
  uint8_t exchange_dice = 0;
  // 1..3 by the dice: the player's hit sound.
  int32_t hit_sound_level = 1;
  // The sentence of the last exchange or wound (at most 199 characters) and the
  // body part word of the current wound.
  std::string narration;
  std::string wound_part_word;
  // Set by set_combat_pronouns for the exchange being told.
  Pronouns pronouns;
};
extern CombatNarration combat_narration;

struct WoundResults {
  uint8_t injury;        // injury points
  uint8_t severity;      // 1..3
  uint8_t severed;       // the severing dice when the part counts as severed
  uint8_t bleeding;      // bleeding rate
  uint8_t drops_weapon;
  uint8_t fatal;
  uint8_t falls;
  uint8_t knocked_out;
  uint8_t shock;         // shock dice
};
extern WoundResults wound_results;


constexpr int kNarrationLimit = 199;

// Line n (from 0) of "NDVSTR.DAT", empty when the file or line is missing.
std::string narration_line(int n);
// Sets the pronoun words: form 0 the player strikes, 1 a creature strikes the
// player, 2 a creature strikes another; every caller passes the name "it".
void set_combat_pronouns(int form, std::string_view name);
// The template with its placeholders replaced and the first letter of each
// sentence in capitals, cut to the narration limit.
std::string expand_narration(std::string_view text);

// One exchange: the outcome code from the attack and defence results, the
// dice and results, and its sentence in `narration`. Returns 5 missed, 6
// missed by a mile, 7 blocked, 1000 otherwise.
int exchange_text(int form, int attack_result, int defence_kind, int defence_result,
                  std::string_view verb, std::string_view part_name);
// One wound: injury, severity, bleeding, severing, death, knock-out, fall and
// dropped weapon, with its sentence in `narration`.
void wound_text(int blow_kind, int damage, int part, int size, int condition_tens, int toughness,
                int grip, int balance, int posture);

// The wound table's code for a blow kind, body part and damage (for tests and
// the wound screens): degree letter and two dice pairs.
std::string_view wound_code(int blow_kind, int part, int damage);

}  // namespace ndv

/*
 * Tells one exchange of blows or one wound as a sentence and leaves its results in the shared
 * combat_narration and wound_results. exchange_text clamps the attack and defence results and
 * takes a three-character code from the melee table or from missile_code. The code's first two
 * characters choose the sentence and results, and its third gives the exchange dice. wound_text
 * reads a degree letter and dice pairs from the wound table, then rolls severing, death, shock,
 * weapon-drop and fall checks against the victim's values. Both fill placeholders through
 * expand_narration, so set_combat_pronouns must run first.
 */
#include "ndv/creatures/narration.h"

#include <cctype>
#include <cstring>

#include "ndv/base/random.h"
#include "ndv/base/text_case.h"
#include "ndv/creatures/creature.h"
#include "ndv/creatures/skill_roll.h"
#include "ndv/interface/note_catalogue.h"
#include "platform/pc.h"

namespace ndv {

// Every narration call below overwrites these fields, so a caller reads them before the next
// exchange or wound.
CombatNarration combat_narration;
const pc::RunStateReset reset_combat_narration("combat_narration", combat_narration);
WoundResults wound_results{};

namespace {

constexpr const char* kPhraseFile = "NDVSTR.DAT";

// Replaces each "%s" of the template in turn by the next word.
std::string format(std::string_view text, std::initializer_list<std::string_view> words) {
  std::string out;
  auto word = words.begin();
  for (size_t i = 0; i < text.size(); ++i) {
    // A "%s" left after the words run out is copied as it stands, and spare words are dropped:
    // format("%s and %s", {"a"}) gives "a and %s".
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 's' && word != words.end()) {
      out += *word++;
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Indexed by the attack result after exchange_text clamps it to 0..3. Each non-empty word carries
// its own trailing space because the templates write "%sattempt", so result 2 leaves no double
// space.
const char* const kAttackAdjective[4] = {"lousy ", "poor ", "", "excellent "};

// Hit words by the dice of a hit: before the verb, and before "hit" or "wound".
std::string_view hit_word_before_verb(int dice) {
  return dice == 1 ? " still " : " ";
}
std::string_view hit_word_strength(int dice) {
  // Zero or one die is light, two nice, three or more HARD.
  return dice <= 1 ? "light" : dice == 2 ? "nice" : "HARD";
}

// The melee code table: [defence kind parry/dodge][attack result][defence result].
// ".  " is a miss.
constexpr const char* kMeleeCodes[2][4][4] = {
    {{"BF4", "AF3", "AF4", "AF5"},
     {"DF3", "Blk", ".  ", "AF3"},
     {"A*2", "A*1", "Blk", ".  "},
     {"A*1", "A*2", "A*1", "Blk"}},
    {{"BS3", "AF3", "DTA", "DTA"},
     {"DS3", ".  ", ".  ", "DTA"},
     {"A*2", "A*1", ".  ", ".  "},
     {"A*3", "A*2", "A*1", ".  "}},
};

std::string code_of(const char* pair, int digit) {
  return std::string(pair) + char('0' + digit);
}

// Any kind other than dodge or none counts as a parry. Undefended, a of 0 is "Wld", 1 a miss, and
// 2 or 3 "M*2" or "M*3". Defended, a of 2 also hands back the dodge (16+r) or parry (20+r) phrase
// line, and a of 3 scores with 3-r dice, e.g. r of 1 gives "M*2".
std::string missile_code(int a, int kind, int r, std::string* appended_line) {
  if (kind == kDefenceNone) return a == 0 ? "Wld" : a == 1 ? ".  " : code_of("M*", a);
  if (a <= 0) return "Wld";
  if (a == 1) return ".  ";
  if (a == 2 && kind == kDefenceDodge) {
    *appended_line = narration_line(16 + r);
    return r == 0 ? "M*2" : r == 1 ? "M*1" : ".  ";
  }
  if (a == 2) {
    *appended_line = narration_line(20 + r);
    return r == 3 ? "Blk" : r == 2 ? "M*1" : "M*2";
  }
  // At a of 3 only the best defence result stops the missile: a dodge turns it into a miss, a
  // parry into a block.
  if (r == 3) return kind == kDefenceDodge ? ".  " : "Blk";
  return code_of("M*", 3 - r);
}

// Skips empty additions, so a phrase line missing from the file leaves no stray space.
void append_sentence(std::string& sentence, std::string_view more) {
  if (more.empty()) return;
  if (!sentence.empty()) sentence += ' ';
  sentence += more;
}

// The wound table: per body part, blow kind and damage band, a degree letter and
// two pairs of a dice letter and a digit.
constexpr const char* kWoundTable[19][4][4] = {
    /* skull */ {{"yE3", "yE4", "oK3", "rB1K5"}, {"yE1", "oE3", "rK3", "rB1K4"},
                 {"yE1", "oE3", "rB1K3", "rB1K4"}, {"yE1", "oE3", "rK3", ""}},
    /* eye */ {{"yE2", "oE3", "rE5", "rB1K4"}, {"yE2", "oB1E3", "rB1E4", "rB2K5"},
               {"oE3", "oB1E4", "rB1K4", "rB2K5"}, {"yE2", "oE4", "rE6", ""}},
    /* face */ {{"yE2", "yE3", "oE4", "rB1K4"}, {"yE1", "oE2", "oB1E3", "rB2K4"},
                {"yE1", "oE3", "oB1E5", "rB1K4"}, {"yE2", "oE4", "rE5", ""}},
    /* neck */ {{"yE2", "yE3", "oK3", "rB2K4"}, {"yE2", "oB1E3", "rB2K4", "rB4A4"},
                {"yE2", "oE4", "rB1K3", "rB3K4"}, {"yE1", "oE3", "rK3", ""}},
    /* shoulder */ {{"yF2", "yF3", "oF5", "rB1E4"}, {"yF1", "oF3", "rB1E3", "rB2K3"},
                    {"yF2", "yF3", "oF5E2", "rB1E3"}, {"yE1", "oE2", "rE3", ""}},
    /* upper arm */ {{"yF3", "yF4", "oF6", "rB1E3"}, {"yF2", "oF4", "oB1E4", "rB1A5"},
                     {"yF2", "yF3", "oF4E2", "oB1E3"}, {"yF2E2", "oF3E3", "rE4", ""}},
    /* elbow */ {{"yF4", "oF5", "rE3", "rB1E4"}, {"yF3", "oF5E2", "rB1E4", "rB1A5"},
                 {"yF3", "oF5E2", "oF6E3", "oB1E3"}, {"yF3E1", "oF4E2", "rE3", ""}},
    /* forearm */ {{"yF3", "yF4", "oF6", "rB1E3"}, {"yF2", "yF4E1", "oF6E3", "rB1A5"},
                   {"yF2", "yF4E1", "oF5E2", "oB1E3"}, {"yF2E2", "oF3E3", "rE4", ""}},
    /* hand */ {{"yF4", "oF5", "rE3", "rB1E3"}, {"yF3", "yF5E1", "oF7E3", "rB1A6"},
                {"yF3", "yF5E1", "oF6E2", "oB1E3"}, {"yF3E1", "oF4E2", "rE3", ""}},
    /* thorax */ {{"yE2", "yE3", "oE4", "rB1K4"}, {"yE2", "oE3", "rE4", "rB1K3"},
                  {"yE2", "oE3", "rB1K3", "rB1K4"}, {"yE3", "oE3", "rK4", ""}},
    /* abdomen */ {{"yE2", "oE3", "rB1E4", "rB2K3"}, {"yE2", "oB1E3", "rB2E4", "rB3E5"},
                   {"yE2", "oB1E3", "rB2E5", "rB3K3"}, {"yE3", "oE4", "rE6", ""}},
    /* hip */ {{"yS3E1", "yS4E2", "oS5E3", "rB1E4"}, {"yS2E1", "oS3E2", "rS4E4", "rB1E5"},
               {"yS2", "yS3E2", "oS3E3", "rB1E4"}, {"yE2", "oE3", "rE4", ""}},
    /* groin */ {{"yS4E3", "oS5E4", "rE5", "rB1E6"}, {"yS4E3", "yS5E4", "oS6E5", "rB2A5"},
                 {"yS4E3", "oS5E4", "oE5", "oB1E6"}, {"yE3", "oE4", "rE5", ""}},
    /* thigh */ {{"yS3", "yS4", "oS6", "rB2E3"}, {"yS2", "oS3E2", "rB1E4", "rB2A4"},
                 {"yS2", "yS3", "oS4E3", "rB1E4"}, {"yE2", "oE3", "rE4", ""}},
    /* knee */ {{"yS4", "oS6", "rE3", "rB2E4"}, {"yS3E2", "oS4E3", "rB1E5", "rB2A5"},
                {"yS3", "oS4", "oE4", "rB1E4"}, {"yE1", "oE2", "rE3", ""}},
    /* calf */ {{"yS3", "yS4", "oS6", "rB1E3"}, {"yS2", "yS3E2", "oS5E4", "rB1A5"},
                {"yS3", "yS4", "oS5E3", "oB1E4"}, {"yE2", "oE3", "rE4", ""}},
    /* foot */ {{"yS4", "oS5", "rE3", "rB1E4"}, {"yS2", "yS4E2", "oS5E4", "rB1A5"},
                {"yS2", "yS3", "oE3", "oB1E3"}, {"yE1", "oE2", "rE3", ""}},
    /* tail */ {{"yS1", "yS2", "oS4", "rS5E3"}, {"yS2", "oS3", "rS4A3", "rB1A5"},
                {"yS2", "yS3", "oS4E2", "oB1E3"}, {"yE1", "oE2", "rE3", ""}},
    /* wing */ {{"yS2", "yS3E2", "oS4E3", "rS5E4"}, {"yS3", "yS4", "oS5B1", "rB2A5"},
                {"yS2", "yS3", "oS4E2", "oE3"}, {"yE1", "oE2", "rE3", ""}},
};

// Maps any damage to a column 0..3 with thresholds per blow kind: an edge blow of 14 is over 12
// but not over 16, so band 2. Burn and frost, the default, stops at band 2.
int damage_band(int blow_kind, int damage) {
  switch (blow_kind) {
    case kBlowBlunt: return damage <= 6 ? 0 : damage <= 12 ? 1 : damage <= 18 ? 2 : 3;
    case kBlowEdge: return damage <= 8 ? 0 : damage <= 12 ? 1 : damage <= 16 ? 2 : 3;
    case kBlowPoint: return damage <= 10 ? 0 : damage <= 15 ? 1 : damage <= 20 ? 2 : 3;
    default: return damage <= 10 ? 0 : damage <= 20 ? 1 : 2;
  }
}

}  // namespace

// Counts newlines while scanning, keeps only the characters of line n, and stops at that line's
// closing newline. A last line with no newline still counts, since end of file leaves number at n.
// For n of 2 the text between the second and third newline comes back.
std::string narration_line(int n) {
  if (n < 0) return "";
  pc::DosFile* file = pc::dos_fopen(kPhraseFile, "r");
  if (file == nullptr) return "";
  // Lines are read whole, whatever their length, so the numbering never slips.
  std::string line;
  int number = 0;
  for (int ch = pc::dos_fgetc(file); ch != EOF; ch = pc::dos_fgetc(file)) {
    if (ch == '\n') {
      if (number == n) break;
      ++number;
      line.clear();
    } else if (number == n) {
      line += char(ch);
    }
  }
  pc::dos_fclose(file);
  if (number != n) return "";
  // Drops the carriage return of DOS line ends, then keeps at most 78 characters.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > 78) line.resize(78);
  return line;
}

// Form 1 makes the name the subject and "you" the object, form 2 makes "it" the subject, and form
// 0 or any other form makes the player the subject. With the name "it", n + "s" is "its", so "&
// make= $" in form 1 reads "it makes you".
void set_combat_pronouns(int form, std::string_view name) {
  std::string n(name);
  switch (form) {
    case kCreatureOnPlayer:
      combat_narration.pronouns = {n, n + "s", "s", "you", "your", ""};
      break;
    case kCreatureOnCreature:
      combat_narration.pronouns = {"it", n + "s", "s", "it", "its", "s"};
      break;
    default:
      combat_narration.pronouns = {"you", "your", "", n, n + "s", "s"};
      break;
  }
}

// Each of & # = $ @ - becomes a pronoun word and % the wound's part word, so none of these
// characters survives literally. Copying stops once past the limit, and the result is cut to 199
// characters.
std::string expand_narration(std::string_view text) {
  std::string out;
  for (char ch : text) {
    switch (ch) {
      case '&': out += combat_narration.pronouns.subject; break;
      case '#': out += combat_narration.pronouns.subject_possessive; break;
      case '=': out += combat_narration.pronouns.subject_ending; break;
      case '$': out += combat_narration.pronouns.object; break;
      case '@': out += combat_narration.pronouns.object_possessive; break;
      case '-': out += combat_narration.pronouns.object_ending; break;
      case '%': out += combat_narration.wound_part_word; break;
      default: out += ch; break;
    }
    if (out.size() > size_t(kNarrationLimit)) break;
  }
  if (out.size() > size_t(kNarrationLimit)) out.resize(kNarrationLimit);
  // Capitals at the start and for the first letter after each full stop.
  bool sentence_start = true;
  for (char& ch : out) {
    if (sentence_start) ch = upper_letter(ch);
    if (ch == '.' || ch == '!') sentence_start = true;
    else if (ch != ' ') sentence_start = false;
  }
  return out;
}

// Both results are cleared first, so a miss or block keeps nothing from the previous exchange.
// Out-of-range results go to the nearest end: a of 5 becomes 3, r of -1 becomes 0.
int exchange_text(int form, int a, int kind, int r, std::string_view verb,
                  std::string_view part_name) {
  combat_narration.attacker_result = kResultNothing;
  combat_narration.defender_result = kResultNothing;
  if (a < 0 || a > 3) a = a < 0 ? 0 : 3;
  if (r < 0 || r > 3) r = r < 0 ? 0 : 3;
  std::string sentence, code, defence_line;
  const char* adjective = kAttackAdjective[a];
  // Form 2 takes the missile path and names the target "it" rather than $.
  if (form != kMissileExchange) {
    sentence = format("& make= %sattempt to %s $ to @ %s.", {adjective, verb, part_name});
    // Undefended, a of 0 gives the defender time to act and 1..3 a hit with that many dice.
    // Defended, the phrase line is 8+r for a dodge and 12+r for a parry.
    if (kind == kDefenceNone) {
      code = a == 0 ? "DTA" : code_of("A*", a);
    } else {
      code = kMeleeCodes[kind == kDefenceDodge ? 1 : 0][a][r];
      defence_line = narration_line((kind == kDefenceDodge ? 8 : 12) + r);
    }
  } else {
    sentence = format("& make= %sattempt to %s it to @ %s.", {adjective, verb, part_name});
    code = missile_code(a, kind, r, &defence_line);
  }
  append_sentence(sentence, defence_line);

  // Only the codes that carry dice set them; a block, a miss or time to act
  // gives none.
  char digit = code[2];
  combat_narration.exchange_dice = std::isdigit(static_cast<unsigned char>(digit)) ? uint8_t(digit - '0') : 0;
  // Only 2 and 3 dice raise the level; 0, 1 and the 4 of "BF4" all give 1.
  combat_narration.hit_sound_level = combat_narration.exchange_dice == 2 ? 2 : combat_narration.exchange_dice == 3 ? 3 : 1;

  // "Bl" is a block, "Wl" a miss by a mile, and a plain miss falls to the last branch. Missile
  // codes reach only the hit, block and miss branches.
  std::string_view head = std::string_view(code).substr(0, 2);
  int outcome = kOutcomeOther;
  if (head == "A*") {
    append_sentence(sentence, format("&%sscore= %s hit to $.", {hit_word_before_verb(combat_narration.exchange_dice),
                                                                hit_word_strength(combat_narration.exchange_dice)}));
    combat_narration.attacker_result = kResultScoresHit;
  } else if (head == "M*") {
    append_sentence(sentence, format("It%shits to $ making %s wound to $.",
                                     {hit_word_before_verb(combat_narration.exchange_dice),
                                      hit_word_strength(combat_narration.exchange_dice)}));
    combat_narration.attacker_result = kResultScoresHit;
  } else if (head == "AF") {
    append_sentence(sentence, kind == kDefenceDodge
                                  ? "& blew= up # attack and fumble= with # weapon."
                                  : "Weapons clang together and it loosens # grip.");
    combat_narration.attacker_result = kResultGripLoosens;
  } else if (head == "DF") {
    append_sentence(sentence, "Weapons clang together and @ grip loosens.");
    combat_narration.defender_result = kResultGripLoosens;
  } else if (head == "DS") {
    append_sentence(sentence, "$ start- to stagger due loss of balance.");
    combat_narration.defender_result = kResultLosesBalance;
  } else if (head == "DT") {
    append_sentence(sentence, "$ got some time to act.");
    combat_narration.defender_result = kResultTimeToAct;
  } else if (head == "BF") {
    append_sentence(sentence, "Weapons clang together and your grips loosen.");
    combat_narration.attacker_result = combat_narration.defender_result = kResultGripLoosens;
  } else if (head == "BS") {
    append_sentence(sentence, "You both loose your balance and stumble.");
    combat_narration.attacker_result = combat_narration.defender_result = kResultLosesBalance;
  } else if (head == "Bl") {
    append_sentence(sentence, "$ block- # strike.");
    outcome = kOutcomeBlocked;
  } else if (head == "Wl") {
    append_sentence(sentence, "& missed $ by a mile.");
    outcome = kOutcomeMissedByAMile;
  } else {
    append_sentence(sentence, "& missed $.");
    outcome = kOutcomeMissed;
  }
  // Placeholders are filled only now, so those inside the joined phrase lines are replaced too.
  combat_narration.narration = expand_narration(sentence);
  return outcome;
}

// Damage needs no check, since damage_band maps any value to a column; the view points into the
// static table.
std::string_view wound_code(int blow_kind, int part, int damage) {
  if (blow_kind < 0 || blow_kind > 3 || part < 0 || part > 18) return "";
  return kWoundTable[part][blow_kind][damage_band(blow_kind, damage)];
}

// Clears results and sentence and sets the part word first, so an early return after a fatal roll
// leaves an empty sentence. "rB1K4" gives injury rnd(10) + 21 at severity 3, bleeding 1 and 4
// fatal dice.
void wound_text(int k, int damage, int part, int size, int tens, int toughness, int grip,
                int balance, int posture) {
  wound_results = WoundResults{};
  combat_narration.attacker_result = combat_narration.defender_result = kResultNothing;
  combat_narration.narration.clear();
  combat_narration.wound_part_word = body_part_name(part);

  std::string_view code = wound_code(k, part, damage);
  char degree = code.empty() ? ' ' : code[0];
  switch (degree) {
    case 'y': wound_results.injury = uint8_t(rnd(10) + 1), wound_results.severity = 1; break;
    case 'o': wound_results.injury = uint8_t(rnd(10) + 11), wound_results.severity = 2; break;
    case 'r': wound_results.injury = uint8_t(rnd(10) + 21), wound_results.severity = 3; break;
    default: wound_results.injury = 0, wound_results.severity = 1; break;
  }
  int fatal_dice = 0, drop_dice = 0, fall_dice = 0;
  // Reads letter-digit pairs from index 1, ignoring a trailing odd character and unknown letters.
  for (size_t i = 1; i + 1 < code.size(); i += 2) {
    int dice = code[i + 1] - '0';
    switch (code[i]) {
      case 'A': wound_results.severed = uint8_t(dice); break;
      case 'B': wound_results.bleeding = uint8_t(dice); break;
      case 'E': wound_results.shock = uint8_t(dice); break;
      case 'F': drop_dice = dice; break;
      case 'K': fatal_dice = dice; break;
      case 'S': fall_dice = dice; break;
      default: break;
    }
  }

  // Each check below runs only when the code holds its letter (or, for the
  // shock, when severing or fatal dice gave it dice): a light wound without E
  // shocks nobody, however tired the victim.
  if (wound_results.severed != 0) {
    // The roll must beat a tenth of size: size 35 needs more than 3.
    if (roll_d6(wound_results.severed) > size / 10) {
      // Part 3 is the neck row: severing it kills at once, with its own sentence, and no further
      // check runs.
      if (part == 3) {
        wound_results.fatal = 1;
        combat_narration.narration = expand_narration("It cuts off @ neck and makes @ grinning head drop down.");
        return;
      }
      // A failed severing roll still sets 4 shock dice, replacing any E pair.
      ++wound_results.bleeding;
      wound_results.shock = 5;
    } else {
      wound_results.shock = 4;
    }
  }
  // Checked after severing, so surviving fatal dice replaces any shock dice above with 1.
  if (fatal_dice != 0) {
    if (roll_d6(fatal_dice) > toughness) {
      wound_results.fatal = 1;
      return;
    }
    wound_results.shock = 1;
  }
  // With tens 2 and toughness 10, the shock roll must exceed 8 to knock out.
  if (wound_results.shock != 0)
    wound_results.knocked_out = tens + roll_d6(wound_results.shock) > toughness ? 1 : 0;
  if (drop_dice != 0) wound_results.drops_weapon = tens + roll_d6(drop_dice) > grip ? 1 : 0;
  if (fall_dice != 0) wound_results.falls = tens + roll_d6(fall_dice) > balance ? 1 : 0;

  std::string sentence;
  if (wound_results.bleeding != 0) append_sentence(sentence, narration_line(23 + wound_results.severity));
  if (wound_results.severed != 0 && wound_results.severity == 3)
    append_sentence(sentence, "@ % is ripped off.");
  // Only a standing victim gets a knock-out line (27..29) or, failing that, a fall line (30..32).
  if (posture == kPostureStanding) {
    if (wound_results.knocked_out != 0)
      append_sentence(sentence, narration_line(26 + wound_results.severity));
    else if (wound_results.falls != 0)
      append_sentence(sentence, narration_line(29 + wound_results.severity));
  }
  combat_narration.narration = expand_narration(sentence);
}

}  // namespace ndv

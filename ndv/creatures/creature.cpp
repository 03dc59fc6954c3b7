/*
 * Reads, writes and bounds the 431-byte creature record through one field list, visit_fields,
 * which the record_bytes reader, writer and bounder all walk, so a field changed there changes all
 * three alike. The file functions seek to record n and move one whole record at a time, bounding
 * what they read. The slot helpers turn a slot or creature id into an entry of scene_creatures,
 * and give null or do nothing when it is out of range. The cry and article helpers build English
 * text from fixed-size name fields, each cut at its first NUL.
 */
#include "ndv/creatures/creature.h"

#include <cstring>
#include <string>

#include "ndv/base/character_dir.h"
#include "ndv/base/record_bytes.h"
#include "platform/pc.h"

namespace ndv {

SceneCreatures scene_creatures;
// The scene's creatures come with every area entered.
const pc::RunStateReset reset_scene_creatures("scene_creatures", scene_creatures, pc::StatePart::kScene);

namespace {

namespace rb = record_bytes;
namespace off = creature_offset;

// What a filed creature's numbers are held to: a day or a turn count
// (kDayOrTurn, -1 for none) where its difference from the day counter still
// fits, every other measure and count where many more steps of one fit.
constexpr rb::Range kDayOrTurn{-1000000, 1000000}, kMeasure{-1000000000, 1000000000};

// Every field of the record at its offset, in file order, each number with
// the range a load holds it to (bound_filed_creature); one list for reading,
// writing and bounding. Object and creature numbers are names, looked up
// where they are used.
constexpr auto visit_fields = [](auto& io, auto& c) {
  // Each call carries its own offset, so the offset constants fix where a field lies in the bytes.
  // The same lambda takes whichever io object record_bytes passes in.
  io.u8(off::body, c.body);
  io.u8(off::relation, c.relation);
  io.u8(off::predator, c.predator);
  io.u8(off::picture, c.picture);
  io.raw(off::shown_name, c.shown_name);
  io.raw(off::personal_name, c.personal_name);
  io.raw(off::talk_name, c.talk_name);
  io.u8(off::face, c.face);
  io.u8(off::alert, c.alert);
  io.i32(off::adventure_score, c.adventure_score, kMeasure);
  io.u8(off::reach, c.reach);
  io.u8(off::attitude, c.attitude);
  io.u8(off::patience, c.patience);
  io.u8(off::mode, c.mode);
  io.u8(off::fight_state, c.fight_state);
  io.u8(off::activity, c.activity);
  io.u8(off::routine_flag, c.routine_flag);
  io.u8(off::routine, c.routine);
  io.u8(off::routine_hours, c.routine_hours);
  io.u8(off::saved_mode, c.saved_mode);
  io.u8(off::reserved_85, c.reserved_85);
  io.u8(off::goal_x, c.goal_x);
  io.u8(off::goal_y, c.goal_y);
  io.u8(off::reserved_88, c.reserved_88);
  io.u8(off::timer_kind, c.timer_kind);
  io.i32(off::timer, c.timer, kDayOrTurn);
  io.i32(off::turns_here, c.turns_here, kDayOrTurn);
  io.i32(off::milked_day, c.milked_day, kDayOrTurn);
  io.u8(off::target, c.target);
  io.u8(off::reserved_103, c.reserved_103);
  io.raw(off::reserved_104, c.reserved_104);
  io.u8(off::days_left, c.days_left);
  io.u8(off::knowledge, c.knowledge);
  io.u8(off::greeting, c.greeting);
  io.u8(off::size, c.size);
  io.u8(off::intelligence, c.intelligence);
  io.u8(off::strength, c.strength);
  io.u8(off::endurance, c.endurance);
  io.u8(off::dexterity, c.dexterity);
  io.u8(off::agility, c.agility);
  io.u8(off::smell, c.smell);
  io.u8(off::hearing, c.hearing);
  io.raw(off::cries, c.cries);
  io.i32(off::number, c.number);
  io.u8(off::courage, c.courage);
  io.u8(off::resolve, c.resolve);
  io.u8(off::approach, c.approach);
  io.u8(off::temperament, c.temperament);
  io.u8(off::group_role, c.group_role);
  io.i32(off::reserved_157, c.reserved_157);
  io.i32(off::reserved_161, c.reserved_161);
  io.u8(off::speed, c.speed);
  io.u8(off::bleeding, c.bleeding);
  io.u8(off::posture, c.posture);
  io.u8(off::reserved_168, c.reserved_168);
  io.u8(off::dodge, c.dodge);
  io.raw(off::body_code, c.body_code);
  io.u8(off::injury, c.injury);
  io.f32(off::fatigue, c.fatigue, kMeasure);
  io.u8(off::penalty, c.penalty);
  io.u8(off::talk_phase, c.talk_phase);
  io.raw(off::attack_name, c.attack_name);
  io.raw(off::attack_bonus, c.attack_bonus);
  io.raw(off::attack_kind, c.attack_kind);
  io.raw(off::attack_chance, c.attack_chance);
  io.raw(off::protection, c.protection);
  io.u8(off::skin_protection, c.skin_protection);
  io.raw(off::weapon_group, c.weapon_group);
  io.raw(off::weapon_skill, c.weapon_skill);
  io.i32(off::wielded, c.wielded);
  io.i32s(off::Item, c.Item);
  io.raw(off::item_count, c.item_count);
  io.i32s(off::worn, c.worn);
  io.f32(off::money, c.money, kMeasure);
  io.i32(off::day_stamp, c.day_stamp, kDayOrTurn);
  io.i32(off::visits, c.visits, kMeasure);
  io.i32(off::talks, c.talks, kMeasure);
};
// Ties the end of the last field to the record size, so changing either one without the other
// fails the build.
static_assert(off::talks + 4 == kCreatureRecordBytes);

// Checks only the range 0..99, so an empty slot's record is still returned.
Creature* slot_creature(int slot) {
  return slot >= 0 && slot < kCreatureSlots ? &scene_creatures.creature_table[slot] : nullptr;
}

}  // namespace

Creature read_creature_record(std::span<const uint8_t, kCreatureRecordBytes> bytes) {
  return rb::read_record<Creature>(bytes, visit_fields);
}

void write_creature_record(const Creature& creature,
                           std::span<uint8_t, kCreatureRecordBytes> bytes) {
  rb::write_record(creature, bytes, visit_fields);
}

// Example: a filed reach of 7 becomes 3, the legs only.
void bound_filed_creature(Creature& creature) {
  rb::bound_record(creature, visit_fields);
  if (creature.reach > kReachLegsOnly) creature.reach = kReachLegsOnly;
}

// The record is decoded only after the seek and the full read succeed, so a short file leaves the
// creature as it was. The offset is worked out in long: record 2 starts at byte 862.
int read_creature_file_record(const char* path, int n, Creature& creature) {
  if (n < 0) return -1;
  int handle = pc::dos_open(path, pc::kOpenRead | pc::kOpenBinary);
  if (handle < 0) return -1;
  uint8_t bytes[kCreatureRecordBytes];
  bool ok = pc::dos_lseek(handle, long(n) * long(kCreatureRecordBytes), pc::kDosSeekSet) >= 0 &&
            pc::dos_read(handle, bytes, kCreatureRecordBytes) == int(kCreatureRecordBytes);
  pc::dos_close(handle);
  if (!ok) return -1;
  creature = read_creature_record(bytes);
  bound_filed_creature(creature);
  return 0;
}

// Opens without creating the file. A failed close also gives -1, even after a full write.
int write_creature_file_record(const char* path, int n, const Creature& creature) {
  if (n < 0) return -1;
  int handle = pc::dos_open(path, pc::kOpenReadWrite | pc::kOpenBinary);
  if (handle < 0) return -1;
  uint8_t bytes[kCreatureRecordBytes];
  write_creature_record(creature, bytes);
  bool ok = pc::dos_lseek(handle, long(n) * long(kCreatureRecordBytes), pc::kDosSeekSet) >= 0 &&
            pc::dos_write(handle, bytes, kCreatureRecordBytes) == int(kCreatureRecordBytes);
  ok = pc::dos_close(handle) == 0 && ok;
  return ok ? 0 : -1;
}

// Example: 1042 names slot 42, and 42 names slot 42 too. Values from 100 to 999, and negatives,
// give null.
Creature* creature_in_slot(int slot_or_id) {
  int slot = slot_or_id >= kCreatureIdOffset ? slot_or_id - kCreatureIdOffset : slot_or_id;
  return slot_creature(slot);
}

// Gives 0 for an empty slot or one out of range, otherwise the stored alert byte.
uint8_t creature_alert_flag(int slot) {
  Creature* c = slot_creature(slot);
  return c == nullptr || c->body == kBodyNone ? 0 : c->alert;
}

// The slot number is returned even when nothing was copied.
int load_partner_from_slot(int slot) {
  if (Creature* c = slot_creature(slot)) scene_creatures.partner_record = *c;
  return slot;
}

// Example: id 1005 copies slot 5 and returns 1005.
int load_partner_by_id(int id) {
  load_partner_from_slot(id - kCreatureIdOffset);
  return id;
}

void restore_saved_mode(int slot) {
  if (Creature* c = slot_creature(slot)) c->mode = c->saved_mode;
}

// target_slot is stored as one byte.
void set_fight_target(int slot, int target_slot) {
  if (Creature* c = slot_creature(slot)) c->target = uint8_t(target_slot);
}

void add_creature_money(int slot, float amount) {
  if (Creature* c = slot_creature(slot)) c->money += amount;
}

// Examples: "growl" in form 1 gives "growls", "hiss" gives "hisses", and "bite" in form 2 gives
// "biting". Any other form returns the word unchanged.
std::string cry_verb_form(std::string_view word, int form) {
  std::string verb(word);
  if (form == 1) {
    verb += !verb.empty() && verb.back() == 's' ? "es" : "s";
  } else if (form == 2) {
    if (!verb.empty() && verb.back() == 'e') verb.pop_back();
    verb += "ing";
  }
  return verb;
}

// Cry 0 picks the first word and any other value the second, each cut at 10 bytes. A slot out of
// range uses an empty word, so form 1 gives "s".
std::string creature_cry_verb(int slot, int cry, int form) {
  Creature* c = slot_creature(slot);
  if (c == nullptr) return cry_verb_form("", form);
  const char* word = c->cries[cry == 0 ? 0 : 1];
  return cry_verb_form(std::string_view(word, strnlen(word, sizeof c->cries[0])), form);
}

// Only the first byte is tested, against upper-case letters and the two extra bytes: "ELK" gives
// "an ELK", but "elk" gives "a elk".
std::string with_article(std::string_view name) {
  static constexpr std::string_view kVowels = "AEIOUY\x8E\x99";  // with Ä and Ö
  bool vowel = !name.empty() && kVowels.find(name.front()) != std::string_view::npos;
  return std::string(vowel ? "an " : "a ") + std::string(name);
}

// Overwrites the partner record. If the read fails, the record keeps its old contents and that old
// name is returned.
std::string creature_kind_with_article(int number) {
  std::string path = current_character.char_dir + "\\CONSTANT.CRE";
  read_creature_file_record(path.c_str(), number, scene_creatures.partner_record);
  const char* name = scene_creatures.partner_record.shown_name;
  return with_article(std::string_view(name, strnlen(name, sizeof scene_creatures.partner_record.shown_name)));
}

}  // namespace ndv

/*
 * Keeps one creature record in memory at a time. load_crd_record decodes record n from the
 * creature file into current_creature, callers change its fields in place, and save_crd_record
 * encodes it and writes it back under the same number. game.unreadable_creature ties the two
 * together: a failed read stores n there, so a later save under n is skipped, and a good read of n
 * clears it. set_creature_mode and creature_display_name both load into the same buffer, so each
 * replaces whatever record it held before.
 */
#include "classic/core/creature_records.h"

#include "classic/core/game_state.h"
#include "classic/core/messages.h"
#include "classic/core/random.h"
#include "platform/pc.h"

namespace classic {

CrdRecord current_creature;
const pc::RunStateReset reset_current_creature("current_creature", current_creature);

bool load_crd_record(int n) {
  std::array<uint8_t, kCrdRecordBytes> b{};
  // Valid numbers run 1..kCreatureRecords. Numbers such as 0 or 501 fail before any read is tried,
  // and a failed read takes the same path.
  if (n < 1 || n > kCreatureRecords || !record_try_read(files.creatures, n, b.data())) {
    game.unreadable_creature = n;
    // Said once a session for each number: a damaged level's creature would
    // otherwise stop every turn with it.
    if (game.unreadable_told.insert(n).second)
      put_message("FAILED TO READ CREATURE #" + std::to_string(n) + "! INFORM TO PROGRAMMER!", true);
    return false;
  }
  // Only a good read of that same number lifts the guard on saving it; reading any other number
  // leaves the guard set.
  if (game.unreadable_creature == n) game.unreadable_creature = 0;
  // The decode replaces the whole buffer, so no field of the previous creature survives.
  current_creature = decode_crd(b.data());
  return true;
}

void save_crd_record(int n) {
  if (n == game.unreadable_creature) return;  // the buffer holds someone else
  std::array<uint8_t, kCrdRecordBytes> b{};
  encode_crd(current_creature, b.data());
  record_write(files.creatures, n, b.data());
}

void set_creature_mode(uint8_t mode, int n) {
  std::array<uint8_t, kCrdRecordBytes> b{};
  record_read(files.creatures, n, b.data());
  current_creature = decode_crd(b.data());
  // Hostile or fleeing ends the creature's service. The barkeeper or shop flag goes off for the
  // matching role, and a barkeeper or banker also loses its role. Shopkeepers, alchemists and
  // magicians keep theirs.
  if (mode == kAttitudeHostile || mode == kAttitudeFleeing) {
    uint8_t& role = current_creature.role;
    if (role == kRoleBarkeeper) game.barkeeper_present = false;
    if (role == kRoleShopkeeper || role == kRoleAlchemist || role == kRoleMagician) game.shopkeeper_present = false;
    if (role == kRoleBarkeeper || role == kRoleBanker) role = kRoleNone;
  }
  current_creature.attitude = mode;
  save_crd_record(n);
}

std::string creature_display_name(int n) {
  load_crd_record(n);
  bool blind = false;
  // Effect slots 1..40 are checked and slot 0 is not. Any slot holding 19 hides the name.
  for (int i = 1; i <= 40; ++i)
    if (hero.effects[size_t(i)] == 19) blind = true;
  if (blind || hero.light == 0) return "Some creature";
  return current_creature.name;
}

std::string body_part_word(int number) {
  // Each call draws its own side, so number 4 can give "left arm" one time and "right arm" the
  // next.
  auto side = [](const char* part) { return std::string(random_below(2) ? "right " : "left ") + part; };
  switch (number) {
    case 1: return "head";
    case 2: return side("palm");
    case 3: return side("leg");
    case 4: return side("arm");
    case 5: return "chest";
    case 6:
    case 10: return side("side");
    case 7: return side("ankle");
    case 8: return "abdomen";
    case 9: return "neck";
    case 11: return "face";
    default: return "";
  }
}

// An empty speech line gives 0, so callers can compare the result with '@', '#', '$' or '%'
// without checking the size.
char speech_code(const CrdRecord& c) { return c.speech.empty() ? 0 : c.speech[0]; }

}  // namespace classic

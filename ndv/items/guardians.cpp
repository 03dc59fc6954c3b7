/*
 * Tracks the guardians' favour through one obligation byte per ritual id 1..99 in
 * player.obligations. note_guardian_act counts acts taken from nature into that byte and costs
 * favour at set counts. appease_guardian clears the count or raises it to a permission state from
 * 200, granting favour. The fire token reuses the same byte, and add_favour spreads each change
 * over the forest and water favours.
 */
#include "ndv/items/guardians.h"

#include "ndv/base/player.h"
#include "ndv/interface/notebox.h"
#include "platform/pc.h"

namespace ndv {

RitualState ritual_state;
const pc::RunStateReset reset_ritual_state("ritual_state", ritual_state);

namespace {

constexpr int kGeneralSacrifice = 2, kSleepPermission = 4, kTreePermission = 5, kGreeting = 41;
constexpr uint8_t kPermission = 200, kPermissionSpent = 205;

}  // namespace

void add_favour(int favour_kind, int amount) {
  if (favour_kind == 0 || favour_kind == 1) player.forest_favour += amount;
  if (favour_kind == 0 || favour_kind == 2) player.water_favour += amount;
}

void note_guardian_act(int favour_kind, int ritual_id) {
  int change = 0;
  if (ritual_id <= 0 || ritual_id >= 100) {
    change = -1;
  } else {
    uint8_t& s = player.obligations[ritual_id];
    if (s < kPermission) {
      // The first four acts cost nothing, the fifth one favour, and then
      // every fourth.
      ++s;
      // Jumping 5 to 10 lets one reset to 6 serve both the fifth act and every later fourth: from
      // 6 the byte runs 7, 8, 9, then 10 becomes 6 again with one favour lost.
      if (s == 5) s = 10;
      if (s == 10) {
        s = 6;
        change = -1;
      }
    } else if (s < kPermissionSpent) {
      ++s;
    } else {
      s = 0;
      change = 1;
    }
  }
  add_favour(favour_kind, change);
  ++player.guardian_acts;
}

int appease_guardian(int favour_kind, int ritual_id) {
  bool permission = ritual_id == kSleepPermission || ritual_id == kTreePermission;
  if (ritual_id == kGreeting) {
    if (ritual_state.area_comfort_felt) return 0;
    print_note(":You feel more comfortable.");
    ritual_state.area_comfort_felt = 1;
    permission = true;
  }
  if (ritual_id == kGeneralSacrifice) {
    for (int id = 0; id < 100; ++id) {
      // The first id from 0 with an unmet count (1..199) is cleared and ritual 2 is set to 5, so
      // the check below finds 5, clears it and grants one favour.
      if (player.obligations[id] >= 1 && player.obligations[id] <= 199) {
        player.obligations[kGeneralSacrifice] = 5;
        player.obligations[id] = 0;
        break;
      }
    }
  }
  int change = 0;
  bool done = false;
  if (ritual_id > 0 && ritual_id < 100) {
    uint8_t& s = player.obligations[ritual_id];
    if (permission) {
      if (s < kPermission) {
        s = kPermission;
        done = true;
      }
    } else if (s >= 1 && s <= 199) {
      done = true;
      if (s >= 5) {
        s = 0;
        change = 1;
      }
    }
  } else if (ritual_id == 0) {
    change = 1;
    done = true;
  }
  if (favour_kind == 0) {
    // Kind 0 adds the change through kinds 0, 1 and 2, while kinds 3..9 add nothing, so each
    // guardian gets twice the change.
    for (int kind = 0; kind <= 9; ++kind) add_favour(kind, change);
  } else {
    add_favour(favour_kind, change);
  }
  if (ritual_id == kGreeting) done = true;
  if (done) ++player.guardian_acts;
  return done ? 1 : 0;
}

void set_fire_token(int ritual_id) {
  if (ritual_id > 0 && ritual_id < 100) player.obligations[ritual_id] = 1;
}

int take_fire_token(int ritual_id) {
  if (ritual_id <= 0 || ritual_id >= 100) return 0;
  const int token = player.obligations[ritual_id];
  player.obligations[ritual_id] = 0;
  return token;
}

}  // namespace ndv

// Traps and trap pits: springing them on a victim and getting free of them.
// A trap on the map is a thing whose id is 1 for a plain pit, 2 for a pit
// with sharp poles, or the set trap object's own id; its count is 10 while it
// is covered with twigs and moss.
#pragma once
#include <string_view>

namespace ndv {

// What a trap does to whom it catches, through the creatures' own wounds and
// notes; the program hands them in (hand_in_call_tables), since those files
// themselves spring traps. Tests may put recorders in.
struct TrapCalls {
  void (*player_hit)(int blow_kind, int part, int damage, int damage_kind) = nullptr;
  void (*damage_creature)(int slot, int blow_kind, int part, int damage) = nullptr;
  void (*creature_note)(int creature, std::string_view text, int mode, std::string_view heard) = nullptr;
};
extern TrapCalls trap_calls;

// Victims besides a creature's scene slot.
constexpr int kTrapVictimPlayer = 1000;
constexpr int kTrapVictimNobody = 2000;

// The trap on the cell acts on the victim (a scene slot, the player, or
// nobody: it springs empty).
void spring_trap(int victim, int x, int y);
// 1 when the victim gets free of the trap (thing index) it stands in; the
// player always does. Whoever gets free leaves the trap sprung.
int escape_trap(int thing_index, int victim);
// True while the trap (thing index) holds the victim, a scene slot: what
// escape_trap refuses, asked without springing it or telling anything.
bool trap_holds(int thing_index, int victim);

}  // namespace ndv

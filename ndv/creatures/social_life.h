// The idle and social life of the scene's creatures when nothing more
// pressing occupies them: greetings, a trader's call, weapon warnings, falling
// asleep, eating, village feasts and wandering; an attacker closing in by its
// kind, and a soldier walking up to question the player.
#pragma once

namespace ndv {

// One idle act of the creature standing in the thing at the index. It first
// copies the creature into the partner record.
void social_act(int index);
// An attacker closes in by its approach kind, or lives its social act.
void approach_player_by_kind(int kind, int slot, int x, int y);
// A soldier walks up to question the player while villains are about.
void villager_comes_to_talk(int index);

}  // namespace ndv

// Building on a local map: the groundwork of a cottage, a sauna or a
// storehouse, its log walls raised one job at a time until it is finished, a
// gate in a fence and a cellar in a dug pit. The building is terrain of the
// map; its site is a thing that remembers the kind of building.
#pragma once

namespace ndv {

// The building menu of the Make command.
void buildings_menu();
// The groundwork north of the player for the kind ('1' cottage, '2' sauna,
// '3' storehouse).
void lay_groundwork(char kind);
// One job of seven logs on the site beside the player.
void continue_building();
// A gate into the fence on a neighbouring cell.
void build_gate();
// A cellar in the plain pit on a neighbouring cell.
void build_cellar();

}  // namespace ndv

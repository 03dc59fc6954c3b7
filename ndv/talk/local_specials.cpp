/*
 * On a local map only, looks for wolves and Njerpez among the creatures of the scene's thing list
 * and in the region's name, then writes "LOCAL.SPC" with a "WOLF" line and a "NJERPEZ" line for
 * each kind found.
 */
#include "ndv/talk/local_specials.h"

#include <cstring>
#include <string>

#include "ndv/base/map_descriptions.h"
#include "ndv/creatures/creature.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/thing_record.h"
#include "platform/pc.h"

namespace ndv {

void write_local_specials() {
  if (loaded_map.map_level != kLocalMapKind) return;
  bool wolf = false, njerpez = false;
  for (const Thing& t : thing_list) {
    // The thing list ends at its end marker, not at the container's end.
    if (ends_list(t)) break;
    if (t.kind != kThingCreature) continue;
    const Creature* c = creature_in_slot(t.id);
    if (c == nullptr) continue;
    if (c->body == kBodyWolf) wolf = true;
    // The name field need not end in a zero byte, so strnlen bounds it; the match is by case, so
    // only "Njerpez" in that spelling counts.
    if (std::string(c->shown_name, strnlen(c->shown_name, sizeof c->shown_name)).find("Njerpez") !=
        std::string::npos)
      njerpez = true;
  }
  const std::string region = current_region_name();
  if (region.find("WOLF") != std::string::npos) wolf = true;
  if (region.find("NJERPEZ") != std::string::npos) njerpez = true;
  // The file is written whether or not anything was found.
  pc::DosFile* file = pc::dos_fopen("LOCAL.SPC", "w");
  if (file == nullptr) return;
  if (wolf) pc::dos_fputs("WOLF\n", file);
  if (njerpez) pc::dos_fputs("NJERPEZ\n", file);
  pc::dos_fclose(file);
}

}  // namespace ndv

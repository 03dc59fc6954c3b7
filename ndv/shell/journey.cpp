#include "ndv/shell/journey.h"

#include <array>
#include <cstdio>
#include <string>

#include "ndv/base/character_dir.h"
#include "ndv/base/player.h"
#include "ndv/interface/exit_game.h"
#include "ndv/interface/pcx.h"
#include "ndv/interface/sound_system.h"
#include "ndv/interface/vesa.h"
#include "ndv/shell/character_creation.h"
#include "ndv/shell/character_files.h"
#include "ndv/shell/journey_folder.h"

namespace ndv {

void make_new_world() {
  fade_out_sounds(2);
  play_sound("MELODY1", kPlayExclusive);
  const std::string dir = upper_dir_name(player.name);
  // The new world is made in a folder of its own: his folder keeps the old
  // one, and his record in it, until the new world and his record in that
  // one are whole.
  switch (make_journey_folder(dir)) {
    case JourneyFolderMade::kReady: break;
    case JourneyFolderMade::kNotSeenWhole:
      exit_game("The new world cannot be made in " + journey_folder(dir) + ": it is a link, or holds one or\n\r"
                "a file whose name DOS cannot list. Move them away. He waits at the edge.");
    case JourneyFolderMade::kWorldNames:
      exit_game("The new world cannot be made in " + journey_folder(dir) + ": move away the files there\n\r"
                "that are named like a world's. He waits at the edge.");
    case JourneyFolderMade::kNotWritten:
      exit_game("The new world cannot be made in " + journey_folder(dir) + ": make room on the disk.\n\r"
                "He waits at the edge.");
  }
  clear_screen();
  load_game_palette();
  creation_calls.new_game_setup(journey_folder(dir));
  std::snprintf(player.world_dir, sizeof player.world_dir, "%s", dir.c_str());
  std::snprintf(player.world_dir_upper, sizeof player.world_dir_upper, "%s", dir.c_str());
  std::array<uint8_t, kPlayerBytes> record{};
  if (!saved_player_record(record) || !commit_journey(dir, saved_file_names(dir), player_file(), {record.begin(), record.end()}))
    exit_game("Failed to save character!");
  fade_out_sounds(2);
}

}  // namespace ndv

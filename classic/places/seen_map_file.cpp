// The explored-map file of a dungeon level: made blank when missing, never
// rewritten when it exists, and the remembered view of the page read from it.
#include <array>

#include "classic/core/game_state.h"
#include "classic/core/level_pages.h"
#include "classic/core/level_record.h"
#include "classic/core/record_file.h"
#include "classic/places/places.h"
#include "platform/pc.h"

namespace classic {

void create_seen_map_file() {
  if (!cnf.explored_maps) {
    load_seen_page();
    return;
  }
  const bool starting = !game.session_started;
  auto dot = [&](const char* text) {
    if (!starting) return;
    pc::crt::textcolor(pc::crt::kYellow);
    pc::crt::write(text);
  };
  if (starting) {
    pc::crt::textcolor(pc::crt::kGreen);
    pc::crt::write("\t");
    dot(" Creating Map File ");
  }
  if (!game.outdoors && !files.seen_map_name.empty()) {
    RecordFile seen;
    if (record_open(seen, files.seen_map_name, kPageBytes)) {
      dot(".");
    } else if (record_create(seen, files.seen_map_name, kPageBytes)) {
      dot(".");
      std::array<uint8_t, kPageBytes> blank{};
      for (int y = 1; y <= 23; ++y) set_page_row_text(blank, y, std::string(40, ' '));
      record_try_write(seen, 0, blank.data());
      record_try_write(seen, 1, blank.data());
      dot(".");
    }
    record_close(seen);
    dot(".");
  }
  load_seen_page();
  pc::crt::writeln();
}

}  // namespace classic

// The explored-map file of a dungeon level: made blank when missing (or cut
// off in its making), never rewritten when it exists, and the remembered view
// of the page read from it.
#include <array>
#include <vector>

#include "classic/core/game_state.h"
#include "classic/core/level_pages.h"
#include "classic/core/level_record.h"
#include "classic/core/record_file.h"
#include "classic/places/places.h"
#include "platform/pc.h"

namespace classic {
namespace {

// A new explored map holds the blank halves of the first page.
constexpr long kNewSeenMapRecords = 2;

}  // namespace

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
    // A file shorter than the two blank records it is made with was cut off
    // in its making: it held nothing but blanks, and is made again.
    RecordFile seen;
    if (record_open(seen, files.seen_map_name, kPageBytes) && record_count(seen) >= kNewSeenMapRecords) {
      dot(".");
    } else if (record_create(seen, files.seen_map_name, kPageBytes)) {
      dot(".");
      std::array<uint8_t, kPageBytes> blank{};
      for (int y = 1; y <= kPageRows; ++y) set_page_row_text(blank, y, std::string(kPageColumns, ' '));
      // In one write, so that a file cut off short of both is made again.
      std::vector<uint8_t> records;
      for (long r = 0; r < kNewSeenMapRecords; ++r) records.insert(records.end(), blank.begin(), blank.end());
      record_try_write_run(seen, 0, records.data(), kNewSeenMapRecords);
      dot(".");
    }
    record_close(seen);
    dot(".");
  }
  load_seen_page();
  pc::crt::writeln();
}

}  // namespace classic

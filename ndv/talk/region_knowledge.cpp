/*
 * Reads the world sheets in a square around the player's sheet into knowledge_state.sheet_grid,
 * each cell noting settlements, water and caves, and answers the partner's region topics from that
 * grid. scan_sheet_grid must run first: nearest_grid_feature searches the grid outward from its
 * centre and leaves the hit in knowledge_state.nearest_cell, which add_directions_to and
 * add_settlements_reply then read. Replies go out through the topic writer, picked by the
 * partner's knowledge value.
 */
#include "ndv/talk/region_knowledge.h"

#include <cctype>
#include <cstdlib>

#include "ndv/base/character_dir.h"
#include "ndv/base/map_descriptions.h"
#include "ndv/base/player.h"
#include "ndv/base/text_case.h"
#include "ndv/base/text_lines.h"
#include "ndv/creatures/creature.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/terrain_types.h"
#include "platform/pc.h"

namespace ndv {

namespace {

constexpr int kSheetRows = 24;
constexpr int kSheetColumns = 48;
// A sheet's rows are read in pieces of this length.
constexpr int kSheetRowLimit = 51;

using enum TopicText;

// The partner's knowledge of the region, which picks how much each reply tells.
int knowledge() { return scene_creatures.partner_record.knowledge; }

bool holds(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// An empty sheet name reads no file and gives "UNKNOWN"; otherwise the REGION NAME entry of that
// sheet's .MAP description.
std::string sheet_description(const std::string& sheet) {
  return sheet.empty() ? std::string("UNKNOWN") : get_map_description(sheet + ".MAP", "REGION NAME");
}

// An unknown feature matches no cell, so a search for it finds nothing.
bool has_feature(const SheetCell& c, int feature) {
  switch (feature) {
    case kFeatureSettlement: return c.settlement != 0;
    case kFeatureWater: return c.water != 0;
    case kFeatureCave: return c.caves != 0;
    case kFeatureHiddenCave: return c.hidden_caves != 0;
    default: return false;
  }
}

// A byte count stops at its top rather than wrap to nothing.
void counted(uint8_t* count) {
  if (*count < 255) ++*count;
}

}  // namespace

void read_sheet_features(const std::string& path, SheetCell* cell) {
  *cell = {};
  pc::DosFile* file = pc::dos_fopen(path.c_str(), "r");
  if (file == nullptr) return;
  // Set before the header is read: a file with a bad header counts as present but holds no
  // features.
  cell->present = 1;
  std::string line;
  if (!read_map_header(file, &line)) {
    pc::dos_fclose(file);
    return;
  }
  // At most 24 rows; a shorter file stops at its end.
  for (int row = 1; row <= kSheetRows && read_text_line(file, kSheetRowLimit, &line); ++row) {
    // Column 0 of each line is never read; e.g. a 30-character line gives columns 1..29, a longer
    // one stops at 48.
    const int end = std::min<int>(kSheetColumns, int(line.size()) - 1);
    for (int x = 1; x <= end; ++x) {
      switch (uint8_t(line[size_t(x)])) {
        case terrain_byte::kSingleHouse:
        case terrain_byte::kVillage: cell->settlement = 1; break;
        case terrain_byte::kCave: counted(&cell->caves); break;
        case terrain_byte::kHiddenCave: counted(&cell->hidden_caves); break;
        case terrain_byte::kWater: ++cell->water; break;
        default: break;
      }
    }
  }
  pc::dos_fclose(file);
}

// Only the last two letters move: "ABCD" with dx 1 and dy -1 gives "ABDC"; the file-name check
// decides whether the moved name is kept.
std::string moved_sheet_name(int dx, int dy) {
  std::string name = ascii_upper(field_text(player.world_sheet));
  if (name.size() < 2) return "";
  name[name.size() - 2] = char(name[name.size() - 2] + dx);
  name[name.size() - 1] = char(name[name.size() - 1] + dy);
  return is_plain_file_name(name, 8) ? name : "";
}

void scan_sheet_grid() {
  KnowledgeState& k = knowledge_state;
  // Cleared first, so a cell whose sheet name is empty stays empty.
  k.sheet_grid = {};
  for (int gy = 0; gy < kSheetGridSize; ++gy) {
    for (int gx = 0; gx < kSheetGridSize; ++gx) {
      // Grid indices run from 0 to kSheetGridSize - 1, so the offsets run from -kSheetGridCentre
      // to +kSheetGridCentre.
      const std::string sheet = moved_sheet_name(gx - kSheetGridCentre, gy - kSheetGridCentre);
      if (sheet.empty()) continue;
      read_sheet_features(map_file_path(current_character.char_dir, sheet, ".MAP"), &k.sheet_grid[size_t(gy)][size_t(gx)]);
    }
  }
}

int area_type_of_map() {
  const std::string description = get_map_description(field_text(player.map_name), "REGION NAME");
  int type = kAreaWild;
  if (holds(description, "VILLAGE") || holds(description, "SETTLEMENT")) type = kAreaSettlement;
  // Checked after the settlement words, so a description naming both a village and a cave counts
  // as underground.
  if (holds(description, "CAVE") || holds(description, "UNDERWORLD")) type = kAreaUnderground;
  return type;
}

int nearest_grid_feature(int feature) {
  KnowledgeState& k = knowledge_state;
  // Reach 0 looks at the centre alone; each larger reach scans the whole square again row by row,
  // so at equal reach the northmost, then westmost, cell wins.
  for (int reach = 0; reach <= kSheetGridCentre; ++reach) {
    for (int gy = kSheetGridCentre - reach; gy <= kSheetGridCentre + reach; ++gy) {
      for (int gx = kSheetGridCentre - reach; gx <= kSheetGridCentre + reach; ++gx) {
        if (!has_feature(k.sheet_grid[size_t(gy)][size_t(gx)], feature)) continue;
        k.nearest_cell = {gx, gy};
        return 1;
      }
    }
  }
  return 0;
}

void add_directions(int gx, int gy) {
  const int dx = std::abs(gx - kSheetGridCentre), dy = std::abs(gy - kSheetGridCentre);
  // A sheet is 4 kilometres from west to east and 2 from north to south.
  const int km = 4 * dx + 2 * dy + 1;
  if (km == 1) {
    write_one_of(kAlmostThere);
    write_one_of(kLookAround);
    return;
  }
  write_topic_text(kJourneyLength, 0, std::to_string(km));
  write_topic_text(kFindItIfYou);
  if (dy > 0) {
    // North or south is told first, 2 km per sheet, then west or east, 4 km per sheet.
    write_topic_text(gy < kSheetGridCentre ? kGoNorth : kGoSouth, 0, std::to_string(2 * dy));
    if (dx > 0) write_topic_text(kAndThen);
  }
  if (dx > 0) write_topic_text(gx < kSheetGridCentre ? kGoWest : kGoEast, 0, std::to_string(4 * dx));
  // The end of the way's sentence by the partner's knowledge of the region, 0..5.
  if (knowledge() < topic_text_entry(kWayEndings).lines) write_topic_text(kWayEndings, knowledge());
  const std::string sheet = moved_sheet_name(gx - kSheetGridCentre, gy - kSheetGridCentre);
  // An empty moved name shows as "UNKNOWN".
  write_topic_text(kThatAreaIs, 0, name_case(sheet_description(sheet)));
}

void add_directions_to(int feature) {
  if (nearest_grid_feature(feature))
    add_directions(knowledge_state.nearest_cell.gx, knowledge_state.nearest_cell.gy);
  else
    add_dont_know();
}

void add_familiarity() {
  const int k = knowledge();
  // Knowledge 2..5 picks variants 1..4; anything else picks variant 0.
  write_one_of(kFamiliarity, k >= 2 && k <= 5 ? k - 1 : 0);
}

void add_dont_know() { write_one_of(kDontKnow); }

void add_settlements_reply() {
  KnowledgeState& k = knowledge_state;
  // Cleared first, so the low-knowledge and uninhabited replies leave it 0.
  k.settlement_known = 0;
  if (knowledge() < 3) {
    write_one_of(kNoSettlementsKnown);
    add_familiarity();
    return;
  }
  if (!nearest_grid_feature(kFeatureSettlement)) {
    write_one_of(kUninhabited);
    return;
  }
  k.settlement_cell = k.nearest_cell;
  k.settlement_known = 1;
  write_one_of(k.area_type == kAreaSettlement ? kOnlySettlement : kSettlementsHere);
}

void add_region_name_reply() {
  if (knowledge() < 2) {
    write_one_of(kRegionNameUnknown);
    return;
  }
  // The move by 0 and 0 gives the player's own sheet name.
  write_one_of(kRegionName, 0, name_case(sheet_description(moved_sheet_name(0, 0))));
}

// Counts doors whose west neighbour is a shop building, inside map columns 22..68 and rows 14..36.
int village_trading_topic() {
  int shops = 0;
  for (int y = 14; y <= 36; ++y) {
    for (int x = 22; x <= 68; ++x) {
      const int door = get_terrain(x, y), west = get_terrain(x - 1, y);
      const bool door_here = door == terrain_byte::kOpenDoor || door == terrain_byte::kClosedDoor;
      if (door_here && west >= terrain_byte::kFirstShopBuilding && west <= terrain_byte::kLastShopBuilding) ++shops;
    }
  }
  return shops;
}

}  // namespace ndv

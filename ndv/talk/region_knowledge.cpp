#include "ndv/talk/region_knowledge.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "ndv/base/character_dir.h"
#include "ndv/base/map_descriptions.h"
#include "ndv/base/player.h"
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

constexpr Phrasings kFamiliarity[] = {
    {"I don't know this region at all - I must say.", "This is totally strange region to me.",
     "I can't tell you anything special about this region. I am just tresspassing."},
    {"I must say that I don't know this region too well yet.", "Well...This is pretty strange region to me too.",
     "I must admit that my knowledge about this region is very rare."},
    {"I haven't been here for too long but I know something general about this region.",
     "This region is not too familiar to me but I still know some basic things.",
     "I can tell you some general information about this region, not very detailed information though."},
    {"I know pretty much about this region in general.",
     "This region is very familiar to me. I've been here for some time.",
     "I think I know pretty much about this region."},
    {"I know this region very well as I have lived around here most of my life.",
     "I have lived here for a long time and know this region pretty well.",
     "You can trust me. I've been here a lot and know this region extremely well."},
};
constexpr Phrasings kDontKnow = {"I'm sorry but that is something I do not know.", "I really don't know.",
                                 "That goes beyond my knowledge - unfortunately."};
constexpr Phrasings kAlmostThere = {
    "I think you are almost there.",
    "I guess you can find the way there on your own. It's not far at all.",
    "You really haven't found your way there yet?"};
constexpr Phrasings kLookAround = {
    "Just check out this area carefully and I guess you can find it.",
    "You can't miss it if you carefully wander around here for a little while.",
    "You should walk around for some time. I'm sure you will find it pretty soon."};
// The end of the way's sentence by the partner's knowledge of the region, 0..5.
constexpr const char* kWayEndings[] = {
    " or was it... mmm. Nevermind. I can't remember it too exactly anyway.",
    " or something like that.",
    " if I happen to remember this correctly.",
    "...mmm. Yes. I think I descriped it correctly.",
    ". Alright?",
    " and that's it. So simple.",
};
constexpr Phrasings kNoSettlementsKnown = {
    "I don't know if there are any settlements around.",
    "About the villages or settlements around here I know nothing.",
    "I do not know if there are any villages or settlements."};
constexpr Phrasings kUninhabited = {
    "This is uninhabited region. No settlements or people around - as far as I know.",
    "There are no villages or settlements around here.",
    "This is very untouched area - no people, no settlements. Just plain wilderness."};
constexpr Phrasings kOnlySettlement = {
    "And then there is this settlement - which I personally like.",
    "This seems to be the only settled area around here.",
    "As far as I know there are no other settlements around here."};
constexpr Phrasings kSettlementsHere = {
    "You can find people and settlements here.", "There are settlements here.",
    "This place is somewhat colonized and there is a settlement around here."};
constexpr Phrasings kRegionNameUnknown = {
    "I can't even tell you what is the name of this region.",
    "I don't have a slightest idea about the name of this region.",
    "I think I've heard the name of this region but I really can't remember it."};
constexpr Phrasings kRegionName = {"They call this place \"%s\".",
                                   "You are now at the \"%s\" - as this place is called.",
                                   "\"%s\" is the name of this region."};

int knowledge() { return scene_creatures.partner_record.knowledge; }

bool holds(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

std::string formatted(const char* pattern, int value) {
  char text[200];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

// "Lake district" from "LAKE DISTRICT".
std::string name_case(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (!text.empty()) text[0] = char(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

std::string sheet_description(const std::string& sheet) {
  return sheet.empty() ? std::string("UNKNOWN") : get_map_description(sheet + ".MAP", "REGION NAME");
}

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
  cell->present = 1;
  std::string line;
  if (!read_map_header(file, &line)) {
    pc::dos_fclose(file);
    return;
  }
  for (int row = 1; row <= kSheetRows && read_text_line(file, kSheetRowLimit, &line); ++row) {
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

std::string moved_sheet_name(int dx, int dy) {
  std::string name = ascii_upper(field_text(player.world_sheet));
  if (name.size() < 2) return "";
  name[name.size() - 2] = char(name[name.size() - 2] + dx);
  name[name.size() - 1] = char(name[name.size() - 1] + dy);
  return is_plain_file_name(name, 8) ? name : "";
}

void scan_sheet_grid() {
  KnowledgeState& k = knowledge_state;
  k.sheet_grid = {};
  for (int gy = 0; gy < kSheetGridSize; ++gy) {
    for (int gx = 0; gx < kSheetGridSize; ++gx) {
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
  if (holds(description, "CAVE") || holds(description, "UNDERWORLD")) type = kAreaUnderground;
  return type;
}

int nearest_grid_feature(int feature) {
  KnowledgeState& k = knowledge_state;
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
    add_reply_variant(kAlmostThere);
    add_reply_variant(kLookAround);
    return;
  }
  add_topic_line(formatted("It takes something like %d kilometers of travelling to get there.", km));
  add_topic_line("You should find there if you ");
  if (dy > 0) {
    char text[100];
    std::snprintf(text, sizeof text, "go approximately %d kilometers to the %s", 2 * dy,
                  gy < kSheetGridCentre ? "north" : "south");
    add_topic_line(text);
    if (dx > 0) add_topic_line(" and then ");
  }
  if (dx > 0) {
    char text[100];
    std::snprintf(text, sizeof text, "travel about %d kilometers to the %s", 4 * dx,
                  gx < kSheetGridCentre ? "west" : "east");
    add_topic_line(text);
  }
  if (knowledge() < int(std::size(kWayEndings))) add_topic_line(kWayEndings[knowledge()]);
  const std::string sheet = moved_sheet_name(gx - kSheetGridCentre, gy - kSheetGridCentre);
  add_topic_line(name_case(sheet_description(sheet)) + " is the name of that area.");
}

void add_directions_to(int feature) {
  if (nearest_grid_feature(feature))
    add_directions(knowledge_state.nearest_cell.gx, knowledge_state.nearest_cell.gy);
  else
    add_dont_know();
}

void add_familiarity() {
  const int k = knowledge();
  add_reply_variant(kFamiliarity[k >= 2 && k <= 5 ? k - 1 : 0]);
}

void add_dont_know() { add_reply_variant(kDontKnow); }

void add_settlements_reply() {
  KnowledgeState& k = knowledge_state;
  k.settlement_known = 0;
  if (knowledge() < 3) {
    add_reply_variant(kNoSettlementsKnown);
    add_familiarity();
    return;
  }
  if (!nearest_grid_feature(kFeatureSettlement)) {
    add_reply_variant(kUninhabited);
    return;
  }
  k.settlement_cell = k.nearest_cell;
  k.settlement_known = 1;
  add_reply_variant(k.area_type == kAreaSettlement ? kOnlySettlement : kSettlementsHere);
}

void add_region_name_reply() {
  if (knowledge() < 2) {
    add_reply_variant(kRegionNameUnknown);
    return;
  }
  const std::string name = name_case(sheet_description(moved_sheet_name(0, 0)));
  char texts[3][200];
  std::snprintf(texts[0], sizeof texts[0], kRegionName.a, name.c_str());
  std::snprintf(texts[1], sizeof texts[1], kRegionName.b, name.c_str());
  std::snprintf(texts[2], sizeof texts[2], kRegionName.c, name.c_str());
  add_reply_variant(texts[0], texts[1], texts[2]);
}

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

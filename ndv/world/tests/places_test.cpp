// Templates, the placing of things, shops, the inhabited places and how they
// are saved.
#include "ndv/world/places.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "ndv/base/map_descriptions.h"
#include "ndv/creatures/population.h"
#include "ndv/creatures/species.h"
#include "ndv/items/cultural_objects.h"
#include "ndv/world/tests/local_area_fixture.h"

namespace ndv {
namespace {

using Places = LocalAreaTest;

// A buffer of rock (or of the byte given) with nothing on it.
void clear_buffer(uint8_t fill = kGenSolid) {
  init_gen_buffer();
  for (int y = 1; y <= kMapRows; ++y)
    for (int x = 1; x <= kMapColumns; ++x) set_gen_cell(x, y, fill);
}

int count_cells(uint8_t glyph) {
  int n = 0;
  for (int y = 1; y <= kMapRows; ++y)
    for (int x = 1; x <= kMapColumns; ++x) n += gen_cell(x, y) == glyph;
  return n;
}

TEST_F(Places, TemplatesGoOnlyOnSolidGround) {
  clear_buffer();
  template_shed();
  place_template(10, 5);
  EXPECT_EQ(gen_cell(10, 5), 218);
  EXPECT_EQ(gen_cell(13, 8), 217);
  EXPECT_EQ(gen_cell(13, 9), '1');  // the footprint before the door
  const LocalAreaGeneration& g = local_area_generation;
  EXPECT_EQ(g.last_x, 10);
  EXPECT_EQ(g.last_rows, 5);
  EXPECT_EQ(g.last_width, 4);

  // A given spot that does not fit, over the shed or over one cell of ground
  // or over the border, places nothing.
  clear_buffer();
  set_gen_cell(22, 9, terrain_byte::kGround);
  for (auto [x, y] : {std::pair{20, 5}, std::pair{46, 5}, std::pair{20, 20}}) {
    template_shed();
    place_template(x, y);
  }
  EXPECT_EQ(count_cells(kGenSolid), 48 * 23 - 1);

  // The modes that search find a spot as long as there is one.
  for (int mode : {0, -1, -2}) {
    clear_buffer(terrain_byte::kGround);
    for (int y = 8; y <= 17; ++y)
      for (int x = 20; x <= 29; ++x) set_gen_cell(x, y, kGenSolid);
    template_house();
    place_template(mode, 0);
    EXPECT_EQ(count_cells(kGenSolid), 100 - 5 * g.last_width) << mode;
  }
}

TEST_F(Places, EqualItemsMergeCreaturesStayApart) {
  clear_buffer();
  set_gen_cell(12, 7, '_');
  put_generated_thing('_', kThingItem, 40, 2);
  put_generated_thing('_', kThingItem, 40, 3);
  put_generated_thing('_', kThingItem, 41, 1);
  put_generated_thing('_', kThingCreature, 5, 1);
  put_generated_thing('_', kThingCreature, 5, 1);
  put_generated_thing('_', kThingItem, 0, 1);      // no such object: left out
  put_generated_thing('_', kThingCreature, 0, 1);  // no such creature: left out
  put_generated_thing(':', kThingItem, 40, 1);     // no such cell: left out
  const ThingList& t = local_area_generation.things;
  EXPECT_EQ(t[0].count, 5);
  EXPECT_EQ(t[1].id, 41);
  EXPECT_EQ(t[2].kind, kThingCreature);
  EXPECT_EQ(t[3].kind, kThingCreature);
  EXPECT_EQ(t[4].kind, 0);
  EXPECT_EQ(t[0].x, 12);
  EXPECT_EQ(t[0].y, 7);
}

TEST_F(Places, ShopsAreStockedOnTheirFloor) {
  for (int type : {2, 3, 4, 5, 6, 7, 9, 10, 12}) {
    clear_buffer();
    template_shop(96 + type);
    place_template(10, 10);
    EXPECT_EQ(gen_cell(12, 13), 96 + type);
    local_area_generation.related = true;
    for (int i = type == 12 ? 10 : 1; i > 0; --i) stock_shop(type);
    local_area_generation.related = false;
    const ThingList& t = local_area_generation.things;
    EXPECT_EQ(t[0].kind, kThingCreature) << type;
    EXPECT_STREQ(species_of_number(t[0].id), "SHOPKEEPER") << type;
    int items = 0;
    bool handaxe = false;
    for (const Thing& thing : t) {
      if (thing.kind == 0) continue;
      EXPECT_EQ(gen_cell(thing.x, thing.y), '_') << type;
      EXPECT_NE(thing.id, 0) << type;
      if (thing.kind == kThingItem) ++items;
      handaxe = handaxe || std::string(object_store.object_templates[thing.id].name) == "Handaxe";
    }
    EXPECT_GT(items, 0) << type;
    if (type == 12) {
      EXPECT_TRUE(handaxe);  // the tool shop asks for it by that name
    }
  }
}

// A name the catalogue lacks would leave its goods out without a word.
TEST_F(Places, EveryNameTheBuildersAskExists) {
  for (const char* name : {"BAG OF SALT", "BAG OF TEA", "BAG OF RYE-FLOUR", "ARROW", "POT", "SHOVEL", "HANDAXE",
                           "KNIFE", "SICKLE", "GRAINFLAIL", "SAUNA SCOOP", "WOODEN TUB OF WATER", "FIREWOOD",
                           "TREE TRUNK", "LOG"})
    EXPECT_NE(find_object(std::string_view(name), 0), 0) << name;
  for (const char* name : {"ROCK", "BRANCH", "TREE TRUNK"})
    EXPECT_NE(find_object(std::string_view(name), 1), 0) << name;
  for (const char* group : {"FISH", "SHIPWRIGHT", "HIDEWORK", "FUR", "GRAIN", "FRUIT"})
    EXPECT_NE(objfromgroup(group), 0) << group;
  for (const char* species : {"SHOPKEEPER", "WOODSMAN", "NJERPEZ"})
    EXPECT_NE(random_creature_of_species(species, 0), 0) << species;
  for (const char* species : {"WOLF", "BEAR", "GLUTTON", "LYNX"})
    EXPECT_NE(random_creature_of_species(species, 1), 0) << species;
}

TEST_F(Places, DescriptionsFollowTheRegion) {
  struct Case {
    const char* place;
    const char* region;
    const char* description;
  };
  const Case cases[] = {
      {"CAVE", "KIVIJOKI", "CAVE OF KIVIJOKI"},
      {"CAMP", "FOREST AT KIVIJOKI", "CAMP ON FOREST AT KIVIJOKI"},
      {"CAVE", "CAVE OF KIVIJOKI", "CAVE OF KIVIJOKI"},
      {"CAMP", "CAVE OF KIVIJOKI", "CAMP AT CAVE OF KIVIJOKI"},
      {"VILLAGE", "", "VILLAGE OF UNKNOWN TERRITORY"},
      // The next level of a cave made from a local map keeps its name.
      {"CAVE", "HIDDEN_CAVE ON RUGGED HEATHLAND AT NIEPPAVAARA", "HIDDEN_CAVE ON RUGGED HEATHLAND AT NIEPPAVAARA"},
  };
  for (const Case& c : cases) EXPECT_EQ(generated_place_description(c.place, c.region), c.description);
}

// A hidden cave entered from a local map, and its next level: each level's
// description is the cave's name whole, its region's name and all, however
// long the local map's description made it.
TEST_F(Places, TheLevelsOfACaveMadeFromALocalMapShareItsWholeName) {
  const std::string local = "CONIFEREOUS FOREST AT KIESSENKAARRE";
  const std::string cave = "HIDDEN_CAVE ON " + local;
  request_place("HIDDEN_CAVE", "1m01", local);
  build_local_map();
  EXPECT_EQ(get_map_description("1m01", ""), cave);
  request_place("CAVE", "1m02", cave);
  build_local_map();
  EXPECT_EQ(get_map_description("1m02", ""), cave);
}

TEST_F(Places, SaveWritesMapObjectsAndTrace) {
  request_place("DWELLING PLACE", "TKK0404");
  ASSERT_EQ(build_local_map(), 0);
  MapFile map = read_map("HERO/TKK0404.map");
  EXPECT_EQ(map.header, "LOCAL!");
  ASSERT_EQ(map.rows.size(), 23u);
  for (const std::string& row : map.rows) {
    ASSERT_EQ(row.size(), 49u);
    EXPECT_EQ(row[0], ' ');
  }
  // The hut of a dwelling place always stands at the same cells.
  const int hut[4][6] = {{218, 196, 196, 196, 196, 191},
                         {179, 19, '_', 240, 28, 188},
                         {179, 4, '_', '_', '_', 188},
                         {192, 208, 23, 208, 254, 217}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 6; ++c) EXPECT_EQ(map.at(15 + c, 11 + r), hut[r][c]);
  EXPECT_EQ(host_file("HERO/TKK0404.dat"), std::string(2200, '\0'));
  EXPECT_EQ(description_of("TKK0404"), "DWELLING PLACE OF KIVIJOKI");

  request_place("NEW SETTLED AREA!", "TKK0405");
  ASSERT_EQ(build_local_map(), 0);
  ThingList things = read_things("HERO/TKK0405.dat");
  ASSERT_EQ(things[0].kind, kThingCreature);
  EXPECT_EQ(host_file("DEBUG.DAT"),
            "#0 4 " + std::to_string(things[0].x) + "," + std::to_string(things[0].y) + "\r\n");
  MapFile debug = read_map("DEBUG.MAP");  // no header: its first row reads as one
  EXPECT_EQ(uint8_t(debug.rows[size_t(things[0].y - 2)][things[0].x]), '?');
  EXPECT_EQ(description_of("TKK0405"), "NEW SETTLED AREA OF KIVIJOKI");
}

// A culture whose village has the density given and whose groups ask only
// for what exists, or for nothing at all.
void write_small_culture(const std::filesystem::path& path, int density, bool people) {
  std::ofstream out(path, std::ios::binary);
  out << "*VDENSITY*\r\n" << density << "#.  :01-99\r\n*VBUILDING*\r\n0#.  :01-99\r\n";
  if (people) out << "*ANIMAL*\r\nDOG@.  :01-99\r\n*VILLAGER*\r\nPEASANT@.  :01-99\r\n";
}

TEST_F(Places, ThinVillagesHaveNoHouses) {
  for (int density : {0, 1}) {
    write_small_culture(drive() / "COMMON.cul", density, true);
    request_place("VILLAGE!", "TKK050" + std::to_string(density));
    ASSERT_EQ(build_local_map(), 0);
    MapFile map = read_map("HERO/TKK050" + std::to_string(density) + ".map");
    EXPECT_EQ(map.count(19), 0) << density;  // no bunks
    EXPECT_EQ(map.count(4), 1) << density;   // the sauna's fireplace only
    EXPECT_EQ(map.count(254), 2) << density;  // the doors of the yard and the sauna
  }
  // Groups the culture lacks put no one and nothing in the village.
  write_small_culture(drive() / "COMMON.cul", 12, false);
  request_place("VILLAGE!", "TKK0510");
  ASSERT_EQ(build_local_map(), 0);
  ThingList things = read_things("HERO/TKK0510.dat");
  for (const Thing& t : things) {
    if (t.kind == kThingItem || t.kind == kThingCreature) {
      EXPECT_NE(t.id, 0);
    }
  }
}

// Every place kind, many times: a whole map, and every item and creature on a
// map cell with a number.
TEST_F(Places, ManySeedsMakeSoundPlaces) {
  const char* places[] = {"VILLAGE!", "SETTLEMENT!", "CAMP", "NEW SETTLED AREA!", "DWELLING PLACE"};
  for (const char* place : places) {
    int creatures = 0;
    for (unsigned seed = 1; seed <= 200; ++seed) {
      seed_random(seed);
      request_place(place, "P");
      ASSERT_EQ(build_local_map(), 0);
      MapFile map = read_map("HERO/P.map");
      ASSERT_EQ(map.rows.size(), 23u) << place << seed;
      for (const std::string& row : map.rows) ASSERT_EQ(row.size(), 49u) << place << seed;
      for (const Thing& t : read_things("HERO/P.dat")) {
        if (t.kind != kThingItem && t.kind != kThingCreature) continue;
        creatures += t.kind == kThingCreature;
        EXPECT_NE(t.id, 0) << place << seed;
        EXPECT_TRUE(t.x >= 1 && t.x <= 48 && t.y >= 1 && t.y <= 23) << place << seed;
      }
    }
    if (std::string(place) != "DWELLING PLACE") {
      EXPECT_GT(creatures, 0) << place;
    }
  }
}

// A named person stands in a place once, at whatever moment the game seeds
// its draws from the clock: the people of villages, settlements and war
// camps made under several clocks (one of them a moment whose village once
// had three craftsmen of one name). The yard's animals are one number for
// all, and stay so.
TEST_F(Places, EachPersonOfAPlaceStandsInItOnce) {
  const char* clocks[] = {"2003-03-05T10:13:13", "2026-01-10T11:05:12", "1999-12-31T23:59:59", "2010-06-21T04:30:07",
                          "2001-02-03T04:05:06", "2044-07-17T17:44:41", "1985-11-02T08:00:29", "2090-09-09T09:09:58"};
  int animals_repeated = 0;
  for (const char* place : {"VILLAGE!", "SETTLEMENT!", "CAMP"}) {
    for (const char* clock : clocks) {
      pc::Config config = base_config();
      config.clock_start = clock;
      Reboot(config);
      seed_random(0);
      request_place(place, "P");
      ASSERT_EQ(build_local_map(), 0);
      std::map<int, int> standing;
      for (const Thing& t : read_things("HERO/P.dat"))
        if (t.kind == kThingCreature) ++standing[t.id];
      EXPECT_FALSE(standing.empty()) << place << " " << clock;
      for (const auto& [number, count] : standing) {
        if (is_person_number(number))
          EXPECT_EQ(count, 1) << place << " " << clock << ": " << species_of_number(number) << " " << number;
        else
          animals_repeated += count > 1;
      }
    }
  }
  EXPECT_GT(animals_repeated, 0) << "a yard's animals are one number";
}

}  // namespace
}  // namespace ndv

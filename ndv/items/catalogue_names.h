// The name of every template the catalogue makes, as its tables give them
// (code page 437), and of the things the crafts make that no template names:
// hides, cuts and fat of an animal, and dishes. Plain data, read by the
// game's tests and by the data tools, which check that every name a data file
// asks for is an object of the game.
#pragma once
#include <iterator>
#include <string>
#include <vector>

#include "ndv/base/text_case.h"
#include "ndv/creatures/species.h"
#include "ndv/items/clothing_weapon_tables.h"
#include "ndv/items/hide_work.h"
#include "ndv/items/object_catalogue_table.h"
#include "ndv/items/recipe_table.h"
#include "platform/pc.h"

namespace ndv {

// Each name once, in the catalogue's order.
inline std::vector<std::string> catalogue_names() {
  using namespace catalogue_table;
  std::vector<std::string> names;
  auto add = [&names](const char* name) {
    for (const std::string& n : names)
      if (n == name) return;
    names.emplace_back(name);
  };
  for (const char* v : kValuables) add(v);
  for (const DrinkRow& d : kDrinks) add(d.name);
  for (const FoodRow& f : kFoods) add(f.name);
  for (const PlantRow& p : kPlants) add(p.name);
  for (const FishRow& f : kFish) add(f.name);
  for (const ToolRow& t : kTools) add(t.name);
  for (const OtherRow& o : kOthers) add(o.name);
  for (const TimberRow& t : kTimber) add(t.name);
  for (const Garment& g : clothing_table) add(g.name);
  for (const WeaponFamily& family : kWeaponFamilies)
    for (int id = family.first_template; id <= family.last_template; ++id)
      add(weapon_table[size_t(weapon_row_of(family, id))].name);
  add(weapon_table[kNetRow].name);
  add(kArrowName);
  return names;
}

// The things hide work makes of every animal of the species table (named as
// the species, "Elk" for ELK), and every dish of the recipes in each taste
// ("Tasty roasted meat"), named as the crafts name them. Each name once.
inline std::vector<std::string> made_object_names() {
  std::vector<std::string> names;
  auto add = [&names](const std::string& name) {
    for (const std::string& n : names)
      if (n == name) return;
    names.push_back(name);
  };
  for (const Species& s : species_table) {
    const std::string animal = s.name[0] + text_lower(s.name + 1);
    const std::string hide = animal + kHideSuffix;
    for (const std::string& name : {hide, kCuredPrefix + hide, tanned_name(hide), animal + kCutSuffix,
                                    animal + kFatSuffix})
      add(name);
  }
  for (const Recipe& r : kRecipes) {
    if (r.liquid != 0) continue;
    for (int taste = 0; taste < int(std::size(kTastePrefix)); ++taste) add(dish_name(taste, r.name));
  }
  return names;
}

}  // namespace ndv

/*
 * Runs the Make command: a category menu leads to a product menu driven by constant tables, which
 * fills the shared make_state and the need list, and make_command then calls make_object.
 * make_command clears the minutes, sound, picture and check flags first, and it only calls
 * make_object when a submenu left nonzero minutes, so a cancelled or failed menu makes nothing.
 * Wooden items, small gear and weapons go through choose_product, which sets the need list for
 * make_object to check. The two clothes menus go through make_garment, which checks the leather or
 * fur piece itself and sets skip_check. Each menu also records repeat_keys: the category key
 * followed by the product key.
 */
#include "ndv/items/crafting.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "ndv/base/random.h"
#include "ndv/base/text_lines.h"
#include "ndv/interface/prompts.h"
#include "ndv/items/building.h"
#include "ndv/items/ground_actions.h"
#include "ndv/items/making.h"
#include "ndv/items/need_lists.h"
#include "ndv/items/object_database.h"
#include "ndv/items/trap_setting.h"

namespace ndv {

namespace {

// Picture numbers stored in make_state.status_picture while the work runs.
constexpr int kWoodWork = 108, kBigWood = 109;

// One thing of a product menu: its key and text, the catalogue name, the
// working minutes (and a random part added to them), the "NEEDED.DAT" header,
// the work picture and sound, and the least piece of its "^" material.
struct Product {
  // Compared with the key choice_menu returns, so it must match the digit that starts menu_text.
  char key;
  const char* menu_text;
  const char* product;
  // random_minutes > 0 adds rnd(random_minutes) to the fixed minutes; Shortbow gets 200 + rnd(50).
  int minutes, random_minutes;
  const char* header;
  int picture;
  const char* sound;
  // When above 0, it overrides need.min_weight after SET_need has loaded the list; at 0, the
  // list's own value stands.
  float min_piece;
};

// Rows are matched by key, so their order only sets the order of the menu lines.
constexpr std::array<Product, 7> kWoodenItems = {{
    {'1', "1.Sesta", "SESTA", 15, 0, "SESTA NEEDS", kWoodWork, "VUOLU", 0},
    {'2', "2.Staff", "STAFF", 20, 0, "STAFF NEEDS", kWoodWork, "VUOLU", 0},
    {'3', "3.Wooden stake", "WOODEN STAKE", 5, 0, "WOODEN STAKE NEEDS", kBigWood, "VUOLU", 0},
    {'4', "4.Raft", "RAFT", 50, 0, "RAFT NEEDS", kBigWood, "TREECHOP", 0},
    {'5', "5.Wooden cup", "EMPTY WOODEN CUP", 30, 0, "CUP NEEDS", kWoodWork, "VUOLU", 0},
    {'6', "6.Wooden bowl", "EMPTY WOODEN BOWL", 90, 0, "BOWL NEEDS", kWoodWork, "VUOLU", 0},
    {'7', "7.Wooden mug", "EMPTY WOODEN MUG", 60, 0, "MUG NEEDS", kWoodWork, "VUOLU", 0},
}};

// These rows have picture 0 and an empty sound.
constexpr std::array<Product, 7> kMiscItems = {{
    {'1', "1.Bandages", "BANDAGE", 10, 0, "BANDAGES NEED", 0, "", 0},
    {'2', "2.Primitive cord", "CORD", 45, 0, "CORD NEEDS", 0, "", 0},
    {'3', "3.Leather rope", "LEATHER ROPE", 45, 0, "LEATHER ROPE NEEDS", 0, "", 0},
    {'4', "4.Ski stick", "SKI STICK", 30, 0, "SKI STICK NEEDS", 0, "", 0},
    {'5', "5.Skis", "SKIS", 180, 0, "SKIS NEED", 0, "", 2.0f},
    {'6', "6.Skin (empty container)", "EMPTY SKIN", 120, 0, "SKIN NEEDS", 0, "", 2.0f},
    {'7', "7.Torch", "TORCH", 35, 0, "TORCH NEEDS", 0, "", 0},
}};

// Only six rows, so product_choice passes "" as the seventh menu line.
constexpr std::array<Product, 6> kWeapons = {{
    {'1', "1.Club", "CLUB", 30, 0, "CLUB NEEDS", kWoodWork, "VUOLU", 0},
    {'2', "2.Light spear", "LIGHT SPEAR", 20, 0, "LIGHT SPEAR NEEDS", kWoodWork, "VUOLU", 0},
    {'3', "3.Shortbow", "SHORTBOW", 200, 50, "SHORTBOW NEEDS", kWoodWork, "VUOLU", 0},
    {'4', "4.Arrow", "ARROW", 30, 30, "ARROW NEEDS", kWoodWork, "VUOLU", 0},
    {'5', "5.Javelin", "JAVELIN", 45, 0, "JAVELIN NEEDS", kWoodWork, "VUOLU", 0},
    {'6', "6.Stone-axe", "STONE-AXE", 80, 0, "STONE-AXE NEEDS", kWoodWork, "VUOLU", 0},
}};

// A garment of a clothes menu: its key and text, and its catalogue name.
struct Garment {
  char key;
  const char* menu_text;
  const char* product;
};
constexpr std::array<Garment, 5> kLeatherClothes = {{
    {'1', "1.Cap", "LEATHER CAP"},
    {'2', "2.Belt", "LEATHER BELT"},
    {'3', "3.Shirt", "LEATHER SHIRT"},
    {'4', "4.Leggings", "LEATHER LEGGINGS"},
    {'5', "5.Shoes", "LEATHER SHOES"},
}};
constexpr std::array<Garment, 7> kFurClothes = {{
    {'1', "1.Cap", "FUR CAP"},
    {'2', "2.Shirt", "FUR SHIRT"},
    {'3', "3.Mittens", "FUR MITTENS"},
    {'4', "4.Leggings", "FUR LEGGINGS"},
    {'5', "5.Hood", "FUR HOOD"},
    {'6', "6.Footwear", "FUR FOOTWEAR"},
    {'7', "7.Cloak", "FUR CLOAK"},
}};

// For example, two_keys('1', '3', " ") gives "13 ".
std::string two_keys(char a, char b, const char* after) {
  std::string keys{a, b};
  return keys + after;
}

// choice_menu takes a fixed number of text arguments, so only six- or seven-row tables are
// allowed.
template <size_t N>
int product_choice(const std::array<Product, N>& items) {
  static_assert(N >= 6 && N <= 7);
  const char* t[7] = {};
  for (size_t i = 0; i < N; ++i) t[i] = items[i].menu_text;
  return choice_menu(int(N), "Item to make", t[0], t[1], t[2], t[3], t[4], t[5], N > 6 ? t[6] : "");
}

// The product of a menu key is made ready: its keys, picture and sound, its
// minutes and name, and its need list.
template <size_t N>
void choose_product(const std::array<Product, N>& items) {
  // When no row has the returned key, nothing in make_state changes; after make_command's reset,
  // minutes stay 0 and nothing is made.
  const int key = product_choice(items);
  for (const Product& p : items) {
    if (p.key != key) continue;
    MakeState& m = make_state;
    // Product menus end repeat_keys with a space, whereas the garment and fence keys have none.
    m.repeat_keys = two_keys(m.category, p.key, " ");
    m.status_picture = p.picture;
    m.sound = p.sound;
    m.minutes = p.minutes + (p.random_minutes > 0 ? rnd(p.random_minutes) : 0);
    m.product = p.product;
    SET_need(p.header);
    // Must follow SET_need, or the list would overwrite the bound.
    if (p.min_piece > 0) need.min_weight = p.min_piece;
    return;
  }
}

// A clothes menu: the garment chosen, the piece of leather or fur checked
// against its weight, the minutes from the piece's weight.
template <size_t N>
void make_garment(const std::array<Garment, N>& items, const char* title, const char* list, float minutes_a_pound) {
  MakeState& m = make_state;
  // Set before the menu, so it stays set even when the menu is cancelled.
  m.keep_properties = 1;
  const char* t[7] = {};
  for (size_t i = 0; i < N; ++i) t[i] = items[i].menu_text;
  // The index-5 line exists only for N > 5, so the five-row leather menu passes "" there.
  const int key = choice_menu(int(N), title, t[0], t[1], t[2], t[3], t[4], N > 5 ? t[5] : "", N > 6 ? t[6] : "");
  const Garment* chosen = nullptr;
  for (const Garment& g : items)
    if (g.key == key) chosen = &g;
  // A cancelled menu clears the product and minutes, so make_command does not call make_object.
  if (chosen == nullptr) {
    m.product.clear();
    m.minutes = 0;
    return;
  }
  m.repeat_keys = two_keys(m.category, chosen->key, "");
  // With no matching template, this returns with the minutes make_command left at 0, although
  // repeat_keys is already set.
  const int garment = find_object(chosen->product, 1);
  if (garment == 0) return;
  AnyObj(garment);
  // AnyObj has loaded the garment's template, and its weight becomes the least weight the "^"
  // piece must reach.
  need.min_weight = object_store.current_object.weight;
  const int result = need_check(list);
  // Cleared at once, so the bound does not carry into later need checks.
  need.min_weight = 0;
  // When need_check returns -1, minutes remain 0 and nothing is made.
  if (result == -1) return;
  // The need list was already checked here, so the flag tells the making step to skip it.
  m.skip_check = 1;
  // The minutes come from the piece weight: a 5 lb leather piece gives 5 × 10 + 20 = 70 minutes,
  // while a 14 lb fur piece gives 14 × 14 + 20 = 216, which the next line caps.
  int minutes = int(std::trunc(need.piece_weight * minutes_a_pound + 20.0f));
  // Anything above 200 is replaced by 160 + rnd(40).
  if (minutes > 200) minutes = 160 + rnd(40);
  m.minutes = minutes;
  m.product = chosen->product;
}

}  // namespace

void make_wooden_item() { choose_product(kWoodenItems); }
void make_misc_item() { choose_product(kMiscItems); }
void make_weapon() { choose_product(kWeapons); }

void make_leather_cloth() {
  // The list's first line names the act; the lines after it are the needs, with "^" marking the
  // material whose piece weight is checked.
  make_garment(kLeatherClothes, "Cloth to make", "make a cloth\nCUTTING WEAPON\nLEATHER^\n", 10.0f);
}

void make_fur_cloth() {
  make_garment(kFurClothes, "Fur-cloth to make", "make a fur cloth\nCUTTING WEAPON\nFUR^\n", 14.0f);
}

// These fields are reset before the menu, so nothing from the previous make carries over into this
// one.
void make_command() {
  MakeState& m = make_state;
  m.minutes = 0;
  m.sound.clear();
  m.keep_properties = 0;
  m.skip_check = 0;
  m.status_picture = 0;
  const int key = choice_menu(8, "Choose category", "1.Wooden items", "2.Miscellanous items", "3.Traps", "4.Fence",
                              "5.Leather clothes", "6.Fur clothes", "7.Weapons", "8.Buildings & Misc.");
  // A key of 0 leaves everything cleared and makes nothing.
  if (key == 0) return;
  m.category = char(key);
  switch (key) {
    case '1': make_wooden_item(); break;
    case '2': make_misc_item(); break;
    case '3': trap_menu(); break;
    case '4':
      build_fence();
      // The fence repeats under the category key twice, for example "44".
      m.repeat_keys = two_keys(m.category, m.category, "");
      break;
    case '5': make_leather_cloth(); break;
    case '6': make_fur_cloth(); break;
    case '7': make_weapon(); break;
    case '8': buildings_menu(); break;
    default: break;
  }
  // Traps and buildings can also reach make_object here, if their menus set minutes.
  if (m.minutes != 0) make_object(m.minutes, m.product);
}

}  // namespace ndv

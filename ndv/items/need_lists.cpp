/*
 * Runs the equipment check that comes before an action. A need list is read from the need file: a
 * title, an optional ?topic line and requirement lines. SET_need copies that file out of the
 * shared data file, or need_check writes it from given text. Each requirement is asked for in
 * order on a side panel and is met either by the player's surroundings or by a pack object judged
 * against the compatibility file; the object is then consumed, only checked, or handed on as the
 * special object. Results go into the shared `need` record, and before asking, the player, the
 * object records and the ground are saved so that escape restores all three.
 */
#include "ndv/items/need_lists.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/text_case.h"
#include "ndv/base/text_lines.h"
#include "ndv/creatures/protection.h"
#include "ndv/interface/font_text.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/prompts.h"
#include "ndv/interface/screen_buffers.h"
#include "ndv/interface/vesa.h"
#include "ndv/interface/widgets.h"
#include "ndv/items/drinks.h"
#include "ndv/items/inventory.h"
#include "ndv/items/item_chooser.h"
#include "ndv/items/object_database.h"
#include "ndv/world/terrain_around.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/thing_list.h"
#include "platform/pc.h"

namespace ndv {

NeedResults need;
const pc::RunStateReset reset_need("need", need);

namespace {

// Value for need_compatible's forced argument that means the compatibility file's own code is
// used.
constexpr int kNoForce = 1000;
// The panel's box style, a plain fill, and the field of its question.
constexpr int kNeedPanelStyle = 1;
constexpr int kAskX = 503, kAskY = 360, kAskWidth = 289, kAskHeight = 27;
// Longest line read from the text files here.
constexpr int kLineLimit = 79;

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Why the current requirement was last refused; it sticks until it is met.
enum class Refusal { kNone, kTooSmall, kTooFew };

// The hint printed before the chooser for the requirement.
void print_hints(const std::string& name, bool* wooden_item) {
  struct Hint {
    bool equal;
    const char* test;
    const char* text;
  };
  static constexpr Hint kHints[] = {
      {true, "VEGETABLE OR FRUIT", "(Any vegetables or fruits such as apples, cabbages etc.)"},
      {true, "LEATHER", "(Tanned shorthaired or no-hair animal skin - not fur. Use HIDEWORKING skill to tan animal skins.)"},
      {true, "TANNING MATERIAL", "(Either alder/willow bark (use TIMBERCRAFT skill) or animal fat can be used as a tanning material.)"},
      {true, "FUR", "(Tanned animal skin from fur-bearing/thickhaired animal. Use HIDEWORKING skill to tan animal skins.)"},
      {true, "ANIMAL SKIN", "(Use HIDEWORKING skill to skin dead animals.)"},
      {true, "CARCASS", "(You should stand nearby the carcass.)"},
      {true, "HEATED FIREPLACE", "(You should stand nearby heated fireplace. The fire shouldn't be burning anymore.)"},
      {false, "TYING EQUIPMENT", "(Cord, rope or anything that can be used to tie things to each others)"},
      {false, "CLOTH", "(Piece of clothing, soft armour, animal fur or skin etc.)"},
      {false, "BANDAGES", "(These can be made by <M> command!)"},
      {false, "WOODEN STAKE", "(These can be made by <M> command!)"},
      {false, "SPLINT", "(A stick, branch, staff or some rather long, straight and firm item.)"},
      {false, "SLENDER TRUNK", "(Try falling trees from the thickets.)"},
      {false, "TREE TRUNK", "(Use TIMBERCRAFT skill to fall down trees.)"},
      {false, "EMPTY CONTAINER", "(Empty potion, glass, pot, skin etc.)"},
      {false, "BLOCK OF WOOD", "(Can be made from trunks with TIMBERCRAFT skill.)"},
      {false, "SPRUCE TWIG", "(Use SURVIVAL-skill to collect spruce twigs.)"},
      {false, "WOODEN ITEM", "(Any wooden item: club, staff, wooden cup etc.)"},
  };
  bool stake_hint_shown = false;
  for (const Hint& h : kHints) {
    // Entries marked equal match only the exact name, and the others match any name containing
    // their test, so one name can print several hints.
    if (h.equal ? name != h.test : !contains(name, h.test)) continue;
    // BANDAGES and WOODEN STAKE share one text, which is printed at most once even when a name
    // holds both.
    const bool stake_hint = std::string_view(h.test) == "BANDAGES" || std::string_view(h.test) == "WOODEN STAKE";
    if (stake_hint && stake_hint_shown) continue;
    stake_hint_shown = stake_hint_shown || stake_hint;
    print_note(h.text);
    if (std::string_view(h.test) == "WOODEN ITEM") *wooden_item = true;
  }
}

bool write_collect_file() {
  // The player is serialized into one fixed-size buffer. The result is false on open failure or a
  // short write.
  std::vector<uint8_t> bytes(kPlayerBytes);
  write_player(player, std::span<uint8_t, kPlayerBytes>(bytes.data(), kPlayerBytes));
  pc::DosFile* file = pc::dos_fopen(kCollectFile, "wb");
  if (!file) return false;
  const bool whole = pc::dos_fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  pc::dos_fclose(file);
  return whole;
}

bool read_collect_file() {
  std::vector<uint8_t> bytes(kPlayerBytes);
  pc::DosFile* file = pc::dos_fopen(kCollectFile, "rb");
  if (!file) return false;
  const bool whole = pc::dos_fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
  pc::dos_fclose(file);
  // The player is replaced only after a complete read, so a short file leaves the current player
  // as it was.
  if (whole) player = read_player(std::span<const uint8_t, kPlayerBytes>(bytes.data(), kPlayerBytes));
  return whole;
}

}  // namespace

// Suffixes are stripped from the end in a fixed order: '-' (consumed), then '^' (minimum piece),
// then a count '*N' or '*NN'. Each one sets the kind, so the last one found wins and the text must
// read NAME*N^-. For example, 'CORD*3-' gives CORD with count 3 and kind count, 'ROPE-^' keeps
// 'ROPE-' as its name, and '*0' or '*00' stays in the name.
Requirement parse_requirement(std::string_view line) {
  Requirement r;
  if (!line.empty() && line.back() == '-') {
    line.remove_suffix(1);
    r.kind = kNeedConsumed;
  }
  if (!line.empty() && line.back() == '^') {
    line.remove_suffix(1);
    r.kind = kNeedMinPiece;
  }
  const size_t n = line.size();
  // The one-digit form is tried first. For 'X*12' the character before the last is '1', so the
  // two-digit branch reads 12, and 'X*05' reads 5.
  if (n >= 2 && line[n - 2] == '*' && is_digit(line[n - 1]) && line[n - 1] != '0') {
    r.count = line[n - 1] - '0';
    r.kind = kNeedCount;
    line.remove_suffix(2);
  } else if (n >= 3 && line[n - 3] == '*' && is_digit(line[n - 2]) && is_digit(line[n - 1]) &&
             (line[n - 2] != '0' || line[n - 1] != '0')) {
    r.count = (line[n - 2] - '0') * 10 + (line[n - 1] - '0');
    r.kind = kNeedCount;
    line.remove_suffix(3);
  }
  r.name = std::string(line);
  return r;
}

bool read_need_list(const char* path, NeedList* list) {
  *list = NeedList{};
  pc::DosFile* file = pc::dos_fopen(path, "rt");
  if (!file) return false;
  std::string line;
  bool fits = true;
  // The first line is the title. A file whose first line holds *END* gives an empty list.
  if (read_text_line(file, kLineLimit, &line) && !contains(line, "*END*")) {
    list->title = text_upper(line);
    while (read_text_line(file, kLineLimit, &line) && !contains(line, "*END*")) {
      if (line.empty()) continue;
      if (line[0] == '?') {
        list->topic = line.substr(1);
        if (list->topic.size() > kRequirementNameLength) fits = false;
        continue;
      }
      Requirement r = parse_requirement(line);
      if (r.name.empty()) continue;
      // A name that is too long, or a full list, marks the list as not fitting, but reading goes
      // on to the end marker.
      if (r.name.size() > kRequirementNameLength || list->size == kMaxRequirements) {
        fits = false;
        continue;
      }
      list->requirements[list->size++] = r;
    }
  }
  pc::dos_fclose(file);
  return fits;
}

// Copies from the data file the section whose line equals header exactly: the lines after it, up
// to and including the first that holds *END*. The need file is truncated on open, so if the
// header or either file is missing it is left empty and the note is printed.
void SET_need(std::string_view header) {
  pc::DosFile* out = pc::dos_fopen(kNeedFile, "wt");
  pc::DosFile* in = pc::dos_fopen(kNeededData, "rt");
  bool found = false;
  if (in && out) {
    std::string line;
    while (!found && read_text_line(in, kLineLimit, &line)) found = line == header;
    while (found && read_text_line(in, kLineLimit, &line)) {
      write_text_line(out, line);
      if (contains(line, "*END*")) break;
    }
  }
  if (!found) print_note("#bug in SET_need() function!");
  if (in) pc::dos_fclose(in);
  if (out) pc::dos_fclose(out);
}

int need_compatible(std::string_view requirement, std::string_view object_name, int forced) {
  int test_class = 0, result = 0;
  std::string words;
  bool found = false;
  if (pc::DosFile* file = pc::dos_fopen(kCompatibilityFile, "rt")) {
    std::string name, klass, code;
    // The compatibility file is read in groups of four lines: requirement name, test class, result
    // code and word list. The first group with this exact name and a nonzero class is used.
    while (!found && read_text_line(file, 139, &name) && read_text_line(file, 9, &klass) &&
           read_text_line(file, 9, &code) && read_text_line(file, 139, &words)) {
      test_class = std::atoi(klass.c_str());
      result = std::atoi(code.c_str());
      found = name == requirement && test_class != 0;
    }
    pc::dos_fclose(file);
  }
  if (!found) {
    // With no group, names match when they are equal or when either contains the other, so ROPE
    // against LONG ROPE gives 1. An empty name never matches.
    if (requirement.empty() || object_name.empty()) return 0;
    return requirement == object_name || contains(requirement, object_name) || contains(object_name, requirement)
               ? 1
               : 0;
  }
  // A forced code replaces the file's code, and any code outside 0..3 becomes 0, which means not
  // met.
  if (forced != kNoForce) result = forced;
  if (result < 0 || result > 3) result = 0;
  size_t start = 0;
  // Each word ends with '*', and text after the last star is ignored. With '=CORD*ROPE*', CORD
  // matches only the exact name CORD, while ROPE matches inside any name such as HEMP ROPE.
  for (size_t star = words.find('*'); star != std::string::npos; start = star + 1, star = words.find('*', start)) {
    const std::string_view word = std::string_view(words).substr(start, star - start);
    // "=NAME" is met by an object of that whole name, any other word by a name holding it.
    const bool met = !word.empty() && word[0] == '=' ? object_name == word.substr(1) : contains(object_name, word);
    if (!word.empty() && met) return result;
  }
  // The class tests read the object the caller loaded into current_object. A days value of 255
  // marks an object that is not fresh.
  const ObjectRecord& o = object_store.current_object;
  const bool fresh = o.days != 255;
  const bool tanned_skin = o.object_class == kClassSkin && contains(field_text(o.name), "TANNED ");
  switch (test_class) {
    case 2: {
      const std::string group = text_upper(field_text(o.second_text));
      // The weapon's group text must occur inside " DAGGER AXE SWORD ", so a group of AXE or SWORD
      // passes.
      if (o.object_class == kClassWeapon && !group.empty() && contains(" DAGGER AXE SWORD ", group))
        return forced != kNoForce ? forced : 2;
      return 0;
    }
    case 5:
    case 6:
    case 7: {
      const bool ok = test_class == 5   ? o.type == 4 && fresh
                      : test_class == 6 ? fresh && contains(text_upper(field_text(o.name)), "MUSHROOM")
                                        : o.type == 18 && fresh;
      if (!ok) return 0;
      // The food tests store the food's weight, and its extra value as poison, in need, and report
      // the food as consumed (1).
      need.food_weight = o.weight;
      need.food_poison = o.extra;
      return 1;
    }
    case 8: return o.type == 14 && o.extra == 1 ? 2 : 0;
    case 9: return o.object_class == kClassContainer && o.type == 100 ? 3 : 0;
    case 10: return o.type == 98 ? 1 : 0;
    case 11: return o.type == 97 ? 1 : 0;
    case 12: return o.type == 9 ? 1 : 0;
    case 13: return o.object_class == kClassContainer && o.type == 99 ? 1 : 0;
    case 20: return tanned_skin && o.cover[1] == 0 ? 3 : 0;
    case 24: return tanned_skin && o.cover[1] == 1 ? 3 : 0;
    default: return 0;
  }
}

// Mode 0 draws the frame, the title (cut to 34 characters) and the introduction. Every mode
// redraws the rows, ticking each requirement before current. Mode 2 highlights current and asks
// for it, and mode 1 clears the question field. Row k's button sits at y = trunc(13.7k + 230) and
// its text at 13k + 234, so row 1 gives 243 and 247.
void draw_need_panel(const NeedList& list, int mode, int current) {
  if (mode == 0) {
    draw_box(500, 190, 795, 390, kNeedPanelStyle);
    draw_sunken_field(503, 193, 289, 20);
    out_text(506, 199, list.title.substr(0, 34).c_str(), kTextYellow);
    out_text(505, 220, "To do this, you need the following", kTextWhite);
    out_text(505, 230, "equipment which you must now select:", kTextWhite);
  }
  for (int k = 1; k <= list.size; ++k) {
    const Requirement& r = list.requirements[k - 1];
    draw_key_button(505, int(std::trunc(k * 13.7 + 230)), k < current ? "X" : " ");
    std::string text = r.name;
    if (r.kind == kNeedCount) text += " (" + std::to_string(r.count) + " of these)";
    out_text(530, 13 * k + 234, text.c_str(), mode == 2 && k == current ? kTextYellow : kTextUi);
  }
  if (mode == 2 && current >= 1 && current <= list.size) {
    draw_sunken_field(kAskX, kAskY, kAskWidth, kAskHeight);
    const std::string ask = "Select " + list.requirements[current - 1].name + " now";
    out_text(505, 364, ask.c_str(), kTextLightGrey);
    out_text(505, 375, "or press [ESC] to cancel", kTextLightGrey);
  } else if (mode == 1) {
    // Between two questions, and once all is chosen, nothing is asked: the
    // last question goes, back to the panel's own fill.
    fill_rect(kAskX, kAskY, kAskX + kAskWidth - 1, kAskY + kAskHeight - 1, kNeedPanelStyle);
  }
}

namespace {

// The object a check hands on to its maker: followed by instance id while
// later requirements move the pack's rows; a carcass or fireplace keeps its
// index instead.
struct SpecialObject {
  int32_t id = 0;
  int index = -1;
};

// Reads "NEED.NDV"; false, with a note, when it gives nothing to check.
bool open_need_list(NeedList* list) {
  const bool fits = read_need_list(kNeedFile, list);
  // No list at all (its header missing from the data, or no file): nothing is
  // known to be needed, and nothing may be had for free.
  if (list->title.empty()) {
    print_note("!It is not known what this needs, so it can't be done.");
    return false;
  }
  if (!fits) {
    print_note("!" + list->title + " has too many requirements.");
    return false;
  }
  return true;
}

// A requirement met by what is around the player rather than by a chosen
// object: 2 met, 3 met by a special place (its index in `place`), 0 not met.
int met_around_player(const std::string& name, int* place) {
  // The checks are independent, so when several match, the last one's result stands and all their
  // notes print.
  int result = 0;
  if (contains(name, "WATER") && count_terrain_flag_around(player_position.player_x, player_position.player_y, kTerrainWater) > 0) {
    print_note("*eC");
    result = 2;
  }
  if (name == "CARCASS") {
    const int carcass = find_thing(kThingCarcass, 0, 0);
    if (carcass != kNone) {
      result = 3;
      *place = carcass;
      print_note("There is a carcass beside you.");
    }
  }
  if (name == "HEATED FIREPLACE" && terrain_near_player(terrain_byte::kFireplaceBytes) && thing_near_player(kThingAshes)) {
    result = 3;
    *place = 0;
    print_note("You are located beside heated fireplace.");
  }
  if (name == "FIRE" && (thing_near_player(kThingFire) ||
                         ((thing_near_player(kThingAshes)) && terrain_near_player(terrain_byte::kFireBytes)))) {
    print_note("*eE");
    result = 2;
  }
  if (contains(name, "CUTTING WEAPON") && preferred_weapon(" DAGGER AXE SWORD ") == 1) {
    print_note("*eF");
    result = 2;
  }
  if (contains(name, "AXE") && preferred_weapon(" AXE ") == 1) {
    print_note("*eV");
    // The wielded tool's name is stored in need as the tool name.
    const int row = Wielding(1);
    if (row != kNoRow) {
      AnyObj(player.inventory_ids[row]);
      need.tool_name = text_upper(field_text(object_store.current_object.name));
    }
    result = 2;
  }
  return result;
}

// How many pieces of the chosen row to take, at most 20, into need.amount;
// false when the player escapes.
bool ask_pieces(int row) {
  for (;;) {
    const int answer = ask_amount(player.inventory_counts[row]);
    // An answer above 20, such as 25, asks again. An answer below 1 ends with false.
    if (answer > 20) {
      print_note("!You can select max.20 pieces of these at a time.");
      continue;
    }
    if (answer >= 1) {
      need.amount = answer;
      return true;
    }
    return false;
  }
}

// One requirement as the dialog checks it; a refusal sticks until it is met.
struct RequirementCheck {
  // This is a reference into the need list, which must outlive the check.
  const std::string& name;
  int forced;
  bool min_piece;
  int count;
  Refusal refusal = Refusal::kNone;
};

// Whether the object chosen from `row` (loaded, its name in capitals) meets
// the requirement: need_compatible's answer, or 0 with the refusal told.
int judge_choice(RequirementCheck& check, int row, const std::string& object_name) {
  int result = need_compatible(check.name, object_name, check.forced);
  // The minimum-weight test applies only to min-piece requirements, only when need.min_weight is
  // set, and only to an object that passed otherwise.
  if (check.min_piece && need.min_weight != 0 && object_store.current_object.weight < need.min_weight && result != 0) {
    result = 0;
    check.refusal = Refusal::kTooSmall;
  }
  if (check.count > 1) {
    // A count requirement takes exactly its count from the row: needing 3 refuses a row of 2 and
    // takes 3 from a row of 5.
    if (player.inventory_counts[row] < check.count) {
      result = 0;
      check.refusal = Refusal::kTooFew;
    } else {
      need.amount = check.count;
    }
  }
  if (result == 0) {
    // The sticky refusal chooses the message, so after one piece that was too small, an unsuitable
    // object is still reported as too small.
    switch (check.refusal) {
      case Refusal::kTooSmall: print_note("!You need a bigger piece of " + check.name + " than this!"); break;
      case Refusal::kTooFew:
        print_note("!You need " + std::to_string(check.count) + " * " + check.name + "!");
        break;
      case Refusal::kNone: print_note("!" + object_name + " won't work as " + check.name + "!"); break;
    }
  }
  return result;
}

// Uses up need.amount of the loaded object of `row`, met as consumed.
void use_up_choice(int row, const std::string& object_name) {
  const ObjectRecord& o = object_store.current_object;
  if (o.object_class == kClassContainer) {
    use_up_liquid(row, 1.0f);
  } else if (o.object_class == kClassFood && o.extra > 0 && o.type != 4 && o.type != 18 && o.type != 27 &&
             !contains(object_name, "USHROOM") && !contains(object_name, "BERRIES")) {
    remove_object(row, need.amount + 999);
  } else {
    remove_object(row, need.amount);
  }
}

// Requirement i of the list, asked until it is met; false when the player
// gives up the check.
bool meet_requirement(const NeedList& list, int i, SpecialObject* special) {
  const Requirement& req = list.requirements[i - 1];
  const std::string& name = req.name;
  RequirementCheck check{.name = name,
                         .forced = req.kind == kNeedConsumed ? 1 : kNoForce,
                         .min_piece = req.kind == kNeedMinPiece,
                         .count = req.kind == kNeedCount ? req.count : 1};
  int result = 0;
  notebox_state.notebox_lines = 0;
  draw_need_panel(list, 1, i);
  print_note("+(" + std::to_string(i) + ") You need " + name +
             (check.count > 1 ? " * " + std::to_string(check.count) + "." : std::string(".")));
  while (result == 0) {
    draw_need_panel(list, 2, i);
    int place = -1;  // a carcass's thing index or the fireplace's 0
    result = met_around_player(name, &place);
    if (result != 0) {
      // A place found in the surroundings clears any earlier special id, because need_check_screen
      // prefers an id over an index.
      if (result == 3) special->index = place, special->id = 0;
      break;
    }

    bool wooden_item = false;
    print_hints(name, &wooden_item);
    const int row = choose_item("Select " + name, 0);
    if (row < 0 || row >= kInventoryRows) {
      print_note("!Aborted!");
      return false;
    }
    need.amount = 1;
    // Names of skin-like things always check the minimum piece and store the chosen piece's name
    // in need.
    const bool skin_marks = contains(name, "ANIMAL") || contains(name, "LEATHER") || contains(name, "FUR");
    if (skin_marks) check.min_piece = true;
    const bool axe_mark = contains(name, "AXE");
    // Food counted in pieces asks how many to take, but only for requirements without their own
    // count.
    if ((contains(name, "RAW MEAT") || contains(name, "RAW FISH") || contains(name, "TURNIP") ||
         contains(name, "MUSHROOM")) &&
        check.count == 1 && !ask_pieces(row)) {
      // Escape at the question gives up the check as at the chooser.
      print_note("!Aborted!");
      return false;
    }
    const int32_t id = player.inventory_ids[row];
    AnyObj(id);
    const std::string object_name = text_upper(field_text(object_store.current_object.name));
    // The capitalised name is written back into the loaded record, cut to the field, so that the
    // record matches the name the checks below use.
    std::snprintf(object_store.current_object.name, sizeof object_store.current_object.name, "%s", object_name.c_str());
    result = judge_choice(check, row, object_name);
    // A refused object repeats the loop, starting again from the surroundings.
    if (result == 0) continue;
    if (check.min_piece) need.piece_weight = object_store.current_object.weight;
    if (skin_marks) need.piece_name = object_name.substr(0, 29);
    if (axe_mark) need.tool_name = object_name;
    // A wooden item is always handed on as the special object rather than consumed or only
    // checked.
    if (wooden_item) result = 3;
    if (result == 1) {
      use_up_choice(row, object_name);
    } else if (result == 3) {
      // Each special choice replaces the one before, so with several, the last requirement's
      // object or place is the one handed on.
      special->id = id;
      special->index = -1;
    }
  }
  return true;
}

}  // namespace

int need_check_screen() {
  need.special_row = -1;
  need.special_id = 0;
  need.tool_name.clear();
  write_collect_file();
  // Escape gives back all the check took: the pack from "COLLECT.PLR", the
  // object records (a container's content, a cut food, new instances) and the
  // ground (what a full pack had laid down beside the player), so that no
  // thing is left naming a record the abort freed.
  const std::vector<ObjectRecord> records_before(object_store.object_instances, object_store.object_instances + kInstanceCount);
  const ThingList ground_before = thing_list;
  const auto give_back = [&] {
    read_collect_file();
    std::copy(records_before.begin(), records_before.end(), object_store.object_instances);
    thing_list = ground_before;
    count_weight();
  };

  NeedList list;
  // Failing here needs no give_back, because nothing has been taken yet.
  if (!open_need_list(&list)) return -1;
  draw_need_panel(list, 0, 1);
  if (!list.topic.empty()) {
    set_more_topic(list.topic);
    note_more();
  }
  SpecialObject special;
  for (int i = 1; i <= list.size; ++i) {
    if (!meet_requirement(list, i, &special)) {
      give_back();
      return -1;
    }
  }
  // The special object is found again by id, because later requirements may have moved or removed
  // rows; if it is gone, special_row stays -1. A place index from the surroundings is stored as
  // special_row unchanged.
  if (special.id != 0) {
    const int row = row_holding(special.id);
    need.special_row = row == kNoRow ? -1 : row;
    need.special_id = row == kNoRow ? 0 : special.id;
  } else if (special.index >= 0) {
    need.special_row = special.index;
  }
  // Passing current as one past the last row ticks every requirement and clears the question.
  draw_need_panel(list, 1, list.size + 1);
  print_note("*eB");
  note_more();
  // -1 comes only from escape or an unusable list. Otherwise the result is the special row or
  // place, or 1 when there is none, so 0 is a valid answer, as from the fireplace.
  return need.special_row >= 0 ? need.special_row : 1;
}

int need_check(std::string_view list) {
  // Given text replaces the need file's content and is ended with *END*. Empty text uses the file
  // as SET_need or an earlier call left it.
  if (!list.empty()) {
    if (pc::DosFile* file = pc::dos_fopen(kNeedFile, "wt")) {
      pc::dos_fputs(std::string(list).c_str(), file);
      write_text_line(file, "*END*");
      pc::dos_fclose(file);
    }
  }
  // The screen is saved before the dialog, and the right panel is restored afterwards whatever the
  // result.
  write_scr_sav();
  const int result = need_check_screen();
  restore_right_panel();
  return result;
}

}  // namespace ndv

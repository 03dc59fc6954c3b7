/*
 * Shows the pack as a scrolling list and returns the row the player picks. choose_item saves the
 * screen and sorts the pack into class groups with header rows; sort_inventory_by_class also deals
 * out the item letters. It then corrects the cursor and redraws the window after each key until
 * Enter, Escape or an item letter ends the loop, and finally restores the screen. The scroll
 * position kept in inventory_screen persists between calls. object_line builds each object's line
 * as text that ends in two mark characters, and draw_item_line turns those marks into sprites and
 * colours the bracketed parts. With the INVCOM prompt, the legend and the command column are shown
 * and the current command decides which class a pick must have.
 */
#include "ndv/items/item_chooser.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "ndv/base/text_case.h"
#include "ndv/creatures/creature.h"
#include "ndv/interface/dos_utils.h"
#include "ndv/interface/font_text.h"
#include "ndv/interface/info_browser.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/prompts.h"
#include "ndv/interface/screen_buffers.h"
#include "ndv/interface/sprites.h"
#include "ndv/interface/vesa.h"
#include "ndv/interface/widgets.h"
#include "ndv/items/inventory.h"
#include "ndv/items/object_database.h"
#include "ndv/interface/player_log.h"
#include "ndv/world/movement_state.h"
#include "platform/pc.h"

namespace ndv {

InventoryScreen inventory_screen;
const pc::RunStateReset reset_inventory_screen("inventory_screen", inventory_screen);

// Each entry's first character is the command key, and the array's order is the order
// change_inventory_command cycles through.
const std::array<const char*, kInventoryCommandCount> inventory_commands = {
    "iInventory ( & weapon/armour info)", "dDrop", "TTake off (equipped items)", "wWield (a weapon)",
    "WWear (armours and clothes)",        "EEat",  "qDrink",                     "aApply (use) a tool",
};

namespace {

constexpr int kNamedGroups = 10;
// Indexed by header id, which is the group number 1..10; entry 0 is unused.
constexpr const char* kGroupNames[kNamedGroups + 1] = {
    "",      "Weapons", "Armours & Clothes", "Drinks & Containers", "Written works", "Animal skins",
    "Tools", "Foods",   "Firewood & Timber", "Vehicles",            "Valuables",
};
constexpr int kToolType = 3;  // a type-3 object is listed among the tools
// The number of lines the list window shows at once; the page keys move by this many rows.
constexpr int kWindowLines = 36;
constexpr int kListX = 55, kListY = 50, kLineStep = 12;
// The list box is filled with palette colour 7, so the lines are drawn in
// black on it (a line in colour 7 would not show); the highlighted one white.
constexpr int kHeaderColour = kTextYellowOutlined, kLineColour = kTextUiBlack, kHighlightColour = kTextWhite;
constexpr int kLegendColour = kTextLightGreyOutlined;
constexpr const char* kInventoryPrompt = "INVCOM";

int32_t& row_id(int row) { return player.inventory_ids[row]; }
bool row_is_header(int row) { return pack_entry(row) == PackEntry::kHeader; }
bool row_is_object(int row) { return pack_entry(row) == PackEntry::kInstance; }
bool row_holds(int row) { return pack_entry(row) != PackEntry::kEmpty; }

// A type-3 object belongs to group 6 (Tools) whatever its class and never to group 1 (Weapons);
// any other object belongs to the group equal to its class.
int group_of(const ObjectRecord& o, int g) {
  return (o.object_class == g && !(o.type == kToolType && g == 1)) || (o.type == kToolType && g == 6);
}

// The name field may fill its whole size with no terminator, so its length is bounded by the field
// size.
std::string name_text(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

void draw_legend() {
  draw_box(505, 25, 790, 300, 8);
  out_text(510, 30, "Meaning of symbols:", kLegendColour);
  // These sprite numbers are the same ones mark_sprite gives for the marks.
  draw_sprite(510, 42, 160);
  out_text(530, 45, "Being worn", kTextUiBlack);
  draw_sprite(510, 53, 125);
  out_text(530, 55, "Wielded (as a primary weapon)", kTextUiBlack);
  draw_sprite(510, 65, 123);
  out_text(530, 65, "Wielded (as a secondary weapon)", kTextUiBlack);
  draw_sprite(510, 75, 6);
  out_text(530, 75, "Lit (light source)", kTextUiBlack);
  draw_sprite(510, 90, 163);
  out_text(530, 90, "In use (e.g. tools/rope etc.)", kTextUiBlack);
  out_text(510, 120, "Current inventory command:", kLegendColour);
  draw_inventory_commands();
}

// Maps a mark character from object_line to its sprite; '.' and any other filler give 0, which
// means no sprite.
int mark_sprite(char mark) {
  switch (mark) {
    case '1': return 125;
    case '2': return 123;
    case 'u': return 163;
    case '!': return 6;
    case '*': return 160;
    default: return 0;
  }
}

void draw_row(int line, int colour) {
  // The pack row shown on window line "line" is top + line.
  const int row = inventory_screen.top + line;
  if (!row_holds(row)) return;
  const int y = kListY + kLineStep * line;
  const int32_t id = row_id(row);
  if (!row_is_object(row)) {
    // A header shows its group name, in the header colour on a normal line and in the highlight
    // colour when highlighted.
    if (row_is_header(row) && id <= kNamedGroups) out_text(kListX, y, kGroupNames[id], colour == kLineColour ? kHeaderColour : colour);
    return;
  }
  const int letter = inventory_screen.item_letters[row];
  char head[8];
  // A letter index outside kItemLetters is shown as '?'; this happens for any object after the
  // 52nd, since letters are dealt out one by one.
  std::snprintf(head, sizeof head, " %c - ", letter < int(kItemLetters.size()) ? kItemLetters[letter] : '?');
  draw_item_line(kListX, y, head + object_line(id, player.inventory_counts[row]), colour);
}

void draw_pack_window(std::string_view prompt) {
  // The command prompt is replaced by a readable caption.
  draw_list_frame(prompt == kInventoryPrompt ? "Select an item (for the current inventory command)" : prompt);
  for (int line = 0; line < kWindowLines; ++line) draw_row(line, kLineColour);
}

// The cursor's line on a header moves up off it, as the window opens.
void keep_cursor_off_headers() {
  InventoryScreen& s = inventory_screen;
  for (int pass = 0; pass < 2; ++pass) {
    const int row = s.top + s.cursor;
    if (!row_is_header(row) || row == 1) continue;
    int& moved = s.cursor == 0 ? s.top : s.cursor;
    if (moved > 0) --moved;
    if (row_is_header(s.top + s.cursor) && moved > 0) --moved;
  }
}

// After every key: off a header, and back inside the window.
void settle_cursor() {
  InventoryScreen& s = inventory_screen;
  // A header under the cursor is stepped over downwards. The cursor is then brought into 0..35 by
  // scrolling, so cursor 37 with top 0 becomes cursor 35 with top 2.
  if (row_is_header(s.top + s.cursor)) ++s.cursor;
  while (s.cursor >= kWindowLines) {
    --s.cursor;
    ++s.top;
  }
  while (s.cursor < 0) {
    ++s.cursor;
    --s.top;
  }
  // Keeps the top within the pack's rows.
  if (s.top < 0) s.top = 0;
  if (s.top > kInventoryRows - 1) s.top = kInventoryRows - 1;
}

// Index of the last nonzero row, or -1 for an empty pack.
int last_row_in_use() {
  int last = -1;
  for (int row = 0; row < kInventoryRows; ++row)
    if (row_id(row) != 0) last = row;
  return last;
}

void key_up() {
  InventoryScreen& s = inventory_screen;
  const int row = s.top + s.cursor;
  // Row 0 is a header unless a full pack gave it to an object.
  if (!row_holds(row - 1) || (row == 1 && row_is_header(0))) return;
  // On the window's first line the list scrolls instead, also skipping a header above.
  if (s.cursor == 0) {
    --s.top;
    if (row_is_header(s.top)) --s.top;
    if (s.top < 0) s.top = 0;
    return;
  }
  --s.cursor;
  if (row_is_header(s.top + s.cursor)) --s.cursor;
}

void key_down() {
  InventoryScreen& s = inventory_screen;
  if (!row_holds(s.top + s.cursor + 1)) return;
  ++s.cursor;
  if (row_is_header(s.top + s.cursor)) ++s.cursor;
}

void key_page_up() {
  InventoryScreen& s = inventory_screen;
  // This is the row one window above the cursor. If it lies past row 1 and is filled, the list
  // scrolls a whole window and keeps the cursor line; otherwise it jumps to row 1, the first row
  // under the top header.
  const int above = s.top + s.cursor - kWindowLines;
  if (above > 1 && row_holds(above)) {
    s.top -= kWindowLines;
    if (s.top < 0) s.top = 0;
  } else {
    s.top = 0;
    s.cursor = 1;
  }
}

void key_page_down() {
  InventoryScreen& s = inventory_screen;
  // Scrolls a window if the row one window below the cursor is filled. Otherwise, if the next
  // window's first row is filled, it scrolls and puts the cursor there. Otherwise, in a pack
  // shorter than the window, the cursor goes to the last row.
  const int below = s.top + s.cursor + kWindowLines;
  const int last = last_row_in_use();
  if (below < kInventoryRows && row_holds(below)) {
    s.top += kWindowLines;
  } else if (row_holds(s.top + kWindowLines)) {
    s.top += kWindowLines;
    s.cursor = 0;
  } else if (last >= 0 && last < kWindowLines) {
    s.top = 0;
    s.cursor = last;
  }
}

int row_of_letter(int key) {
  // Only a key found in kItemLetters can pick; its index is matched against the letters dealt out
  // by sort_inventory_by_class.
  const size_t at = kItemLetters.find(char(key));
  if (at == std::string_view::npos) return kNoRow;
  for (int row = 0; row < kInventoryRows; ++row)
    if (inventory_screen.item_letters[row] == int(at) && row_is_object(row)) return row;
  return kNoRow;
}

// The class the current inventory command works on.
int command_class(char key) {
  // Wear wants clothing, eat wants food and drink wants containers; every other command accepts
  // any class.
  switch (key) {
    case 'W': return kClassClothing;
    case 'E': return kClassFood;
    case 'q': return kClassContainer;
    default: return 0;
  }
}

}  // namespace

// Builds a temporary list and then rewrites every row from it.
void sort_inventory_by_class() {
  struct Entry {
    int32_t id, count;
  };
  std::vector<Entry> sorted;
  for (int g = 1; g <= kClassGroups; ++g) {
    bool header = false;
    for (int row = 0; row < kInventoryRows; ++row) {
      if (!row_is_object(row)) continue;
      const ObjectRecord& o = object_store.object_instances[row_id(row) - kFirstInstanceId];
      if (!group_of(o, g)) continue;
      // A header is stored as {group number, 1}, which pack_entry tells apart from an instance id.
      if (!header) sorted.push_back({g, 1});
      header = true;
      sorted.push_back({row_id(row), player.inventory_counts[row]});
      // The row is cleared as it is taken, so an object that also matches a later group is not
      // listed twice.
      row_id(row) = 0;
      player.inventory_counts[row] = 0;
    }
  }
  // An instance no group takes (a class beyond the groups) keeps its row too.
  for (int row = 0; row < kInventoryRows; ++row)
    if (row_is_object(row)) sorted.push_back({row_id(row), player.inventory_counts[row]});
  // Headers give way, the last groups' first, so that every object keeps a
  // row of those the pack may fill.
  const int rows = pack_rows();
  // Walking from the end, headers are dropped until the list fits the pack's rows; objects are
  // never dropped.
  for (int i = int(sorted.size()) - 1; i >= 0 && sorted.size() > size_t(rows); --i)
    if (pack_entry(sorted[size_t(i)].id, sorted[size_t(i)].count) == PackEntry::kHeader) sorted.erase(sorted.begin() + i);
  int letter = 0;
  for (int row = 0; row < kInventoryRows; ++row) {
    const Entry e = size_t(row) < sorted.size() ? sorted[size_t(row)] : Entry{0, 0};
    row_id(row) = e.id;
    player.inventory_counts[row] = e.count;
    // Objects get letter indexes 0, 1, 2 ... in list order and every other row gets kNoRow. For
    // example, header, weapon, weapon, header, food puts the letters a, b and c on rows 1, 2 and
    // 4.
    inventory_screen.item_letters[row] = row_is_object(row) ? letter++ : kNoRow;
  }
  // A header on the last row heads nothing.
  if (rows > 0 && row_is_header(rows - 1)) {
    row_id(rows - 1) = 0;
    player.inventory_counts[rows - 1] = 0;
  }
}

int choose_item(std::string_view prompt, int object_class) {
  movement_flags.ski_state = 0;
  std::vector<uint8_t> kept(kBufferBytes);
  grab_screen_to(kept.data());
  const bool commands = prompt == kInventoryPrompt;
  // The legend and the command column appear only for the command prompt and only when video is
  // initialised.
  if (commands && video.initialised) draw_legend();
  // The pack's frame and its hint box leave a strip of the map information
  // window between them: empty, it shows no caption cut in half.
  draw_map_information_window();
  sort_inventory_by_class();
  // The top and cursor are kept from the last call and only corrected here; reset_inventory_cursor
  // sets both to 0.
  keep_cursor_off_headers();
  settle_cursor();

  int chosen = kNoRow;
  for (;;) {
    InventoryScreen& s = inventory_screen;
    draw_pack_window(prompt);
    const int row = s.top + s.cursor;
    std::string topic;
    if (!row_holds(row)) {
      out_text(kListX, kListY + kLineStep * s.cursor, "You carry nothing!", kHighlightColour);
    } else {
      draw_row(s.cursor, kHighlightColour);
      if (row_is_object(row)) {
        // Loads the highlighted object so that item_hint_topic can read it.
        AnyObj(row_id(row));
        topic = item_hint_topic();
        show_info_hint(topic, "There's more to learn about this topic.", 1);
      }
    }
    const int key = get_key();
    // Enter (13) on a header or an empty row returns kNoRow.
    if (key == 13) {
      chosen = row_is_object(row) ? row : kNoRow;
      break;
    }
    if (key == kKeyEscape) break;
    switch (key) {
      case kKeyF1: if (!topic.empty()) show_info_topic(topic); break;
      case kKeyHome: s.top = 0; s.cursor = 0; break;
      case kKeyUp: key_up(); break;
      case kKeyDown: key_down(); break;
      case kKeyPgUp: key_page_up(); break;
      case kKeyPgDn: key_page_down(); break;
      case kKeyLeft: if (commands) change_inventory_command(-1); break;
      case kKeyRight: if (commands) change_inventory_command(1); break;
      default:
        // Any character key is tried as an item letter. One that names no object leaves chosen as
        // kNoRow, and the loop goes on.
        if (key > 0 && key < 256) chosen = row_of_letter(key);
        break;
    }
    if (chosen != kNoRow) break;
    settle_cursor();
  }
  blit_buffer(kept.data());

  // For the command prompt, the class comes from the command key and replaces the argument; a
  // class of 0 accepts any object.
  if (commands) object_class = command_class(inventory_screen.command_key);
  if (chosen != kNoRow && object_class != 0) {
    AnyObj(row_id(chosen));
    if (object_store.current_object.object_class != object_class) {
      print_note("*EF");
      return kNoRow;
    }
  }
  return chosen;
}

std::string object_line(int32_t id, int count) {
  // Leaves object_store.current_object holding this object.
  AnyObj(id);
  const ObjectRecord& o = object_store.current_object;
  const std::string name = name_text(o.name, sizeof o.name);
  std::string line = plural_name(count, name);
  char part[64];
  // For example, a stack of 3 adds " * 3".
  if (count >= 2) {
    std::snprintf(part, sizeof part, " * %d", count);
    line += part;
  }
  // The share left is the weight over the full weight, so 2 of 8 gives " {25% left}". Type 100,
  // zero weight, a zero or non-finite share, or a share that prints as "100" (such as 99.6) adds
  // nothing.
  if (o.full_weight != o.weight && o.type != 100) {
    const float left = o.weight / o.full_weight * 100.0f;
    if (o.weight != 0 && left != 0 && std::isfinite(left)) {
      std::snprintf(part, sizeof part, " {%.0f%% left}", double(left));
      if (std::strstr(part, "100") == nullptr) line += part;
    }
  }
  line += "  ";
  // Qualities 146..149 are the carved qualities that woodcarving sets.
  if (o.quality == 146 || o.quality == 147) line += " (bad decor.)";
  if (o.quality == 148 || o.quality == 149) line += " (decorated)";
  // A skin quality of 0..3 names the skin's state; higher qualities add nothing.
  if (o.object_class == kClassSkin && o.quality < 4) {
    constexpr const char* kSkin[4] = {" (ruined)", " (poor)", " (good)", " (superb)"};
    line += kSkin[o.quality];
  }
  std::string marks;
  if (o.flags & kWieldedPrimary) marks += '1';
  if (o.flags & kWieldedSecondary) marks += '2';
  if (o.flags & kWorn) marks += '*';
  // A tool with a nonzero extra is in use. Types 14 and 16 get the lit mark '!' and other tools
  // get 'u'. A type-9 tool also names each present creature whose slot number equals its extra.
  if (o.object_class == kClassTool && o.extra != 0) {
    if (o.type == 14 || o.type == 16) {
      marks += '!';
    } else {
      if (o.type == 9) {
        for (int slot = 0; slot < kCreatureSlots; ++slot)
          if (scene_creatures.creature_table[slot].body != kBodyNone && scene_creatures.slot_numbers[slot] == o.extra)
            line += " (" + name_text(scene_creatures.creature_table[slot].shown_name, sizeof scene_creatures.creature_table[slot].shown_name) +
                    " leash)";
      }
      marks += 'u';
    }
  }
  // The marks are padded with '.' and cut to exactly two characters, so "1" becomes "1." and no
  // marks become ".."; any third mark is lost.
  marks = (marks + "..").substr(0, 2);
  // The line is padded to 30 columns so that the weights line up.
  if (line.size() < 30) line.resize(30, ' ');
  // The total weight is floored, and a non-finite total or one of at least 2e9 counts as 0, which
  // is shown as "<1". For example, 3 objects weighing 0.5 total 1.5, shown as " [total 1 lbs]".
  const double total = std::floor(double(count) * double(o.weight));
  const int pounds = std::isfinite(total) && total < 2e9 ? int(total) : 0;
  if (pounds >= 1) std::snprintf(part, sizeof part, count < 2 ? " [%d lbs]" : " [total %d lbs]", pounds);
  else std::snprintf(part, sizeof part, count < 2 ? " [<1 lbs]" : " [total <1 lbs]");
  line += part;
  // The text is cut to 43 characters plus ".." before the marks are added, so the marks always end
  // the line where draw_item_line reads them.
  if (line.size() >= 46) line = line.substr(0, 43) + "..";
  return line + marks;
}

std::string container_name() {
  const std::string name = name_text(object_store.current_object.name, sizeof object_store.current_object.name);
  std::string word = item_base_name(name);
  // With no base word, a container is called "Potion" and anything else keeps its whole name.
  if (word.empty()) word = object_store.current_object.object_class == kClassContainer ? "Potion" : name;
  return word;
}

std::string item_hint_topic() {
  std::string name = name_text(object_store.current_object.name, sizeof object_store.current_object.name);
  const size_t brace = name.find('{');
  // Everything from the blank before '{' onwards is cut off; a name that starts with '{' becomes
  // empty.
  if (brace != std::string::npos) name = name.substr(0, brace == 0 ? 0 : brace - 1);
  if (object_store.current_object.object_class == kClassClothing) {
    // Clothing's topic is the last word of its name in capitals, e.g. "BOOTS".
    const size_t blank = name.rfind(' ');
    if (blank != std::string::npos) name = name.substr(blank + 1);
    name = text_upper(name);
  }
  return name;
}

void draw_item_line(int x, int y, std::string_view text, int colour) {
  if (text.size() < 2) return;
  const int top = snap_to_line(y);
  // The second-to-last mark is drawn 20 pixels left of the text and the last mark 38 pixels left.
  const int second = mark_sprite(text[text.size() - 2]);
  const int last = mark_sprite(text[text.size() - 1]);
  if (second != 0) draw_sprite(x - 20, top - 6, second);
  if (last != 0) draw_sprite(x - 38, top - 6, last);
  text.remove_suffix(2);
  std::string segment;
  int segment_colour = colour;
  // out_text returns the drawn width, which moves x on for the next segment.
  auto flush = [&] {
    if (!segment.empty()) x += out_text(x, y, segment.c_str(), segment_colour);
    segment.clear();
  };
  for (char c : text) {
    // An opening bracket starts a segment in its own colour ('[' 1, '(' 4, '{' 8). The segment
    // includes the bracket and ends after the closing one, which switches back to the line's
    // colour.
    const int opened = c == '[' ? 1 : c == '(' ? 4 : c == '{' ? 8 : -1;
    if (opened >= 0) {
      flush();
      segment_colour = opened;
      segment += c;
    } else if (c == ']' || c == ')' || c == '}') {
      segment += c;
      flush();
      segment_colour = colour;
    } else {
      segment += c;
    }
  }
  flush();
}

void draw_inventory_commands() {
  if (!video.initialised) return;
  // The text background is switched to 8 for the column and restored afterwards.
  const int kept_background = get_text_background();
  set_text_background(8);
  for (int i = 0; i < kInventoryCommandCount; ++i) {
    std::string entry = inventory_commands[size_t(i)];
    // The entry for the current command is drawn highlighted, and its key letter is replaced on
    // screen by character 250.
    const bool current = entry[0] == inventory_screen.command_key;
    entry[0] = char(250);
    out_text(510, 130 + 12 * i, entry.c_str(), current ? kTextYellowOutlined : kTextUiBlack);
  }
  set_text_background(kept_background);
  const std::string arrows = std::string("\x1b\x1a") + " Change the inventory command";
  out_text(510, 250, arrows.c_str(), kTextUiBlack);
  draw_button_row(510, 270, "ENTER. or*[Item letter].Do it*");
}

void change_inventory_command(int step) {
  int at = 0;
  for (int i = 0; i < kInventoryCommandCount; ++i)
    if (inventory_commands[size_t(i)][0] == inventory_screen.command_key) at = i;
  // Wraps both ways: one step forward from 7 gives 0, and one step back from 0 gives (0 - 1 + 8) %
  // 8 = 7. A key not found in the table counts as position 0.
  at = (at + step + kInventoryCommandCount) % kInventoryCommandCount;
  inventory_screen.command_key = inventory_commands[size_t(at)][0];
  draw_inventory_commands();
}

void reset_inventory_cursor() {
  inventory_screen.top = 0;
  inventory_screen.cursor = 0;
}

}  // namespace ndv

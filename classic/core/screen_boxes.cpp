// Saved screen boxes, titled boxes, menu lines, the wide frames and the help
// viewer.
#include "classic/core/screen_boxes.h"

#include <array>
#include <cstdint>

#include "classic/core/game_state.h"
#include "classic/core/messages.h"
#include "classic/core/text_screen.h"
#include "platform/pc.h"

namespace classic {
namespace {

// One save slot. rows, fg and bg are indexed by screen row 1..25, so entry 0 is unused. fg and bg
// are also indexed by screen column 1..80, hence 81 entries. rows[row] holds the saved characters
// starting at column `left`.
struct SavedBox {
  uint8_t left = 0, top = 0, width = 0, height = 0;
  std::array<std::string, 26> rows;
  std::array<std::array<uint8_t, 81>, 26> fg{}, bg{};
  bool map_covered = false;  // as it was when the box was saved
};

// map_covered is the live flag. Because there is only one saved_box, each save overwrites the one
// before it.
struct ScreenBoxesState {
  SavedBox saved_box;
  bool map_covered = false;
};
ScreenBoxesState boxes;
const pc::RunStateReset reset_boxes("boxes", boxes);

constexpr int kMapRight = 42, kMapBottom = 25;
// Only the top-left corner is tested. A box at column 40 covers the map area whatever its width; a
// box at column 43 never does.
void cover_if_over_map(int left, int top) {
  if (left <= kMapRight && top <= kMapBottom) boxes.map_covered = true;
}

// A count of zero or less gives an empty string. For example, a width of 10 with a six-character
// title asks for 10 - 6 - 5 = -1 dashes and gets none.
std::string repeat(uint8_t ch, int n) { return n > 0 ? std::string(size_t(n), char(ch)) : std::string(); }

// doubles is the number of double-line characters drawn before the title in the wide frame's top
// line.
struct FrameTitle {
  const char* title;
  int doubles;
};
// For example, "MAP" with 17 gives 1 corner + 17 + " MAP " = 23 characters. Then 41 - 23 = 18 more
// lines and the closing corner fill exactly 42 columns.
constexpr std::array<FrameTitle, 25> kFrameTitles = {{
    {"MAP", 17},
    {"ITEMS", 15},
    {"ARMORS", 14},
    {"WEAPONS", 13},
    {"INVENTORY", 13},
    {"EQUIPMENT", 15},
    {"WEAR/WIELD ITEMS", 10},
    {"GASTRONOMIC DELIGHTS:", 7},
    {"EXTENDED COMMANDS:", 9},
    {"SPECIAL ABILITIES:", 9},
    {"EXAMINE CREATURE:", 10},
    {"AVAILABLE SPELLS:", 8},
    {"PRAYING AT ALTAR", 10},
    {"VAGRANT TRADER", 10},
    {"SELECT ITEM", 13},
    {"SELECT SPELL", 12},
    {"SELECT WEAPON", 12},
    {"SELECT ARMOR", 12},
    {"SELECT ARMOR TO TAKE OFF", 7},
    {"DROP AN ITEM", 13},
    {"TAKE OFF AN ITEM", 11},
    {"Entering to next page", 7},
    {"CHAT MODE", 14},
    {"EXAMINE:", 13},
    {"FIRE/THROW/SHOOT", 11},
}};
// Two more titles share the table's second column.
constexpr std::array<FrameTitle, 3> kMoreFrameTitles = {{
    {"CONFESSION", 13},
    {"MORE INFORMATION:", 10},
    {"", 0},
}};

}  // namespace

// Every row is cleared first, so no row keeps text from an earlier save. Rows below 1 are skipped,
// and rows past 25 or columns past 80 are clipped, so a saved row can be shorter than width. The
// current map flag is saved so it can be restored later.
void save_screen_box(int left, int top, int width, int height) {
  for (std::string& row : boxes.saved_box.rows) row.clear();
  boxes.saved_box.left = uint8_t(left);
  boxes.saved_box.top = uint8_t(top);
  boxes.saved_box.width = uint8_t(width);
  boxes.saved_box.height = uint8_t(height);
  boxes.saved_box.map_covered = boxes.map_covered;
  for (int row = top; row < top + height && row <= 25; ++row) {
    if (row < 1) continue;
    for (int column = left; column < left + width && column <= 80; ++column) {
      boxes.saved_box.rows[size_t(row)] += char(screen_char(column, row));
      // screen_attr is called for this cell before screen_colours is read on the next two lines;
      // its return value is not used.
      screen_attr(column, row);
      boxes.saved_box.fg[size_t(row)][size_t(column)] = screen_colours.fg;
      boxes.saved_box.bg[size_t(row)][size_t(column)] = screen_colours.bg;
    }
  }
}

// Only the characters actually saved are drawn back, so clipped parts stay as they are. The
// attribute is bg << 4 | fg: bg 1 and fg 14 give 0x1E. On a mono screen the background is forced
// to 0.
void restore_screen_box() {
  bool mono = is_mono();
  for (int row = boxes.saved_box.top; row < boxes.saved_box.top + boxes.saved_box.height && row <= 25; ++row) {
    if (row < 1) continue;
    const std::string& text = boxes.saved_box.rows[size_t(row)];
    for (size_t i = 0; i < text.size(); ++i) {
      int column = boxes.saved_box.left + int(i);
      uint8_t bg = mono ? 0 : boxes.saved_box.bg[size_t(row)][size_t(column)];
      put_cell(column, row, uint8_t(text[i]), uint8_t(bg << 4 | boxes.saved_box.fg[size_t(row)][size_t(column)]));
    }
  }
  pc::crt::textbackground(pc::crt::kBlack);
  boxes.map_covered = boxes.saved_box.map_covered;
}

bool map_area_covered() { return boxes.map_covered; }
void cover_map_area() { boxes.map_covered = true; }
void uncover_map_area() { boxes.map_covered = false; }

// The top line is corner, dash, space, title, space, fill and corner, so the fill is width - title
// - 5. For example, width 70 with "Internal Help" (13 characters) gets 52 dashes. Rows top+1 to
// top+height-2 are the sides, and the last row is the bottom edge.
void draw_title_box(int left, int top, int width, int height, const std::string& title) {
  cover_if_over_map(left, top);
  pc::crt::textcolor(pc::crt::kWhite);
  pc::crt::textbackground(pc::crt::kBlue);
  pc::crt::gotoxy(left, top);
  pc::crt::write("\xDA\xC4 " + title + " " + repeat(196, width - int(title.size()) - 5) + "\xBF");
  for (int row = top + 1; row <= top + height - 2; ++row) {
    pc::crt::gotoxy(left, row);
    pc::crt::write("\xB3" + std::string(size_t(width > 2 ? width - 2 : 0), ' ') + "\xB3");
  }
  pc::crt::gotoxy(left, top + height - 1);
  pc::crt::write("\xC0" + repeat(196, width - 2) + "\xD9");
}

// The first character is shown as the key, and the rest from index 1, up to 80 characters, as the
// label. For example, "xExit" is shown as "<x> - Exit".
void write_menu_line(const std::string& text) {
  if (text.empty()) return;
  pc::crt::textbackground(pc::crt::kBlack);
  pc::crt::textcolor(pc::crt::kCyan);
  pc::crt::write("<");
  pc::crt::textcolor(pc::crt::kLightGreen);
  pc::crt::write(text.substr(0, 1));
  pc::crt::textcolor(pc::crt::kCyan);
  pc::crt::write("> ");
  pc::crt::textcolor(pc::crt::kGreen);
  pc::crt::write("- ");
  pc::crt::textcolor(pc::crt::kBrown);
  pc::crt::write(text.substr(1, 80));
}

// Titles must match exactly. The first table is searched, then the second. Any other title is
// centred in 40 columns as (40 - size - 2) / 2: a seven-character title gets 15. Titles of 38
// characters or more get 0.
int double_lines_before(const std::string& title) {
  for (const FrameTitle& t : kFrameTitles)
    if (title == t.title) return t.doubles;
  for (const FrameTitle& t : kMoreFrameTitles)
    if (title == t.title) return t.doubles;
  int centred = (40 - int(title.size()) - 2) / 2;
  return centred > 0 ? centred : 0;
}

// "╚" plus 14 lines plus " Tundravale " makes 27 cells. 41 - 27 = 14 more lines and "╝" make 42
// cells. The level label overwrites from column 3 and takes the two characters at index 5:
// "RNDLV07" gives " Level: 07 ".
void draw_map_bottom_line() {
  std::string bottom = "\xC8" + repeat(205, 14) + " Tundravale ";
  bottom += repeat(205, 41 - int(bottom.size())) + "\xBC";
  for (size_t i = 0; i < bottom.size(); ++i) put_cell(1 + int(i), 25, uint8_t(bottom[i]), kFrameColour);
  if (hero.level_name.find("RNDLV") != std::string::npos && is_random_adventure(hero.adventure_base)) {
    const std::string label = " Level: " + hero.level_name.substr(5, 2) + " ";
    for (size_t i = 0; i < label.size(); ++i) put_cell(3 + int(i), 25, uint8_t(label[i]), kFrameColour);
  }
}

// The top line is written at the cursor with the yellow-on-blue text colours. The sides (rows
// 2..24, columns 1 and 42) and the bottom line are poked with kFrameColour. The inside is blanked
// last.
void draw_wide_frame(const std::string& title) {
  cover_map_area();
  pc::crt::textcolor(pc::crt::kYellow);
  pc::crt::textbackground(pc::crt::kBlue);
  std::string top = "\xC9" + repeat(205, double_lines_before(title)) + " " + title + " ";
  top += repeat(205, 41 - int(top.size())) + "\xBB";
  pc::crt::gotoxy(1, 1);
  pc::crt::write(top);
  for (int row = 2; row <= 24; ++row) {
    put_cell(1, row, 186, kFrameColour);
    put_cell(42, row, 186, kFrameColour);
  }
  draw_map_bottom_line();
  clear_wide_frame_inside();
}

void clear_wide_frame_inside() {
  pc::crt::textbackground(pc::crt::kBlack);
  for (int row = 2; row <= 24; ++row) {
    pc::crt::gotoxy(2, row);
    pc::crt::write(std::string(40, ' '));
  }
}

void open_wide_window(const std::string& title) {
  save_screen_box(1, 1, 42, 24);
  draw_wide_frame(title);
}

// Pages are 21 lines, at rows 3..23. For example, 50 lines show as 0–20, 21–41 and 42–49. Escape
// leaves early. On the last page any key leaves, and an empty list shows one empty page. All 25
// rows are saved because the frame repaints row 25.
void show_frame_pages(const std::string& title, const std::vector<std::string>& lines) {
  constexpr size_t kRowsPerPage = 21;
  save_screen_box(1, 1, 42, 25);
  size_t first = 0;
  do {
    draw_wide_frame(title);
    pc::crt::textcolor(pc::crt::kLightGray);
    for (size_t i = 0; i < kRowsPerPage && first + i < lines.size(); ++i) {
      pc::crt::gotoxy(3, 3 + int(i));
      pc::crt::write(lines[first + i].substr(0, 38));
    }
    first += kRowsPerPage;
    const bool more = first < lines.size();
    pc::crt::gotoxy(3, 24);
    pc::crt::textcolor(pc::crt::kYellow);
    pc::crt::write(more ? "SPACE for more, ESC to exit" : "[Tap a key]");
    const int key = read_key_code();
    if (key == 27 || !more) break;
  } while (true);
  restore_screen_box();
}

bool get_yes_no() {
  for (;;) {
    int key = read_plain_key();
    // A key code of 0 is skipped, like every key other than y or n.
    if (key == 0) continue;
    if (key == 'y' || key == 'Y' || key == 'n' || key == 'N') {
      bool yes = key == 'y' || key == 'Y';
      pc::crt::write(yes ? "Y" : "N");
      return yes;
    }
  }
}

void show_doc_topic(const std::string& topic) {
  pc::DosFile* doc = pc::dos_fopen(game_file("NDV.DOC").c_str(), "r");
  if (!doc) {
    put_message("Copy NDV.DOC to " + cnf.game_path + "!", true);
    return;
  }
  // fgets takes at most 83 characters, so a longer document line comes back as more than one line.
  char buffer[84];
  auto read_line = [&](std::string& line) {
    if (!pc::dos_fgets(buffer, sizeof buffer, doc)) return false;
    line = buffer;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return true;
  };
  std::string line;
  bool more = true;
  // When no line holds the topic, more is false. The viewer still opens, with topic_over already
  // true, and waits for one key over an empty box.
  while ((more = read_line(line)) && line.find(topic) == std::string::npos) {
  }
  // The help opens over whatever window asked for it; that window keeps its own
  // saved box, so that closing it later brings back what lay under it.
  const SavedBox under_the_asking_window = boxes.saved_box;
  save_screen_box(3, 2, 70, 15);
  draw_title_box(3, 2, 70, 15, "Internal Help");
  bool topic_over = !more;
  while (true) {
    pc::crt::textcolor(pc::crt::kWhite);
    pc::crt::textbackground(pc::crt::kBlue);
    for (int row = 4; row <= 15 && !topic_over; ++row) {
      // The topic ends at a line containing "<>" or at the end of the file. Each shown line drops
      // its first 11 characters, and up to 12 lines go on a page.
      if (!read_line(line) || line.find("<>") != std::string::npos) {
        topic_over = true;
        break;
      }
      pc::crt::gotoxy(5, row);
      if (line.size() > 11) pc::crt::write(line.substr(11, 70));
    }
    pc::crt::gotoxy(5, 16);
    pc::crt::write(" SPACE to continue,ESC to exit ");
    const int key = read_key_code();
    if (key == 27 || topic_over) break;
    // Rows 4..15 are blanked from column 5 before the next page is drawn.
    for (int row = 4; row <= 15; ++row) {
      pc::crt::gotoxy(5, row);
      pc::crt::write(std::string(60, ' '));
    }
  }
  pc::crt::textbackground(pc::crt::kBlack);
  restore_screen_box();
  // This must come after restore_screen_box. The help's save is used to clear the help first, and
  // only then does the asking window get back its own save for its later restore.
  boxes.saved_box = under_the_asking_window;
  pc::dos_fclose(doc);
}

}  // namespace classic

/*
 * Runs the game-info browser over GAME.NFO. load_info_topics fills the topic index once;
 * show_info_topic keeps the caller's screen, palette and graphics slot, calls info_browser and
 * puts them back. show_info_page loops: read_info_page finds a topic's marker line and draws its
 * page, with find_line_links and add_link filling info_links from the text; choose_link or a typed
 * topic picks the next page, while push_history and pop_history keep the way back. The hint box
 * writes its topic to GFX.NFO so that show_info_topic("FILE") can open it later.
 */
#include "ndv/interface/info_browser.h"

#include <algorithm>
#include <vector>

#include "ndv/base/text_case.h"
#include "ndv/base/text_lines.h"
#include "ndv/interface/dos_utils.h"
#include "ndv/interface/font_text.h"
#include "ndv/interface/palette.h"
#include "ndv/interface/pcx.h"
#include "ndv/interface/screen_buffers.h"
#include "ndv/interface/sound_system.h"
#include "ndv/interface/vesa.h"
#include "ndv/interface/widgets.h"
#include "platform/pc.h"

namespace ndv {

InfoBrowserState info_browser_state;
InfoLinks info_links;

namespace {

// The hint box along the bottom of the screen.
constexpr int kHintLeft = 5, kHintRight = kScreenWidth - 5, kHintTop = kScreenHeight - 65,
              kHintBottom = kScreenHeight - 5;

constexpr const char* kInfoFile = "GAME.NFO";
constexpr const char* kHintFile = "GFX.NFO";
constexpr int kLineLimit = 80;
constexpr int kReadLimit = 4096;
constexpr int kPageBottom = kScreenHeight - 100;
constexpr int kLastTextY = kPageBottom - 14;  // lines below would run into the help box
constexpr int kPageColour = 3;
constexpr int kTextColour = 15;
// Key codes of choose_link (the second code of an extended key).
constexpr int kLinkUp = 72, kLinkDown = 80, kLinkLeft = 75, kLinkRight = 77;

// One line of GAME.NFO, cut to the line limit.
bool read_info_line(pc::DosFile* file, std::string* line) {
  if (!read_text_line(file, kReadLimit, line)) return false;
  if (line->size() > size_t(kLineLimit)) line->resize(kLineLimit);
  return true;
}

bool link_edge(char c) { return c == ' ' || c == ',' || c == '.' || c == '\''; }

void draw_info_line(const std::string& line, const std::string& page_topic) {
  // The leading blank lets a topic at the start of a page line pass the whole-word test, which
  // refuses a match at offset 0. Offsets count that blank and the line is printed from x 20, so a
  // link at offset 1 is redrawn at x 20 + kGlyphWidth, over its own letters.
  std::string shown = " " + line;
  // Lines past kLastTextY are not drawn, yet their links are still added and page_y still grows,
  // so a long page offers every link it holds.
  if (info_browser_state.page_y <= kLastTextY) out_text(20, info_browser_state.page_y, shown.c_str(), kTextColour);
  for (const LineLink& link : find_line_links(shown, page_topic)) {
    if (info_browser_state.page_y <= kLastTextY) {
      std::string label = link.topic;
      std::replace(label.begin(), label.end(), '.', ' ');
      move_to(20 + kGlyphWidth * int(link.at), info_browser_state.page_y);
      text_state.one_shot_fill = kPageColour;
      out_text(-1, info_browser_state.page_y, label.c_str(), kTextYellowOutlined);
    }
    add_link(link.topic);
  }
  info_browser_state.page_y += 12;
}

// Called only after the topic's marker is found, so a failed lookup leaves the previous page and
// its links on screen; the link list goes back to its two fixed entries.
void draw_page_frame(const std::string& topic) {
  draw_box(10, 30, 630, kPageBottom, kPageColour);
  draw_sunken_field(15, 34, 610, 12);
  out_text(20, 31, topic.c_str(), kTextYellowOutlined);
  info_links = InfoLinks{};
  info_browser_state.page_y = 50;
  move_to(30, 50);
}

// No label passes 18 characters: a 25-character topic shows as its first 15 and "...".
std::string link_label(int i) {
  if (i == 0) return "* MAIN TOPICS *";
  if (i == 1) return "<< Previous topic";
  std::string t = info_links.topics[size_t(i)];
  return t.size() > 18 ? t.substr(0, 15) + "..." : t;
}

void draw_link(int i, int colour) {
  // Links stand 11.75 pixels apart, truncated: link 2 at y 73, link 3 at y 85.
  int y = int(i * 11.75 + 50);
  fill_rect(645, snap_to_line(y) - 1, 785, snap_to_line(y) + 10, nearest_colour({42, 29, 19}));
  out_text(645, y, link_label(i).c_str(), colour);
}

// The key's own byte: Up and "H" are the same key here.
int read_link_key() { return pc::key_byte(pc::dos_read_key()); }

void draw_help_box() {
  draw_box(10, 510, 630, 590, kBoxBlue);
  set_text_background(0);
  out_text(15, 515, "There is more information available about ", kTextLightGreyOutlined);
  out_text(-1, 515, "highlighted ", kTextYellowOutlined);
  out_text(-1, 515, "topics. Follow these", kTextLightGreyOutlined);
  out_text(15, 525, "links to see more information about interesting keywords:", kTextLightGreyOutlined);
  draw_button_row(15, 535, "<\x18>.Move up        *<\x19>.Move down   *<\x1a>./*<ENTER>.Move on to current topic*");
  draw_button_row(15, 545, "<\x1b>.Previous topic *<ESC>.Exit       *<SPACE>.Type in a free topic*");
  out_text(15, 560, "(Use free topic to quickly move on to already known topic or to check out", kTextLightGreyOutlined);
  out_text(15, 570, " if there is more information about some topic that comes up.)", kTextLightGreyOutlined);
}

std::string type_free_topic() {
  draw_box(10, 510, 630, 590, kBoxRed);
  draw_button_row(15, 510, "<F1>.Type '\x8e' letter  *<F2>.Type '\x99' letter  *");
  out_text(15, 540, "Type in known topic (use full words): ", kTextLightGreyOutlined);
  std::string typed = input_line(kTextYellow, 30);
  if (typed == "\x1b") return "quit";
  return typed;
}

}  // namespace

// The index is emptied first, so a missing file leaves no topics. A line starting with '.' and at
// least 3 long loses its first and last character: ".SWORD." gives "SWORD". Names are kept as
// written, not upper-cased.
void load_info_topics() {
  info_browser_state.game_info_index.fill("");
  pc::DosFile* file = pc::dos_fopen(kInfoFile, "rt");
  if (!file) return;
  std::string line;
  size_t n = 0;
  while (n < info_browser_state.game_info_index.size() && read_info_line(file, &line)) {
    if (line.size() < 3 || line[0] != '.') continue;
    std::string name = line.substr(1, line.size() - 2);
    if (name.size() > size_t(kInfoTopicLength)) name.resize(kInfoTopicLength);
    info_browser_state.game_info_index[n++] = name;
  }
  pc::dos_fclose(file);
}

// The query is upper-cased and the entries compared as stored; the first empty entry ends the
// search, so an empty topic never matches.
int topic_in_index(std::string_view topic) {
  std::string wanted = text_upper(topic);
  for (const std::string& entry : info_browser_state.game_info_index) {
    if (entry.empty()) break;
    if (entry == wanted) return 1;
  }
  return 0;
}

void show_info_hint(std::string_view topic, std::string_view text, int narrow) {
  // Written even before the screen is ready, so show_info_topic("FILE") still finds the topic.
  if (pc::DosFile* file = pc::dos_fopen(kHintFile, "wt")) {
    write_text_line(file, std::string(topic));
    pc::dos_fclose(file);
  }
  if (!video.initialised) return;
  const int x2 = narrow == 1 ? 475 : kHintRight;
  set_text_background(0);
  // An unknown topic gets a plain box in colour 8, with no text or F1 button.
  if (!topic_in_index(topic)) {
    draw_box(kHintLeft, kHintTop, x2, kHintBottom, 8);
    return;
  }
  draw_box(kHintLeft, kHintTop, x2, kHintBottom, kBoxBlue);
  out_text(10, kScreenHeight - 60, std::string(topic).c_str(), kTextUiOutlined);
  out_text(10, kScreenHeight - 50, std::string(text).c_str(), kTextYellowOutlined);
  if (!topic.empty()) {
    text_state.button_label_colour = kTextLightGreyOutlined;
    draw_key_button(10, kScreenHeight - 35, "<F1>.Launch the game-info for more information");
    text_state.button_label_colour = kTextUiBlack;
  }
}

void clear_info_hint() {
  if (video.initialised) draw_box(kHintLeft, kHintTop, kHintRight, kHintBottom, kBoxBlue);
}

void show_info_topic(std::string_view topic) {
  // The screen a caller keeps for its own way back (a wound list over the
  // game screen, say) outlives the browser, which keeps the screen under it
  // in the same buffer.
  const std::vector<uint8_t> callers_screen(screen_buffers.second_buffer, screen_buffers.second_buffer + kBufferBytes);
  const Palette callers_palette = palette_state.kept_palette;
  save_screen_and_palette();
  save_gfx_slot(0);
  fade_out();
  clear_screen();
  std::string wanted(topic);
  // "FILE" becomes the first line of GFX.NFO; with no such file the topic stays empty and the
  // browser opens START.
  if (wanted == "FILE") {
    wanted.clear();
    if (pc::DosFile* file = pc::dos_fopen(kHintFile, "rt")) {
      read_info_line(file, &wanted);
      pc::dos_fclose(file);
    }
  }
  // Quotes become '*' here, and info_browser turns every '*' back into '"'.
  std::replace(wanted.begin(), wanted.end(), '"', '*');
  play_sound("MUNNI", kPlayLooped);
  info_browser(wanted);
  // Slot 0 and the screen saved before the browser come back first; only then is the caller's copy
  // written over second_buffer, which the browser used for its own saved screen.
  load_gfx_slot(0);
  restore_screen_copy(2);
  std::copy(callers_screen.begin(), callers_screen.end(), screen_buffers.second_buffer);
  palette_state.kept_palette = callers_palette;
  fade_out_sounds(1);
}

void info_browser(std::string_view topic) {
  info_browser_state.info_history.fill("");
  load_game_palette();
  blank_palette();
  fade_in();
  draw_window(0, 0, kScreenWidth, kScreenHeight, "The Tundravale Hypertext game-info browser");
  draw_box(10, 30, 630, kPageBottom, kPageColour);
  set_colour(kTextColour);
  info_links = InfoLinks{};
  std::string wanted = text_upper(topic);
  std::replace(wanted.begin(), wanted.end(), '*', '"');
  if (wanted.empty()) {
    show_info_page("START");
  } else if (!show_info_page(wanted)) {
    out_text(20, 40, "No information about ", kTextRed);
    out_text(-1, 40, wanted.c_str(), kTextRed);
    out_text(-1, 40, " available!", kTextRed);
    out_text(20, 60, "Press any key to continue ... ", kTextColour);
    pc::dos_read_key();
    return;
  }
  fade_out();
}

int read_info_page(std::string_view topic) {
  std::string wanted = text_upper(topic);
  // Topics under 3 characters are refused, so an empty result of pop_history never reaches the
  // file.
  if (wanted.size() < 3) return 0;
  pc::DosFile* file = pc::dos_fopen(kInfoFile, "rt");
  if (!file) return 0;
  std::string line, marker = "." + wanted + ".";
  bool found = false;
  while (!found && read_info_line(file, &line)) found = line.find(marker) != std::string::npos;
  if (!found) {
    pc::dos_fclose(file);
    return 0;
  }
  push_history(wanted);
  draw_page_frame(wanted);
  while (read_info_line(file, &line)) {
    // A page ending at "***" returns here without setting last_page_topic; only a page read to the
    // end of the file sets it.
    if (line.find("***") != std::string::npos) {
      pc::dos_fclose(file);
      return 1;
    }
    if (!line.empty() && line[0] == '.') continue;
    // A '%' line names a picture on the next line, shown scaled at (358, 295) only when the '%'
    // line holds "POP"; the cursor is put back so the text goes on where it was. A '%' line at the
    // end of the file ends the page.
    if (!line.empty() && line[0] == '%') {
      std::string picture;
      if (!read_info_line(file, &picture)) break;
      if (line.find("POP") != std::string::npos && is_plain_file_name(picture, 12)) {
        int x = cursor_x(), y = cursor_y();
        pcx_flags.scale = 1;
        load_pcx(picture.c_str(), 358, 295);
        pcx_flags.scale = 0;
        move_to(x, y);
      }
      continue;
    }
    draw_info_line(line, wanted);
  }
  pc::dos_fclose(file);
  info_browser_state.last_page_topic = wanted;
  return 1;
}

std::vector<LineLink> find_line_links(std::string_view shown_line, std::string_view page_topic) {
  std::vector<LineLink> links;
  // Only the first occurrence of each topic is tested: in " AN ORC, THEN", "ORC" at 4 has a blank
  // before and a comma after, so it links; in " ORCS, ORC" the first hit is followed by 'S' and
  // gives no link.
  std::string copy = text_upper(shown_line);
  for (const std::string& topic : info_browser_state.game_info_index) {
    if (topic.empty()) break;
    if (topic == page_topic) continue;
    size_t at = copy.find(topic);
    if (at == std::string::npos || at == 0) continue;
    size_t end = at + topic.size();
    if (!link_edge(copy[at - 1])) continue;
    if (end < copy.size() && !link_edge(copy[end])) continue;
    links.push_back({topic, at});
  }
  return links;
}

void add_link(std::string_view topic) {
  // Once 44 entries are held, further links are dropped, though draw_info_line still highlights
  // them. Duplicates are looked for from entry 2 on.
  if (info_links.count >= kInfoLinks) return;
  for (int i = 2; i < info_links.count; ++i)
    if (info_links.topics[size_t(i)] == topic) return;
  info_links.topics[size_t(info_links.count++)] = std::string(topic);
}

std::string choose_link() {
  draw_label_box(640, 20, 790, 590, "Links to follow:");
  // Every call rewrites the two oldest history slots as an empty entry and START; pop_history
  // moves entries toward the top, so a long run of steps back brings them up.
  info_browser_state.info_history[0] = "";
  info_browser_state.info_history[1] = "START";
  for (int i = 0; i < info_links.count; ++i) draw_link(i, kTextUi);
  int selected = info_links.count > 2 ? 2 : 1;
  for (;;) {
    draw_link(selected, kTextWhiteOutlined);
    int key = read_link_key();
    draw_link(selected, kTextUi);
    switch (key) {
      case kLinkUp:
        if (selected > 0) --selected;
        break;
      case kLinkDown:
        if (selected < info_links.count - 1) ++selected;
        break;
      case kLinkLeft: return "";
      case kKeyEscape: return "QUIT";
      case ' ': return " ";
      case kKeyEnter:
      case kLinkRight:
        if (selected == 0) return "START";
        if (selected == 1) return "";
        return info_links.topics[size_t(selected)];
      default: break;
    }
  }
}

int show_info_page(std::string_view topic) {
  if (!read_info_page(topic)) return 0;
  for (;;) {
    draw_help_box();
    std::string choice = choose_link();
    if (!choice.empty() && choice[0] == ' ') choice = type_free_topic();
    choice = text_upper(choice);
    if (choice.find("QUIT") != std::string::npos) return 1;
    if (choice.empty()) {
      // The page under the current one is read; when that fails (an empty entry, say), the page
      // this call opened is shown again.
      std::string top = pop_history();
      if (!read_info_page(top)) read_info_page(topic);
    } else if (!read_info_page(choice)) {
      read_info_page(info_browser_state.last_page_topic);
    }
  }
}

void push_history(std::string_view topic) {
  // Rereading the top topic adds nothing, so a page redrawn after a failed lookup does not fill
  // the history; when full, the oldest entry drops off the front.
  if (info_browser_state.info_history.back() == topic) return;
  std::rotate(info_browser_state.info_history.begin(), info_browser_state.info_history.begin() + 1, info_browser_state.info_history.end());
  info_browser_state.info_history.back() = std::string(topic);
}

std::string pop_history() {
  // The top moves to the front and is blanked, so with A then B on top the result is A; reading A
  // then pushes nothing, as A is already the top.
  std::rotate(info_browser_state.info_history.rbegin(), info_browser_state.info_history.rbegin() + 1, info_browser_state.info_history.rend());
  info_browser_state.info_history.front() = "";
  return info_browser_state.info_history.back();
}

}  // namespace ndv

// The screen a player reads, checked against the game's own state at every key
// the program reads: a whole run of classic from the front menu in the test's
// own process (forked), its keys typed by the headless typist, and before each
// key the text screen and the game's state read, never changed.
//
// Once a turn's keys are done (the turn loop waits for a command):
//   - the hero stands on the page, his glyph on his cell and nowhere else in
//     the map window;
//   - no message's words stand inside the map frame;
//   - the message lines show nothing older than the turn before;
//   - the frame's title is the place's;
//   - the panel's CARRY, gold and hit points are the hero's.
// Where a message waits for Space over the map, the hero stands on the page
// and on his cell (but while he picks up in a direction, and while the box of
// the things under him is read).
//
// After a quit that saved, the next run of the save finds at its first key in
// play the hero's record, the level's pages, the remembered view and what lies
// and stands on the level as the quit left them (but the fresh light every
// level gives him).
//
// It also counts the keys read in each place (its reach): a level by its
// name, the open air by its page.
#pragma once
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "classic/core/game_state.h"
#include "classic/core/hero_panel.h"
#include "classic/core/hero_record.h"
#include "classic/core/item_record_layouts.h"
#include "classic/core/level_pages.h"
#include "classic/core/map_glyphs.h"
#include "classic/core/map_stuff.h"
#include "classic/core/map_stuff_record.h"
#include "classic/core/map_window.h"
#include "classic/core/messages.h"
#include "classic/core/screen_boxes.h"
#include "classic/program/program_entry.h"
#include "classic/tests/program_runs.h"
#include "platform/machine_internal.h"
#include "platform/cp437.h"
#include "platform/memory.h"
#include "platform/pc.h"

namespace classic::testing {

// Random keys a player might type in play, as a key script: mostly steps, then
// the commands, the answers to their questions and the keys of their menus.
// Left out: quitting, the command shell, the redraw of the whole screen (it
// would hide what is checked) and the developer's keys.
// With `spaces_between`, a Space goes before about every third key, so that
// fewer keys are lost to the messages that wait for it.
inline std::string random_play_keys(uint32_t seed, int count, bool spaces_between = false) {
  static const std::vector<std::string> kSteps = {"{Up}", "{Down}", "{Left}", "{Right}",
                                                  "{Home}", "{End}", "{PgUp}", "{PgDn}"};
  static const std::vector<std::string> kOthers = {
      " ", " ", " ", " ", " ", " ", " ", " ", "{Enter}", "{Esc}", "{Esc}", "y", "n", "Y", "N", "0", "1", "2", "3", "4", "5", "6",
      "7", "8", "9", "E", "x", "a", "w", "e", "q", "T", "l", "d", "C", "s", "X", "W", "S", "z",
      "Z", "m", "r", "p", "R", "M", ",", ";", "/", "o", "c", ".", ".", "t", "D", "g", "i", "?",
      "{F1}", "{F2}", "{F3}", "{F4}", "{F5}", "\x01", "\x02", "\x03", "\x04", "\x06", "\x07", "\x08", "b", "j"};
  std::mt19937 dice(seed);
  std::string keys;
  for (int i = 0; i < count; ++i) {
    if (spaces_between && dice() % 3 == 0) keys += " ";
    if (dice() % 100 < 55) keys += kSteps[dice() % kSteps.size()];
    else keys += kOthers[dice() % kOthers.size()];
  }
  return keys;
}

// The text screen as the player sees it: a character and its colour at a
// 1-based column and row, a row's characters (code page 437), and the whole
// screen in UTF-8, a line a row after a first line feed.
inline uint8_t shown_char(int column, int row) {
  return pc::peek8(pc::addr::kColourText + uint32_t(((row - 1) * 80 + column - 1) * 2));
}
inline uint8_t shown_attr(int column, int row) {
  return pc::peek8(pc::addr::kColourText + uint32_t(((row - 1) * 80 + column - 1) * 2 + 1));
}
inline std::string shown_row(int row, int from = 1, int to = 80) {
  std::string text;
  for (int column = from; column <= to; ++column) text += char(shown_char(column, row));
  return text;
}
inline std::string shown_screen() {
  std::string all = "\n";
  for (int row = 1; row <= 25; ++row) {
    for (char c : shown_row(row)) all += pc::cp437_to_utf8(uint8_t(c));
    all += "\n";
  }
  return all;
}

// The file of the hero's adventure with that extension, in the drive's folder.
inline std::filesystem::path adventure_file(const std::filesystem::path& drive, const std::string& extension) {
  std::string base = hero.adventure_base;
  if (base.rfind("C:\\", 0) == 0) base = base.substr(3);
  return drive / (base + extension);
}

// The keys from the front menu into play: F4 plays the hero, and the random
// adventure's welcome takes a key a page.
inline const std::string kIntoTheGame = "{F4}{wait 50}" + std::string(8, ' ') + "{wait 50}";
// The keys that quit with a save from play, whatever waits: a key taken by a
// tune or a level's start is no command, so the quit is asked again until it
// is answered.
inline const std::string kQuitWithSave = keys_times("{Esc}{Esc}   Qy", 3);

class ScreenCheck {
 public:
  explicit ScreenCheck(std::filesystem::path drive) : drive_(std::move(drive)) {}

  // At each key the program reads. An empty text while all is well; the fault
  // otherwise, with the screen.
  std::string at_key_read() {
    ++keys_read_;
    if (game.session_state != kPlaying || hero.hit_points == 0) return {};
    if (!game.session_started) return {};
    ++reach_[place()];
    // The first key a load reads, a command or the answer to what waits on
    // the hero's cell (a way down, a shop, a gate), comes before any change;
    // but a story, message line or information marker under him shows itself
    // with a turn of its own before it, as on every arrival there.
    if (!expected_after_load_.empty()) {
      std::string fault;
      if (game.turn_count == 0) {
        ++loads_checked_;
        fault = loaded_as_saved(state_now());
      }
      expected_after_load_.clear();
      if (!fault.empty()) return fault + shown_screen();
    }
    if (game.awaiting_command) return at_command();
    // The quit's question waits: what the answer saves stands as it is.
    if (shown_row(kMessageRow, 44, 78).find("Really Quit [y/n]?") != std::string::npos) state_at_quit_ = state_now();
    if (more_waits() && !map_area_covered() && !things_here_shown() && caption_shown() && !picking_in_a_direction()) {
      ++waits_checked_;
      std::string fault = hero_off_the_page();
      if (fault.empty()) fault = hero_on_his_cell();
      if (!fault.empty()) return "while a message waits: " + fault + shown_screen();
    }
    return {};
  }

  long commands_checked() const { return commands_checked_; }
  long waits_checked() const { return waits_checked_; }
  long keys_read() const { return keys_read_; }
  long loads_checked() const { return loads_checked_; }
  // What a quit saved, as it stood while the quit's question waited (empty
  // when that key came without a look). A load of that save is expected to
  // bring it back before its first key in play.
  std::string state_at_quit() const { return state_at_quit_; }
  void expect_after_load(std::string state) { expected_after_load_ = std::move(state); }

  // The keys read in play, by place.
  const std::map<std::string, long>& reach() const { return reach_; }
  // Where the hero plays: the level's name, or the open air's page.
  static std::string place() {
    if (!hero.level_name.empty()) return hero.level_name;
    return "open air " + std::to_string(hero.page_col) + "," + std::to_string(hero.page_row);
  }

 private:
  // Picking up in a direction (";") stands the hero's record on the cell he
  // reaches into while its messages are read; he is drawn where he stays.
  static bool picking_in_a_direction() { return !game.key_is_extended && game.pending_key == ';'; }
  // The box of the things under him stands over the map (and may hide him)
  // while it is read.
  static bool things_here_shown() {
    for (int row = 2; row <= 24; ++row)
      if (shown_row(row, 2, 41).find("Things that are here:") != std::string::npos) return true;
    return false;
  }
  static bool more_waits() { return shown_row(18).find("-- More (Press Space) --") != std::string::npos; }
  static bool caption_shown() {
    const std::string caption = map_caption();
    return shown_row(1, kCaptionColumn, kCaptionColumn + int(caption.size()) - 1) == caption;
  }
  std::string where() const {
    return " (keys read " + std::to_string(keys_read_) + ", turn " + std::to_string(game.turn_count) + ", hero at " +
           std::to_string(hero.x) + "," + std::to_string(hero.y) + " of page " + std::to_string(hero.page_col) + "," +
           std::to_string(hero.page_row) + " on level '" + hero.level_name + "')" + creatures_near();
  }
  // The creatures within two cells of the hero, for the fault's text.
  static std::string creatures_near() {
    std::string out;
    for (int i = 1; i <= kMapStuffSlots; ++i) {
      const MapStuff& m = map_stuff.slots[size_t(i)];
      if (m.kind == stuff::kEmpty) break;
      if ((m.kind == stuff::kCreature || m.kind == stuff::kLedCreature) && std::abs(m.x - hero.x) <= 2 &&
          std::abs(m.y - hero.y) <= 2 && m.page_col == hero.page_col && m.page_row == hero.page_row)
        out += "\n  creature " + std::to_string(m.value) + " ('" +
               pc::cp437_to_utf8(map_stuff.creature_symbols[size_t(m.value) % map_stuff.creature_symbols.size()]) +
               "') at " + std::to_string(m.x) + "," + std::to_string(m.y);
    }
    return out;
  }

  uint8_t hero_glyph() const { return hero.riding ? mapchar::kRidingHero : game.hero_glyph; }
  // In a dungeon a hero on a cell he has not seen is not drawn.
  bool hero_drawn_here() const {
    const int column = screen_column_of(hero.x);
    if (game.outdoors || column < 2 || column > 41 || hero.y < 1 || hero.y > 23) return true;
    return level_view.remembered[size_t(hero.y)][size_t(column - 2)] != ' ';
  }
  std::string hero_on_his_cell() const {
    if (!hero_drawn_here()) return {};
    const int column = screen_column_of(hero.x), row = hero.y + 1;
    if (shown_char(column, row) != hero_glyph() || (shown_attr(column, row) & 0x0F) != pc::crt::kYellow)
      return "the hero is not drawn on his cell" + where();
    return {};
  }

  std::string hero_off_the_page() const {
    if (hero.x < 1 || hero.x > kPageColumns || hero.y < 1 || hero.y > kPageRows)
      return "the hero stands off the page" + where();
    return {};
  }

  // The state a save keeps, as the game holds it: the hero's record, the
  // pages of the level's region, the remembered view of the page and what
  // lies and stands on the level. Each part has its fixed length.
  static constexpr size_t kPagesBytes = 16 * kPageBytes, kRememberedBytes = size_t(kPageRows) * kPageColumns,
                          kStuffBytes = size_t(kMapStuffSlots) * kMapStuffBytes;
  static std::string state_now() {
    std::string state(kHeroRecordBytes, '\0');
    encode_hero(hero, reinterpret_cast<uint8_t*>(state.data()));
    // The page slots the level has; the others hold what an earlier level left.
    const LevelRecord& level = level_view.level;
    for (int slot = 0; slot < 16; ++slot) {
      const auto& page = level.pages[size_t(slot)];
      const bool its_own = slot % 4 < std::max<int>(1, level.page_rows()) && slot / 4 < std::max<int>(1, level.page_cols());
      if (its_own) state.append(page.begin(), page.end());
      else state.append(kPageBytes, '\0');
    }
    for (int y = 1; y <= kPageRows; ++y) {
      std::string row = level_view.remembered[size_t(y)];
      row.resize(kPageColumns, ' ');
      state += row;
    }
    std::string stuff(kStuffBytes, '\0');
    for (int i = 1; i <= kMapStuffSlots; ++i)
      encode_map_stuff(map_stuff.slots[size_t(i)], reinterpret_cast<uint8_t*>(stuff.data()) + (i - 1) * kMapStuffBytes);
    return state + stuff;
  }
  // What differs between the state a quit saved and the state a load brought
  // back, but the fresh light the level gives the hero.
  std::string loaded_as_saved(const std::string& now) const {
    const std::string& saved_state = expected_after_load_;
    if (saved_state.size() != now.size()) return "the saved state has another length";
    HeroRecord saved = read_record<HeroRecord>(reinterpret_cast<const uint8_t*>(saved_state.data()));
    saved.light = hero.light;
    std::string expected(kHeroRecordBytes, '\0');
    encode_hero(saved, reinterpret_cast<uint8_t*>(expected.data()));
    std::string fault;
    for (size_t i = 0; i < kHeroRecordBytes; ++i)
      if (now[i] != expected[i])
        fault += " the hero's byte " + std::to_string(i) + ": " + std::to_string(uint8_t(expected[i])) + " -> " +
                 std::to_string(uint8_t(now[i])) + ";";
    size_t at = kHeroRecordBytes;
    for (size_t i = 0; i < kPagesBytes; ++i)
      if (now[at + i] != saved_state[at + i])
        fault += " page slot " + std::to_string(i / kPageBytes) + " byte " + std::to_string(i % kPageBytes) + ": " +
                 std::to_string(uint8_t(saved_state[at + i])) + " -> " + std::to_string(uint8_t(now[at + i])) + ";";
    at += kPagesBytes;
    for (size_t i = 0; i < kRememberedBytes; ++i)
      if (now[at + i] != saved_state[at + i])
        fault += " the remembered cell " + std::to_string(i % kPageColumns + 1) + "," +
                 std::to_string(i / kPageColumns + 1) + ": " + std::to_string(uint8_t(saved_state[at + i])) + " -> " +
                 std::to_string(uint8_t(now[at + i])) + ";";
    at += kRememberedBytes;
    for (int i = 1; i <= kMapStuffSlots; ++i, at += kMapStuffBytes)
      if (now.compare(at, kMapStuffBytes, saved_state, at, kMapStuffBytes) != 0) {
        const MapStuff before = decode_map_stuff(reinterpret_cast<const uint8_t*>(saved_state.data()) + at);
        const MapStuff after = decode_map_stuff(reinterpret_cast<const uint8_t*>(now.data()) + at);
        auto told = [](const MapStuff& m) {
          return "kind " + std::to_string(m.kind) + " value " + std::to_string(m.value) + " at " +
                 std::to_string(m.x) + "," + std::to_string(m.y) + " of page " + std::to_string(m.page_col) + "," +
                 std::to_string(m.page_row);
        };
        fault += " the level's slot " + std::to_string(i) + ": " + told(before) + " -> " + told(after) + ";";
      }
    if (fault.size() > 2000) fault = fault.substr(0, 2000) + " ...";
    return fault.empty() ? fault : "the load did not bring back what the quit saved:" + fault + where();
  }

  std::string at_command() {
    ++commands_checked_;
    std::string lines;
    for (int row : {kMessageRow, kMessageRow + 1}) lines += shown_row(row, 44, 78);
    recent_.push_back("turn " + std::to_string(game.turn_count) + " after key " +
                      std::to_string(game.pending_key) + (game.key_is_extended ? "x" : "") + ": '" +
                      pc::cp437_string_to_utf8(lines) + "'");
    if (recent_.size() > 12) recent_.erase(recent_.begin());
    std::string fault = hero_off_the_page();
    if (fault.empty()) fault = hero_on_his_cell();
    if (fault.empty()) fault = hero_elsewhere();
    if (fault.empty()) fault = words_over_the_map();
    if (fault.empty() && !caption_shown())
      fault = "the frame's title is '" + shown_row(1, kCaptionColumn, kCaptionColumn + 11) + "', not the place's '" +
              map_caption() + "'" + where();
    if (fault.empty()) fault = panel_faults();
    if (fault.empty()) fault = old_message();
    if (fault.empty()) return fault;
    fault += shown_screen() + "the last commands:\n";
    for (const std::string& line : recent_) fault += "  " + line + "\n";
    return fault;
  }

  std::string hero_elsewhere() const {
    const int hero_column = screen_column_of(hero.x), hero_row = hero.y + 1;
    for (int row = 2; row <= 24; ++row)
      for (int column = 2; column <= 41; ++column) {
        if (column == hero_column && row == hero_row) continue;
        if (shown_char(column, row) == hero_glyph() && (shown_attr(column, row) & 0x0F) == pc::crt::kYellow &&
            !creature_drawn_at(column, row))
          return "a second hero stands at screen column " + std::to_string(column) + ", row " + std::to_string(row) +
                 where();
      }
    return {};
  }
  // A creature of the page stands on that screen cell (its glyph may be the hero's).
  static bool creature_drawn_at(int column, int row) {
    for (int i = 1; i <= kMapStuffSlots; ++i) {
      const MapStuff& m = map_stuff.slots[size_t(i)];
      if (m.kind == stuff::kEmpty) break;
      if ((m.kind == stuff::kCreature || m.kind == stuff::kLedCreature) && m.page_col == hero.page_col &&
          m.page_row == hero.page_row && screen_column_of(m.x) == column && m.y + 1 == row)
        return true;
    }
    return false;
  }
  // Three small letters in a row are words: no map character is one, and a
  // creature's letter stands where a creature of the page stands.
  static std::string words_over_the_map() {
    for (int row = 2; row <= 24; ++row) {
      int run = 0;
      for (int column = 2; column <= 41; ++column) {
        run = std::islower(shown_char(column, row)) && !creature_drawn_at(column, row) ? run + 1 : 0;
        if (run == 3) return "words stand in the map window at row " + std::to_string(row);
      }
    }
    return {};
  }

  // The number after `label` on a panel row, or nullopt.
  static std::optional<long> number_after(int row, const std::string& label, int from = 43) {
    const std::string text = shown_row(row, from, 80);
    const size_t at = text.find(label);
    if (at == std::string::npos) return std::nullopt;
    size_t i = at + label.size();
    while (i < text.size() && text[i] == ' ') ++i;
    if (i >= text.size() || !std::isdigit(uint8_t(text[i]))) return std::nullopt;
    return std::stol(text.substr(i));
  }
  std::string panel_faults() {
    const auto hp = number_after(6, "Hit Points (Current/Max) : ");
    const auto max_hp = number_after(6, " / ");
    if (hp != hero.hit_points || max_hp != hero.max_hit_points)
      return "the panel's hit points are not the hero's " + std::to_string(hero.hit_points) + " / " +
             std::to_string(hero.max_hit_points) + where();
    if (number_after(21, "Gold   : ") != hero.gold)
      return "the panel's gold is not the hero's " + std::to_string(hero.gold) + where();
    const long weight = carried_weight();
    const long capacity = hero.attributes[kPhy] + 3 * hero.attributes[kStr];
    if (number_after(14, "CARRY: ") != weight || number_after(14, "/", 70) != capacity)
      return "the panel's CARRY is not " + std::to_string(weight) + "/" + std::to_string(capacity) + where();
    return {};
  }

  // What the hero carries weighs, from the adventure's item files as the game
  // reads them: weapons and armour by their weight, every named item one.
  long carried_weight() {
    load_item_files();
    auto weapon = [&](int n) { return n > 0 && size_t(n) < weapon_weights_.size() ? long(weapon_weights_[size_t(n)]) : 0L; };
    long total = 0;
    for (int i = 1; i <= 40; ++i) total += weapon(hero.weapons[size_t(i)]);
    total += weapon(hero.first_weapon) + weapon(hero.second_weapon);
    for (int i = 1; i <= 30; ++i) {
      const int n = hero.armours[size_t(i)];
      if (n > 0 && size_t(n) < armour_weights_.size()) total += armour_weights_[size_t(n)];
    }
    for (int i = 1; i <= 40; ++i) {
      const int n = hero.items[size_t(i)];
      if (n > 0 && size_t(n) < item_named_.size() && item_named_[size_t(n)]) ++total;
    }
    return total;
  }
  void load_item_files() {
    if (items_of_ == hero.adventure_base) return;
    items_of_ = hero.adventure_base;
    // Record n stands at n times the record's size.
    auto records = [&](const char* extension, size_t size) {
      const std::string bytes = read_file(adventure_file(drive_, extension));
      std::vector<std::string> out;
      for (size_t at = 0; at + size <= bytes.size(); at += size) out.push_back(bytes.substr(at, size));
      return out;
    };
    auto bytes_of = [](const std::string& record) { return reinterpret_cast<const uint8_t*>(record.data()); };
    weapon_weights_.clear();
    for (const std::string& r : records(".WPD", kWpdRecordBytes)) weapon_weights_.push_back(decode_wpd(bytes_of(r)).weight);
    armour_weights_.clear();
    for (const std::string& r : records(".ARD", kArdRecordBytes)) armour_weights_.push_back(decode_ard(bytes_of(r)).weight);
    item_named_.clear();
    for (const std::string& r : records(".THD", kThdRecordBytes)) {
      const std::string name = decode_thd(bytes_of(r)).name;
      item_named_.push_back(!name.empty() && name != "None");
    }
  }

  // A message is up for the turn it came in and the turn after: seen at a
  // command of one turn, it is gone by the command two turns on. A message
  // written again is new, also in the same words over a history of them (the
  // lines then note the turn and the command they went up at anew), and so is
  // one walked back to.
  std::string old_message() {
    std::string lines;
    for (int row : {kMessageRow, kMessageRow + 1}) lines += shown_row(row, 44, 78);
    const bool blank = lines.find_first_not_of(' ') == std::string::npos;
    const std::pair<int32_t, uint32_t> written{messages.lines_turn, messages.lines_commands};
    // A line walked back to with Enter is shown anew.
    if (blank || messages.recalling || lines != message_seen_ || written != written_seen_) {
      message_seen_ = lines;
      written_seen_ = written;
      message_seen_turn_ = game.turn_count;
      return {};
    }
    if (game.turn_count >= message_seen_turn_ + 2)
      return "a message has stayed since turn " + std::to_string(message_seen_turn_) + where();
    return {};
  }

  std::filesystem::path drive_;
  std::string state_at_quit_, expected_after_load_;
  long keys_read_ = 0, commands_checked_ = 0, waits_checked_ = 0, loads_checked_ = 0;
  std::string message_seen_;
  std::pair<int32_t, uint32_t> written_seen_{};
  std::map<std::string, long> reach_;
  int32_t message_seen_turn_ = 0;
  std::vector<std::string> recent_;
  std::string items_of_;
  std::vector<int> weapon_weights_, armour_weights_;
  std::vector<bool> item_named_;
};

// The game from the front menu on the save named `hero` in `drive`, with the
// key script keys.txt there, in this (forked) process: `look` runs before every
// key the program reads.
[[noreturn]] inline void play_looked_at(const std::filesystem::path& drive, const std::string& hero,
                                        std::function<void()> look) {
  pc::Config config;
  config.frontend = pc::FrontendKind::kHeadless;
  config.drive_c = drive.string();
  config.keys_path = (drive / "keys.txt").string();
  config.program_name = "classic";
  config.before_key_read = std::move(look);
  if (!pc::boot(config)) std::_Exit(2);
  char program[] = "classic";
  std::string name = hero;
  char* argv[] = {program, name.data(), nullptr};
  pc::exit_program(classic::game_main(2, argv));
}

// A screen as a player reads it when the program waits for a key: its 25
// lines (UTF-8), and whether the turn loop waits for a command then.
struct ScreenAtKey {
  std::vector<std::string> lines;
  bool command = false;
  // The message lines (rows 23 and 24 of the panel), trimmed, one text.
  std::string message() const;
  // The character at a 1-based column and row.
  std::string at(int column, int row) const;
  // How often a character stands inside the map frame.
  int count_in_map(const std::string& glyph) const;
  std::string text() const {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
  }
};

inline std::string ScreenAtKey::at(int column, int row) const {
  if (row < 1 || size_t(row) > lines.size()) return {};
  const std::string& line = lines[size_t(row - 1)];
  int n = 0;
  for (size_t i = 0; i < line.size();) {
    size_t length = 1;
    while (i + length < line.size() && (uint8_t(line[i + length]) & 0xC0) == 0x80) ++length;
    if (++n == column) return line.substr(i, length);
    i += length;
  }
  return {};
}

inline int ScreenAtKey::count_in_map(const std::string& glyph) const {
  int n = 0;
  for (int row = 2; row <= 24; ++row)
    for (int column = 2; column <= 41; ++column) n += at(column, row) == glyph;
  return n;
}

inline std::string ScreenAtKey::message() const {
  std::string text;
  for (int row : {kMessageRow, kMessageRow + 1}) {
    std::string part;
    for (int column = 44; column <= 78; ++column) part += at(column, row);
    while (!part.empty() && part.back() == ' ') part.pop_back();
    if (!part.empty()) text += (text.empty() ? "" : " ") + part;
  }
  return text;
}

// The screens at every key the game read from the front menu on, in a run of
// `keys` on Bjorn's save in `drive` (forked, so that the test goes on).
inline std::vector<ScreenAtKey> screens_at_keys(const std::filesystem::path& drive, const std::string& keys) {
  pc::testing::write_file(drive / "keys.txt", keys);
  const std::filesystem::path kept = drive.string() + ".screens";
  std::filesystem::remove(kept);
  EXPECT_EXIT(
      {
        static std::FILE* out = std::fopen(kept.c_str(), "w");
        play_looked_at(drive, "BJORN", [] {
          std::string screen = game.awaiting_command ? "@command\n" : "@key\n";
          for (int row = 1; row <= 25; ++row) {
            for (int column = 1; column <= 80; ++column) {
              const uint8_t c = pc::peek8(pc::addr::kColourText + uint32_t(((row - 1) * 80 + column - 1) * 2));
              screen += c == 0 ? " " : pc::cp437_to_utf8(c);
            }
            screen += "\n";
          }
          std::fputs(screen.c_str(), out);
          std::fflush(out);
        });
      },
      [](int status) { return WIFEXITED(status) && (WEXITSTATUS(status) == 3 || WEXITSTATUS(status) == 0); }, "");
  std::vector<ScreenAtKey> screens;
  std::string line;
  for (char c : pc::testing::read_file(kept)) {
    if (c != '\n') {
      line += c;
      continue;
    }
    if (line == "@command" || line == "@key") screens.push_back({{}, line == "@command"});
    else if (!screens.empty()) screens.back().lines.push_back(line);
    line.clear();
  }
  std::filesystem::remove(kept);
  return screens;
}

}  // namespace classic::testing

// classicdata: makes the data files of the classic game directory from readable
// sources: "NDV.CNF" from a list of settings, the files of an adventure (its
// creature, weapon, armour, item, location and text record files, its level
// files and object files) from one adventure source, and the text files
// ("NDV.DOC", "ndvstory.txt", "ADVENTS.NDV", "NDV.OVR") from their sources, with
// the source's "##" comment lines left out, and the empty campaign markers
// "PLAYED1" and "PLAYED2" from the source that describes them. An output ending in ".DTA" is the
// adventure's archive: every file of the adventure source packed into one ZIP.
//
//   classicdata SOURCE OUTPUT
//
// The file made is chosen by OUTPUT's name; see data/classic/README.md. An
// adventure source is read here into the records of adventure.h; maps.cpp
// checks its level pages as the hero meets them, promises.cpp what it promises
// against what its rules (and its creator's, caveforg/placements.h) give.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "classic/core/act_record.h"
#include "classic/core/cnf_record.h"
#include "classic/core/creature_record_layout.h"
#include "classic/core/creature_records.h"
#include "classic/core/doc_topics.h"
#include "classic/core/info_record.h"
#include "classic/core/item_record_layouts.h"
#include "classic/core/level_record.h"
#include "classic/core/location_record.h"
#include "classic/core/map_stuff_record.h"
#include "classic/core/message_line_record.h"
#include "classic/core/speaker_tune_table.h"
#include "data/tools/classicdata/adventure.h"
#include "data/tools/support/datatool.h"
#include "platform/dos/dos_names.h"

#include <zip.h>

namespace classicdata {

void References::names_level(int line, const std::string& name) const {
  if (!level_names.count(pc::ascii_upper(name))) fault(line, "level '" + name + "' does not exist");
}

long digits_of(const std::string& text) {
  if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos) return -1;
  return std::stol(text);
}

}  // namespace classicdata

namespace {

using namespace classicdata;
using datatool::Diagnostics;
using datatool::Line;
using datatool::Source;
using datatool::words_of;

constexpr auto upper = pc::ascii_upper;  // the platform's upper-case copy, header only

std::vector<std::string> split(const std::string& text, char sep) {
  std::vector<std::string> out;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, sep)) out.emplace_back(datatool::trim(part));
  if (!text.empty() && text.back() == sep) out.emplace_back();
  return out;
}

// A whole number in 0..max, or a fault.
struct Numbers {
  Diagnostics& diag;
  const std::string& file;
  int line;
  long get(const std::string& text, long min, long max) {
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end || v < min || v > max) {
      diag.error(file, line, "'" + text + "' is not a number in " + std::to_string(min) + ".." + std::to_string(max));
      return min;
    }
    return v;
  }
  // An error of this line.
  void error(const std::string& text) { diag.error(file, line, text); }
};

// Walks a record's field list and refuses every text longer than its field,
// which the record would otherwise cut without a word.
struct TextFit {
  Numbers& num;
  void u8(size_t, uint8_t) {}
  void u16(size_t, uint16_t) {}
  void i16(size_t, int16_t) {}
  void i32(size_t, int32_t) {}
  template <size_t N>
  void u8s(size_t, const std::array<uint8_t, N>&, size_t = 0) {}
  template <size_t N>
  void u16s(size_t, const std::array<uint16_t, N>&, size_t = 0) {}
  template <size_t N>
  void i16s(size_t, const std::array<int16_t, N>&, size_t = 0) {}
  void text(size_t, size_t width, const std::string& text) {
    if (text.size() > width)
      num.error("'" + text + "' has " + std::to_string(text.size()) + " characters, its field holds " +
                std::to_string(width));
  }
};
template <class Record>
void check_fit(const Record& record, Numbers& num) {
  TextFit io{num};
  Record::fields(io, record);
}

// Notes where record n of a kind is defined; a number defined twice is refused,
// for the second would silently take the first one's place.
void define(Adventure& adv, const std::string& kind, int n, Numbers& num) {
  auto [at, fresh] = adv.lines[kind].emplace(n, num.line);
  if (!fresh) num.error(kind + " " + std::to_string(n) + " is defined already, on line " + std::to_string(at->second));
}

// The creature line's named fields after its thirteen fixed ones:
//   attack TYPE DIE [WEAPON]   the next attack slot (the first replaces the bite)
//   armours N..., items N...   up to four each
//   wits N, fierce N, missile N, most N (maximum hit points), race N, token N,
//   trigger N (row), vanish N, and the marks were, undead, evil, inactive
//   price N (a service's price or markup), talk N (its talk record), forced N
//   (the talk record after an arrest), wants N (the creature a follower wants
//   to be led to), handover N (the talk record it hands that one), and the
//   marks criminal and nodeal (no surrender deals), and the mark pages (the
//   information pages at its talk record number, offered when it is examined)
void read_creature_extras(const std::vector<std::string>& f, classic::CrdRecord& r, Numbers& num, Diagnostics& diag,
                          const std::string& file, int line) {
  size_t attacks = 0;
  for (size_t i = 13; i < f.size(); ++i) {
    std::vector<std::string> w = words_of(f[i]);
    if (w.empty()) continue;
    const std::string& name = w[0];
    auto value = [&](long max) { return w.size() == 2 ? num.get(w[1], 0, max) : (diag.error(file, line, "'" + name + "' takes one number"), 0L); };
    if (name == "attack" && (w.size() == 3 || w.size() == 4) && attacks < 4) {
      r.attack_types[attacks] = uint8_t(num.get(w[1], 0, 18));
      r.damage_dice[attacks] = uint8_t(num.get(w[2], 0, 255));
      r.weapons[attacks] = uint8_t(w.size() == 4 ? num.get(w[3], 0, 255) : 0);
      ++attacks;
    } else if ((name == "armours" || name == "items") && w.size() >= 2 && w.size() <= 5) {
      for (size_t k = 1; k < w.size(); ++k) {
        if (name == "armours") r.armours[k - 1] = uint8_t(num.get(w[k], 0, 255));
        else r.items[k - 1] = uint16_t(num.get(w[k], 0, 999));
      }
    } else if (name == "wits") {
      r.wits = uint8_t(value(3));
    } else if (name == "fierce") {
      r.fierceness = uint8_t(value(255));
    } else if (name == "missile") {
      r.missile_skill = uint8_t(value(255));
    } else if (name == "most") {
      r.max_hit_points = uint8_t(value(255));
    } else if (name == "race") {
      r.race = uint8_t(value(4));
    } else if (name == "token") {
      r.token_armour = uint8_t(value(255));
    } else if (name == "trigger") {
      r.trigger_row = uint8_t(value(23));
    } else if (name == "vanish") {
      r.vanish_countdown = int16_t(value(32767));
    } else if (name == "price") {
      r.price = uint8_t(value(255));
    } else if (name == "talk") {
      r.talk = uint8_t(value(255));
    } else if (name == "forced") {
      r.second_talk = uint8_t(value(255));
    } else if (name == "wants") {
      r.law_value = uint16_t(value(500));
    } else if (name == "handover") {
      r.guard_byte = uint8_t(value(255));
    } else if (w.size() == 1 && name == "criminal") {
      r.law_bytes[2] = 1;
    } else if (w.size() == 1 && name == "nodeal") {
      r.law_bytes[0] = 1;
    } else if (w.size() == 1 && name == "pages") {
      r.law_bytes[1] |= 1;  // its talk record number is also its information page
    } else if (w.size() == 1 && (name == "were" || name == "undead" || name == "evil" || name == "inactive")) {
      if (name == "were") r.were = 1;
      if (name == "undead") r.undead = 1;
      if (name == "evil") r.evil_soul = 1;
      if (name == "inactive") r.active = 0;
    } else {
      diag.error(file, line, "unknown creature field '" + f[i] + "'");
    }
  }
}

// Record files: record 0 first (unused), then records 1..max in number order.
std::string record_file(const std::map<int, std::vector<uint8_t>>& records, size_t size, size_t at_least) {
  int last = records.empty() ? 0 : records.rbegin()->first;
  size_t count = std::max<size_t>(size_t(last) + 1, at_least);
  std::string out(count * size, '\0');
  for (auto& [n, bytes] : records) std::copy(bytes.begin(), bytes.end(), out.begin() + long(size_t(n) * size));
  return out;
}

// Gives each object of a level its slot: those that name one take it, the
// others the free walked slots in order. The walked slots must hold no gap,
// for the game's walks stop at the first empty one and would miss what lies
// beyond.
void place_objects(Level& level, const std::string& file, Diagnostics& diag) {
  level.slots.assign(classic::kObjectFileRecords, classic::MapStuff{});
  level.slot_lines.assign(classic::kObjectFileRecords, 0);
  std::vector<int>& line_of = level.slot_lines;
  for (const PlacedObject& o : level.objects) {
    if (o.slot == 0) continue;
    if (line_of[size_t(o.slot)] != 0) {
      diag.error(file, o.line, "slot " + std::to_string(o.slot) + " is taken already, on line " +
                                   std::to_string(line_of[size_t(o.slot)]));
      continue;
    }
    level.slots[size_t(o.slot)] = o.record;
    line_of[size_t(o.slot)] = o.line;
  }
  int next = 1;
  for (const PlacedObject& o : level.objects) {
    if (o.slot != 0) continue;
    while (next <= kWalkedSlots && line_of[size_t(next)] != 0) ++next;
    if (next > kWalkedSlots) {
      diag.error(file, o.line, "a level holds at most 300 objects in order");
      return;
    }
    level.slots[size_t(next)] = o.record;
    line_of[size_t(next)] = o.line;
  }
  int gap = 0;
  for (int s = 1; s <= kWalkedSlots; ++s) {
    if (line_of[size_t(s)] == 0) {
      if (gap == 0) gap = s;
    } else if (gap != 0) {
      diag.error(file, line_of[size_t(s)],
                 "slot " + std::to_string(s) + " lies past the empty slot " + std::to_string(gap) +
                     ", where the game's walks stop: give it a slot above 300 or fill the gap");
      return;
    }
  }
}

// A weapon record of the weapons file.
void read_weapon(const std::vector<std::string>& f, Numbers& num, Adventure& adv) {
  classic::WpdRecord r;
  r.name = f[1];
  r.sounds = f[2];
  r.hands = uint8_t(num.get(f[3], 1, 2));
  r.damage_die = uint8_t(num.get(f[4], 1, 255));
  r.price = uint8_t(num.get(f[5], 0, 255));
  r.throwable = uint8_t(num.get(f[6], 0, 1));
  r.range = uint8_t(num.get(f[7], 0, 255));
  r.weapon_class = uint8_t(num.get(f[8], 0, 2));
  r.to_hit = uint8_t(num.get(f[9], 0, 255));
  r.damage_bonus = uint8_t(num.get(f[10], 0, 255));
  r.weight = uint8_t(num.get(f[11], 0, 255));
  // The five attack modes, Normal, Thrust, Slash, Aim and Overhead: "X" allows one, "-" not.
  if (f[12].size() != 5 || f[12].find_first_not_of("X-") != std::string::npos)
    num.error("'" + f[12] + "' is not five attack modes of X and -");
  for (size_t m = 0; m < 5; ++m) r.modes[m] = m < f[12].size() && f[12][m] == 'X' ? 'X' : '-';
  // Then, in any order: the information record and the word "magical".
  for (size_t extra = 13; extra < f.size(); ++extra) {
    if (f[extra] == "magical") r.magical = 1;
    else r.info = uint8_t(num.get(f[extra], 0, 255));
  }
  check_fit(r, num);
  std::vector<uint8_t> b(classic::kWpdRecordBytes);
  classic::encode_wpd(r, b.data());
  const int n = int(num.get(words_of(f[0])[1], 0, 999));
  define(adv, "weapon", n, num);
  adv.weapons[n] = b;
}

// An armour record of the armours file.
void read_armour(const std::vector<std::string>& f, Numbers& num, Adventure& adv) {
  classic::ArdRecord r;
  r.name = f[1];
  r.place = uint8_t(num.get(f[2], 1, 11));
  r.protection = uint8_t(num.get(f[3], 0, 255));
  r.price = int16_t(num.get(f[4], 0, 32767));
  r.weight = uint8_t(num.get(f[5], 0, 255));
  if (f.size() == 7) r.info = uint8_t(num.get(f[6], 0, 255));
  check_fit(r, num);
  std::vector<uint8_t> b(classic::kArdRecordBytes);
  classic::encode_ard(r, b.data());
  const int n = int(num.get(words_of(f[0])[1], 0, 999));
  define(adv, "armour", n, num);
  adv.armours[n] = b;
}

// A thing record of the things file.
void read_item(const std::vector<std::string>& f, Numbers& num, Adventure& adv) {
  classic::ThdRecord r;
  r.name = f[1];
  r.type = uint8_t(num.get(f[2], 0, 255));
  r.count = int16_t(num.get(f[3], -32768, 32767));
  r.price = uint8_t(num.get(f[4], 0, 255));
  // A food's quality 0 good .. 7, a magic thing's effect 1..59, a tool's kind 0..16.
  const long most_subtype = r.type == 1 ? 7 : r.type == 5 ? 16 : 59;
  const long least_subtype = r.type == 2 || r.type == 3 || r.type == 6 || r.type == 8 ? 1 : 0;
  r.subtype = uint8_t(num.get(f[5], least_subtype, most_subtype));
  if (f.size() == 7) r.info = uint8_t(num.get(f[6], 0, 255));
  check_fit(r, num);
  std::vector<uint8_t> b(classic::kThdRecordBytes);
  classic::encode_thd(r, b.data());
  const int n = int(num.get(words_of(f[0])[1], 0, 999));
  define(adv, "item", n, num);
  adv.items[n] = b;
}

// A creature record of the creatures file, with its named extras.
void read_creature(const std::vector<std::string>& f, Numbers& num, Adventure& adv) {
  classic::CrdRecord r;
  r.name = f[1];
  r.glyph = f[2].substr(0, 1);
  if (f[3] != "-") r.personal_name = f[3];  // "-": the creature has no personal name
  r.role = uint8_t(num.get(f[4], 0, 255));
  r.attitude = uint8_t(num.get(f[5], 0, 13));
  r.hit_points = r.max_hit_points = uint8_t(num.get(f[6], 1, 255));
  r.attack_skill = uint8_t(num.get(f[7], 0, 255));
  r.defence = uint8_t(num.get(f[8], 0, 255));
  r.armour_class = uint8_t(num.get(f[9], 0, 9));
  r.speed = uint8_t(num.get(f[10], 1, 255));
  r.gold = uint8_t(num.get(f[11], 0, 255));
  r.speech = f[12];
  r.active = 1;
  r.attack_types[0] = 2;
  r.damage_dice[0] = 4;
  read_creature_extras(f, r, num, num.diag, num.file, num.line);
  if (f[2].size() != 1) num.error("a glyph is one character, not '" + f[2] + "'");
  check_fit(r, num);
  std::vector<uint8_t> b(classic::kCrdRecordBytes);
  classic::encode_crd(r, b.data());
  const int n = int(num.get(words_of(f[0])[1], 0, 500));
  define(adv, "creature", n, num);
  adv.creatures[n] = b;
}

// An information page: up to 20 lines of at most 35 characters.
void read_info(const std::vector<std::string>& f, Numbers& num, Adventure& adv) {
  classic::InfRecord r;
  for (size_t l = 1; l < f.size(); ++l) r.lines[l - 1] = f[l];
  // A line starting with "@" is never shown: only the last line may chain on to the next page.
  for (size_t l = 0; l + 1 < classic::kInfLines; ++l)
    if (!r.lines[l].empty() && r.lines[l][0] == '@') num.error("only the last line of a page may start with '@'");
  check_fit(r, num);
  std::vector<uint8_t> b(classic::kInfRecordBytes);
  classic::encode_inf(r, b.data());
  const int n = int(num.get(words_of(f[0])[1], 0, 9999));
  define(adv, "info", n, num);
  adv.infos[n] = b;
}

// A message line: two texts of at most 40 characters, shown as one message.
void read_message_line(const std::vector<std::string>& f, Numbers& num, Adventure& adv) {
  classic::In2Record r;
  r.first = f[1];
  r.second = f[2];
  check_fit(r, num);
  std::vector<uint8_t> b(classic::kIn2RecordBytes);
  classic::encode_in2(r, b.data());
  const int n = int(num.get(words_of(f[0])[1], 1, 9999));
  define(adv, "in2", n, num);
  adv.message_lines[n] = b;
}

// A location of the adventure: its kind, name, place, parameters, text and hours.
void read_location(const std::vector<std::string>& f, Numbers& num, Adventure& adv) {
  classic::LocRecord r;
  std::vector<std::string> head = words_of(f[0]), place = words_of(f[2]), params = words_of(f[3]);
  std::vector<std::string> hours = f.size() == 6 ? words_of(f[5]) : std::vector<std::string>{"0", "0"};
  if (head.size() != 2 || place.size() != 6 || params.size() != 4 || hours.size() != 2) {
    num.error("location needs: location KIND | name | rx ry x y pc pr | p1 p2 p3 p4 | text [| open close]");
    return;
  }
  // Open and close hours; 255 opens the place for the night only.
  r.open_hour = uint8_t(num.get(hours[0], 0, 255));
  r.close_hour = uint8_t(num.get(hours[1], 0, 23));
  r.kind = uint8_t(num.get(head[1], 1, 255));
  r.name = f[1];
  r.region_x = uint8_t(num.get(place[0], 0, 19));
  r.region_y = uint8_t(num.get(place[1], 0, 255));
  r.x = uint8_t(num.get(place[2], 1, 40));
  r.y = uint8_t(num.get(place[3], 1, 23));
  r.page_col = uint8_t(num.get(place[4], 1, 4));
  r.page_row = uint8_t(num.get(place[5], 1, 4));
  for (size_t p = 0; p < 4; ++p) r.params[p] = uint8_t(num.get(params[p], 0, 255));
  r.text = f[4];
  check_fit(r, num);
  std::vector<uint8_t> b(classic::kLocRecordBytes);
  classic::encode_loc(r, b.data());
  adv.locations.push_back(b);
  adv.location_lines.push_back(num.line);
}

// A talk record: greeting, farewell, completion line, then up to eight opening lines.
void read_talk(const std::vector<std::string>& f, Numbers& num, Adventure& adv) {
  classic::ActRecord r;
  r.greeting = f[1];
  r.farewell_line = f[2];
  r.completion = f[3];
  for (size_t l = 4; l < f.size(); ++l) r.intro_lines[l - 4] = f[l];
  check_fit(r, num);
  // The key is the number of the entry whose use ends the talk; the rest becomes the speech line.
  if (!r.completion.empty() && (r.completion[0] < '1' || r.completion[0] > '9'))
    num.error("a completion line starts with its key, the digit of an entry");
  if (r.completion.size() > 1 + 30) num.error("a completion's speech holds at most 30 characters");
  const int n = int(num.get(words_of(f[0])[1], 1, 255));
  define(adv, "act", n, num);
  adv.talks[n] = r;
}

// An entry of a talk record: keyword, action, item, then up to ten reply lines.
void read_answer(const std::vector<std::string>& f, Numbers& num, Adventure& adv) {
  const int act = int(num.get(words_of(f[0])[1], 1, 255));
  const int n = int(num.get(words_of(f[0])[2], 1, classic::kActEntries));
  auto it = adv.talks.find(act);
  if (it == adv.talks.end()) {
    num.error("an answer follows the act line of its record");
    return;
  }
  classic::ActEntry& e = it->second.entries[size_t(n)];
  e.keyword = f[1];
  e.action = uint8_t(num.get(f[2], 0, 6));
  e.item = uint16_t(num.get(f[3], 0, 999));
  for (size_t l = 4; l < f.size(); ++l) e.lines[l - 3] = f[l];
  if (e.keyword.size() > 255) num.error("a keyword holds at most 255 characters");
  TextFit fit{num};
  classic::ActEntry::fields(fit, e, 0);
  if (!adv.answer_lines.emplace(std::pair{act, n}, num.line).second)
    num.error("entry " + std::to_string(n) + " of talk record " + std::to_string(act) + " is defined already");
}

// "page COLUMN ROW" and the 23 rows of 40 symbols that follow it; i moves to
// the last of them.
void read_page(const std::vector<std::string>& w, const Source& src, size_t& i, Numbers& num, Level& level) {
  level.pages.push_back(Page{int(num.get(w[1], 1, level.page_cols)), int(num.get(w[2], 1, level.page_rows)), {}, 0});
  Page* page = &level.pages.back();
  if (i + 1 < src.lines.size()) page->first_row_line = src.lines[i + 1].number;
  for (int r = 0; r < 23; ++r) {
    if (++i >= src.lines.size()) {
      num.error("a page needs 23 rows");
      break;
    }
    const std::string& row = src.lines[i].text;
    if (row.size() != 40) num.diag.error(src.name, src.lines[i].number, "a page row has 40 symbols");
    page->rows.push_back(row);
  }
}

// An object in the next free slot, or in the slot it names: a container's
// contents and what a lever releases lie above the walked slots, where their
// place on the page may be 0 0.
void read_object(const std::vector<std::string>& w, Numbers& num, Level& level) {
  PlacedObject o;
  o.line = num.line;
  o.slot = w.size() == 9 ? int(num.get(w[8], 1, classic::kObjectFileRecords - 1)) : 0;
  const long least = o.slot > kWalkedSlots ? 0 : 1;
  classic::MapStuff& m = o.record;
  m.kind = uint8_t(num.get(w[1], 1, 255));
  m.page_col = uint8_t(num.get(w[2], 1, 4));
  m.page_row = uint8_t(num.get(w[3], 1, 4));
  m.x = uint8_t(num.get(w[4], least, 40));
  m.y = uint8_t(num.get(w[5], least, 23));
  m.value = int32_t(num.get(w[6], 0, 100000));
  level.objects.push_back(o);
}

// --- What the records name ---------------------------------------------------

// The page a page's last line chains on to ("@" and up to four characters of
// a number, blanks first); -1 when it names none.
int chained_page(const std::string& line) {
  std::string digits = line.substr(1, 4);
  digits.erase(0, digits.find_first_not_of(' '));
  return int(digits_of(digits));
}

// The kinds of object a level's object file may hold.
bool known_object_kind(int kind) {
  return (kind >= 1 && kind <= 26) || kind == 30 || kind == 33 || kind == 102 || kind == 103;
}

// Each level's name once.
void check_level_names(References& ref) {
  for (const Level& l : ref.adv.levels)
    if (!ref.level_names.insert(l.name).second) ref.fault(l.line, "level " + l.name + " is defined already");
}

// The weapons' tunes and the way each is used; the information page of each
// weapon, armour and item.
void check_things(const References& ref) {
  const Adventure& adv = ref.adv;
  for (const auto& [n, bytes] : adv.weapons) {
    const int line = ref.line_of("weapon", n);
    const classic::WpdRecord w = classic::decode_wpd(bytes.data());
    for (const std::string& sound : words_of(w.sounds)) {
      bool known = false;
      for (const classic::Tune& t : classic::kTunes) known = known || sound == t.name;
      if (!known) ref.fault(line, "'" + sound + "' is not a tune");
    }
    ref.names(line, adv.infos, "information page", w.info);
    if (w.throwable != 0 && (w.weapon_class != 1 || w.range == 0))
      ref.fault(line, "a weapon to throw is of class 1 and has a range");
    if (w.weapon_class == 2 && (w.throwable != 0 || w.range == 0)) ref.fault(line, "a bow has a range and is not thrown");
  }
  for (const auto& [n, bytes] : adv.armours)
    ref.names(ref.line_of("armour", n), adv.infos, "information page", classic::decode_ard(bytes.data()).info);
  for (const auto& [n, bytes] : adv.items)
    ref.names(ref.line_of("item", n), adv.infos, "information page", classic::decode_thd(bytes.data()).info);
}

// What a creature carries, says and guards, and that its weapons fit the way
// it fights.
void check_creatures(const References& ref) {
  const Adventure& adv = ref.adv;
  for (const auto& [n, bytes] : adv.creatures) {
    const int line = ref.line_of("creature", n);
    const classic::CrdRecord c = classic::decode_crd(bytes.data());
    int last = -1;
    for (size_t s = 0; s < 4; ++s) {
      if (c.attack_types[s] != 0) last = int(s);
      ref.names(line, adv.weapons, "weapon", c.weapons[s]);
      ref.names(line, adv.armours, "armour", c.armours[s]);
      ref.names(line, adv.items, "item", c.items[s]);
      auto weapon = adv.weapons.find(c.weapons[s]);
      if (c.attack_types[s] != 1 || c.weapons[s] == 0 || weapon == adv.weapons.end()) continue;
      // A weapon to throw or a bow in hand is always thrown or shot (also from
      // beside the hero), and it misses whenever the missile skill is below a d20.
      const classic::WpdRecord w = classic::decode_wpd(weapon->second.data());
      if ((w.throwable != 0 || w.weapon_class == 2) && c.missile_skill == 0)
        ref.fault(line, c.name + " can only throw or shoot its " + w.name +
                        ", with no missile skill: give it a weapon to strike with, or the skill");
    }
    if (last >= 0 && c.attack_types[size_t(last)] == 1 && c.weapons[size_t(last)] == 0)
      ref.fault(line, "the last attack of " + c.name + " is a hand without a weapon: it would always run away");
    ref.names(line, adv.armours, "armour", c.token_armour);
    ref.names_talk(line, c.talk);
    // Talk opens only on a creature with nothing else to say: a speech line is
    // said in its place, but for one of "@", said once on sight and then gone.
    if (c.talk != 0 && !c.speech.empty() && c.speech[0] != '@')
      ref.fault(line, "the speech line of " + c.name + " is said in place of its talk: leave it empty or start it with @");
    // Talk opens only on a creature that talks: one hostile on sight "just
    // fights", and a banker or a whore answers with the service.
    if (c.talk != 0 && c.attitude < classic::kAttitudeFriendlyLeast)
      ref.fault(line, c.name + " only fights (attitude " + std::to_string(c.attitude) +
                          "), so its talk is never heard: give the talk to one who talks");
    if (c.talk != 0 && (c.role == classic::kRoleBanker || c.role == classic::kRoleWhore))
      ref.fault(line, c.name + " answers every talk with its service (role " + std::to_string(c.role) +
                          "), so its talk is never heard: give the talk to another");
    // A sale: "*", three digits of the price, three of the item, then the speech
    // line that follows the sale.
    if (!c.speech.empty() && c.speech[0] == '*') {
      const long price = c.speech.size() >= 7 ? digits_of(c.speech.substr(1, 3)) : -1;
      const long item = c.speech.size() >= 7 ? digits_of(c.speech.substr(4, 3)) : -1;
      if (price < 0 || item < 0)
        ref.fault(line, "a sale is '*', three digits of its price and three of its item, not '" + c.speech + "'");
      else if (item == 0 || adv.items.count(int(item)) == 0)
        ref.fault(line, "the sale of " + c.name + " sells item " + std::to_string(item) + ", which does not exist");
    }
    // A vagrant trader opens his trade only with something to sell.
    if (c.role == classic::kRoleTrader && std::all_of(c.items.begin(), c.items.end(), [](uint16_t i) { return i == 0; }))
      ref.fault(line, c.name + " is a trader with nothing to sell: give it its wares (items N ...)");
    ref.names_talk(line, c.second_talk);
    ref.names_talk(line, c.guard_byte);
    ref.names(line, adv.creatures, "creature", c.law_value);
    if ((c.law_bytes[1] & 1) && adv.infos.count(c.talk) == 0)
      ref.fault(line, "its pages are the information page of its talk record, " + std::to_string(c.talk) +
                      ", which does not exist");
  }
}

// The entries a talk record's completion and trades name.
void check_talks(const References& ref) {
  const Adventure& adv = ref.adv;
  for (const auto& [n, r] : adv.talks) {
    if (!r.completion.empty() && r.completion[0] >= '1' && r.completion[0] <= '9' &&
        r.entries[size_t(r.completion[0] - '0')].keyword.empty())
      ref.fault(ref.line_of("act", n), "the completion's entry " + r.completion.substr(0, 1) + " does not exist");
    for (int i = 1; i <= classic::kActEntries; ++i) {
      const classic::ActEntry& e = r.entries[size_t(i)];
      auto at = adv.answer_lines.find({n, i});
      if (e.keyword.empty() || at == adv.answer_lines.end()) continue;
      const int line = at->second;
      if (e.action == classic::kActGive || e.action == classic::kActTrade) {
        if (e.item == 0) ref.fault(line, "an entry that gives or trades names its item");
        ref.names(line, adv.items, "item", e.item);
      }
      if (e.action == classic::kActTrade) {
        if (!e.lines[9].empty() && digits_of(e.lines[9]) < 0) ref.fault(line, "line 9 of a trade is the item given back");
        if (!e.lines[9].empty()) ref.names(line, adv.items, "item", int(digits_of(e.lines[9])));
        if (!e.lines[10].empty() && (digits_of(e.lines[10]) < 0 || digits_of(e.lines[10]) > 65535))
          ref.fault(line, "line 10 of a trade is the gold paid");
      }
      if (e.action == classic::kActGive && !e.lines[10].empty() && e.lines[10][0] == '$')
        ref.names(line, adv.weapons, "weapon", int(std::max(0L, digits_of(e.lines[10].substr(1, 3)))));
    }
  }
}

// The page an information page's last line chains on to.
void check_page_chains(const References& ref) {
  const Adventure& adv = ref.adv;
  for (const auto& [n, bytes] : adv.infos) {
    const std::string last = classic::decode_inf(bytes.data()).lines[classic::kInfLines - 1];
    if (last.empty() || last[0] != '@') continue;
    const int next = chained_page(last);
    if (next < 0 || adv.infos.count(next) == 0) {
      ref.fault(ref.line_of("info", n), "'" + last + "' chains on to no page");
      continue;
    }
    // The next page is written over this one in the same window, line by line,
    // without blanking it: a row it leaves shorter keeps the rest of this one.
    const classic::InfRecord page = classic::decode_inf(bytes.data()), after = classic::decode_inf(adv.infos.at(next).data());
    auto shown = [](const std::string& line) { return line.empty() || line[0] == '@' ? size_t(0) : line.size(); };
    for (size_t row = 0; row < classic::kInfLines; ++row)
      if (shown(after.lines[row]) < shown(page.lines[row]))
        ref.fault(ref.line_of("info", next),
                  "row " + std::to_string(row + 1) + " of page " + std::to_string(next) + " leaves '" +
                      page.lines[row].substr(shown(after.lines[row])) + "' of page " + std::to_string(n) +
                      " standing: a page chained on to fills each row the page before it filled");
  }
}

// The level, weapon or way out each location names.
void check_locations(const References& ref) {
  const Adventure& adv = ref.adv;
  for (size_t i = 0; i < adv.locations.size(); ++i) {
    const classic::LocRecord l = classic::decode_loc(adv.locations[i].data());
    const int line = adv.location_lines[i];
    switch (l.kind) {
      case 1: case 2: case 3: case 4: case 5: case 7: case 8: ref.names_level(line, l.name); break;
      case 6:
        ref.names_level(line, l.name);
        if (!l.text.empty()) ref.names_level(line, l.text);
        break;
      case 10: ref.names(line, adv.weapons, "weapon", l.params[2]); break;
      case 11: case 12: break;
      case 20:
        // The gate's last character is the way out (p, e, i or l), which the guard does not say.
        if (l.text.empty() || std::string("peil").find(l.text.back()) == std::string::npos)
          ref.fault(line, "a gate's text ends with its way out: p, e, i or l");
        break;
      default: ref.fault(line, "location kind " + std::to_string(l.kind) + " does not exist");
    }
  }
}

// What the object in slot s of a level names; the creature it places (a
// creature, or one hidden or in a barrel), else 0.
int check_object(const References& ref, const Level& level, size_t s) {
  const Adventure& adv = ref.adv;
  const classic::MapStuff& m = level.slots[s];
  const int line = level.slot_lines[s], v = m.value;
  switch (m.kind) {
    case classic::stuff::kWeapon: ref.names(line, adv.weapons, "weapon", v); break;
    case classic::stuff::kArmour: ref.names(line, adv.armours, "armour", v); break;
    case classic::stuff::kItem: case classic::stuff::kMagicItem: case classic::stuff::kKindOneItem:
    case classic::stuff::kHiddenItem:
      ref.names(line, adv.items, "item", v);
      break;
    case classic::stuff::kCreature: case classic::stuff::kHiddenCreature: case classic::stuff::kHiddenShy:
    case classic::stuff::kHiddenBold:
      return v;
    case classic::stuff::kCorpse: ref.names(line, adv.creatures, "creature", v); break;
    case classic::stuff::kTrap: case classic::stuff::kHiddenTrap:
      if (v < 1 || v > 7) ref.fault(line, "trap kind " + std::to_string(v) + " does not exist");
      break;
    case classic::stuff::kGold: case classic::stuff::kArrows:
      if (v < 1) ref.fault(line, "a pile holds at least one");
      break;
    case classic::stuff::kFixture: ref.names(line, adv.infos, "information page", v); break;
    case classic::stuff::kStory: case classic::stuff::kInformation:
      if (v == 0) ref.fault(line, "a marker names its information page");
      ref.names(line, adv.infos, "information page", v);
      break;
    case classic::stuff::kMessageLine:
      if (adv.message_lines.count(v) == 0) ref.fault(line, "message line " + std::to_string(v) + " does not exist");
      break;
    case classic::stuff::kBarrelContents:
      // Empty, four drinks, a thing (100 + its number), a creature (200 + its number) or gold (300 + the amount).
      if (v >= 101 && v <= 199) ref.names(line, adv.items, "item", v - 100);
      else if (v >= 201 && v <= 299) return v - 200;
      else if (v > 4 && (v < 301 || v > 999)) ref.fault(line, "barrel contents " + std::to_string(v) + " are nothing");
      break;
    case classic::stuff::kLeverLink:
      if (s > size_t(kWalkedSlots)) {
        if (v < 0 || v > 2) ref.fault(line, "what a lever uncovers is 0 a door, 1 a stair down or 2 a stair up");
      } else if (v != 0 && (v < 1 || v >= classic::kObjectFileRecords || level.slots[size_t(v)].kind == 0)) {
        ref.fault(line, "the lever's slot " + std::to_string(v) + " holds nothing");
      }
      break;
    case classic::stuff::kOpenChest: case classic::stuff::kClosedChest: case classic::stuff::kLockedChest:
    case classic::stuff::kSack: case classic::stuff::kTrappedChest: case classic::stuff::kFirstContainer:
    case classic::stuff::kSecondContainer:
      if (v <= kWalkedSlots || v + 4 >= classic::kObjectFileRecords)
        ref.fault(line, "a container's things lie in five slots above 300");
      break;
    default: break;
  }
  return 0;
}

// What each object of a level's pages names; each creature lives once.
void check_placed_objects(const References& ref) {
  const Adventure& adv = ref.adv;
  std::map<int, int> placed;  // creature, line
  for (const Level& level : adv.levels) {
    for (size_t s = 1; s < level.slots.size(); ++s) {
      const classic::MapStuff& m = level.slots[s];
      const int line = level.slot_lines[s];
      if (m.kind == 0) continue;
      if (!known_object_kind(m.kind)) {
        ref.fault(line, "object kind " + std::to_string(m.kind) + " does not exist");
        continue;
      }
      if (m.page_col > level.page_cols || m.page_row > level.page_rows)
        ref.fault(line, "page " + std::to_string(m.page_col) + "," + std::to_string(m.page_row) + " is not a page of its level");
      const int creature = check_object(ref, level, s);
      if (m.kind == classic::stuff::kCreature || creature != 0) {
        ref.names(line, adv.creatures, "creature", creature);
        auto [first, fresh] = placed.emplace(creature, line);
        if (!fresh && creature != 0)
          ref.fault(line, "creature " + std::to_string(creature) + " is placed already, on line " +
                          std::to_string(first->second) + ": each creature lives in one place");
      }
    }
  }
}

// Checks that every number a record holds names a record of the source, that
// every key opens a lock and every lock has its key, that each creature lives
// once, and that a creature's weapons fit the way it fights.
void check_references(const Adventure& adv, const std::string& file, Diagnostics& diag) {
  References ref{adv, file, diag, {}};
  check_level_names(ref);
  check_things(ref);
  check_creatures(ref);
  check_talks(ref);
  check_page_chains(ref);
  check_locations(ref);
  check_placed_objects(ref);
  check_page_letters(ref);
  check_page_edges(ref);
  check_promises(ref);
}

std::optional<Adventure> parse_adventure(const Source& src, Diagnostics& diag) {
  Adventure adv;
  Level* level = nullptr;
  for (size_t i = 0; i < src.lines.size(); ++i) {
    const Line& line = src.lines[i];
    std::string text(datatool::trim(line.text));
    if (text.empty() || text[0] == '#') continue;
    Numbers num{diag, src.name, line.number};
    std::vector<std::string> w = words_of(text);
    std::vector<std::string> f = split(text, '|');
    const std::string& key = w[0];
    if (key == "adventure" && w.size() == 2) {
      adv.base = upper(w[1]);
    } else if (key == "archive" && w.size() == 2 && w[1] == "objects") {
      adv.archive_objects = true;
    } else if (key == "creator" && w.size() == 2) {
      // Only caveforg finishes an adventure; its placements are the tool's to check.
      if (w[1] != "caveforg") num.error("'" + w[1] + "' makes no adventure: the creator is caveforg");
      adv.creator = w[1];
      adv.creator_line = line.number;
    } else if (key == "legend" && w.size() == 3 && w[1].size() == 1) {
      adv.legend[static_cast<unsigned char>(w[1][0])] = uint8_t(num.get(w[2], 1, 255));
    } else if (key == "weapon" && f.size() >= 13 && f.size() <= 15) {
      read_weapon(f, num, adv);
    } else if (key == "armour" && (f.size() == 6 || f.size() == 7)) {
      read_armour(f, num, adv);
    } else if (key == "item" && (f.size() == 6 || f.size() == 7)) {
      read_item(f, num, adv);
    } else if (key == "creature" && f.size() >= 13) {
      read_creature(f, num, adv);
    } else if (key == "info" && f.size() >= 2 && f.size() <= 21 && words_of(f[0]).size() == 2) {
      read_info(f, num, adv);
    } else if (key == "in2" && f.size() == 3 && words_of(f[0]).size() == 2) {
      read_message_line(f, num, adv);
    } else if (key == "location" && (f.size() == 5 || f.size() == 6)) {
      read_location(f, num, adv);
    } else if (key == "act" && f.size() >= 4 && f.size() <= 12 && words_of(f[0]).size() == 2) {
      read_talk(f, num, adv);
    } else if (key == "answer" && f.size() >= 4 && f.size() <= 14 && words_of(f[0]).size() == 3) {
      read_answer(f, num, adv);
    } else if (key == "level" && w.size() == 4) {
      adv.levels.push_back(Level{});
      level = &adv.levels.back();
      level->name = upper(w[1]);
      level->line = line.number;
      level->page_cols = int(num.get(w[2], 1, 4));
      level->page_rows = int(num.get(w[3], 1, 4));
    } else if (key == "page" && w.size() == 3 && level) {
      read_page(w, src, i, num, *level);
    } else if (key == "object" && (w.size() == 7 || (w.size() == 9 && w[7] == "slot")) && level) {
      read_object(w, num, *level);
    } else {
      diag.error(src.name, line.number, "cannot read: " + text);
    }
  }
  if (adv.base.empty()) diag.error(src.name, 0, "no 'adventure NAME' line");
  for (Level& l : adv.levels) place_objects(l, src.name, diag);
  check_references(adv, src.name, diag);
  if (!diag.ok()) return std::nullopt;
  return adv;
}

std::string level_bytes(const Adventure& adv, const Level& level) {
  bool cave = level.page_cols * level.page_rows == 1 && level.name != "-";
  size_t size = cave ? classic::kCaveRecordBytes : classic::kRegionRecordBytes;
  classic::LevelRecord rec;
  rec.set_page_grid(level.page_rows, level.page_cols);
  int last_region = level.name == "-" ? 0 : 1;
  rec.set_last_region(last_region, last_region);
  for (auto& slot : rec.pages) {
    for (int y = 1; y <= 23; ++y) classic::set_page_row_text(slot, y, std::string(40, ' '));
  }
  for (const Page& p : level.pages) {
    auto& slot = rec.pages[size_t(classic::page_slot(p.row, p.col))];
    for (int y = 1; y <= 23 && y <= int(p.rows.size()); ++y) {
      std::string row;
      for (char c : p.rows[size_t(y - 1)]) {
        auto it = adv.legend.find(static_cast<unsigned char>(c));
        row += it == adv.legend.end() ? c : char(it->second);
      }
      classic::set_page_row_text(slot, y, row);
    }
  }
  std::string out(size, '\0');
  classic::encode_level(rec, reinterpret_cast<uint8_t*>(out.data()), size);
  return out;
}

std::string object_bytes(const Level& level) {
  std::string out(classic::kObjectFileRecords * classic::kMapStuffBytes, '\0');
  for (size_t i = 1; i < level.slots.size(); ++i)
    if (level.slots[i].kind != 0)
      classic::encode_map_stuff(level.slots[i], reinterpret_cast<uint8_t*>(out.data()) + i * classic::kMapStuffBytes);
  return out;
}

// One file of the adventure by its name's stem and extension; none when the
// source does not make it.
std::optional<std::string> adventure_file(const Adventure& adv, const std::string& stem, const std::string& ext) {
  auto find_level = [&](const std::string& level_name) -> const Level* {
    for (const Level& l : adv.levels)
      if (l.name == level_name) return &l;
    return nullptr;
  };
  if (stem == adv.base && ext == ".CRD") return record_file(adv.creatures, classic::kCrdRecordBytes, 2);
  if (stem == adv.base && ext == ".WPD") return record_file(adv.weapons, classic::kWpdRecordBytes, 2);
  if (stem == adv.base && ext == ".ARD") return record_file(adv.armours, classic::kArdRecordBytes, 2);
  if (stem == adv.base && ext == ".THD") return record_file(adv.items, classic::kThdRecordBytes, 2);
  if (stem == adv.base && ext == ".LOC") {
    std::map<int, std::vector<uint8_t>> numbered;
    for (size_t i = 0; i < adv.locations.size(); ++i) numbered[int(i + 1)] = adv.locations[i];
    return record_file(numbered, classic::kLocRecordBytes, adv.locations.size() + 2);
  }
  if (stem == adv.base && ext == ".INF") return record_file(adv.infos, classic::kInfRecordBytes, 2);
  if (stem == adv.base && ext == ".IN2") return record_file(adv.message_lines, classic::kIn2RecordBytes, 2);
  if (stem == adv.base && ext == ".ACT") {
    if (adv.talks.empty()) return std::nullopt;
    std::map<int, std::vector<uint8_t>> records;
    for (const auto& [n, r] : adv.talks) {
      std::vector<uint8_t> b(classic::kActRecordBytes);
      classic::encode_act(r, b.data());
      records[n] = b;
    }
    return record_file(records, classic::kActRecordBytes, 2);
  }
  if (stem == adv.base && (ext == ".OUT" || ext == ".OSM")) {
    if (const Level* l = find_level("-")) return ext == ".OUT" ? level_bytes(adv, *l) : object_bytes(*l);
  } else if (ext == ".CVE" || ext == ".SMB") {
    if (const Level* l = find_level(stem)) return ext == ".CVE" ? level_bytes(adv, *l) : object_bytes(*l);
  }
  return std::nullopt;
}

// The adventure's archive: its data files, the outdoor map with its objects
// and every level file, as members of a ZIP without folders. The object files
// of the levels stay out (the adventure's creator writes them) unless the
// source says "archive objects": a campaign's reset then restores them too.
std::optional<std::string> adventure_archive(const Adventure& adv, Diagnostics& diag) {
  std::vector<std::pair<std::string, std::string>> members;
  for (const char* ext : {".CRD", ".WPD", ".ARD", ".THD", ".INF", ".IN2", ".ACT", ".OUT", ".OSM"})
    if (auto bytes = adventure_file(adv, adv.base, ext)) members.emplace_back(adv.base + ext, *bytes);
  for (const Level& l : adv.levels)
    if (l.name != "-") {
      members.emplace_back(l.name + ".CVE", *adventure_file(adv, l.name, ".CVE"));
      if (adv.archive_objects) members.emplace_back(l.name + ".SMB", *adventure_file(adv, l.name, ".SMB"));
    }
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_t* archive = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &error) : nullptr;
  if (!archive) {
    diag.error("", 0, std::string("cannot make a ZIP archive: ") + zip_error_strerror(&error));
    zip_error_fini(&error);
    if (buffer) zip_source_free(buffer);
    return std::nullopt;
  }
  zip_source_keep(buffer);
  for (const auto& [name, bytes] : members) {
    zip_source_t* data = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    zip_int64_t index = data ? zip_file_add(archive, name.c_str(), data, ZIP_FL_ENC_CP437) : -1;
    if (index < 0) {
      if (data) zip_source_free(data);
      diag.error("", 0, "cannot add " + name + " to the archive");
      zip_discard(archive);
      zip_source_free(buffer);
      return std::nullopt;
    }
    // A fixed time keeps the archive the same from build to build.
    zip_file_set_dostime(archive, zip_uint64_t(index), 0, 0x5021, 0);
  }
  if (zip_close(archive) < 0) {
    diag.error("", 0, "cannot write the archive");
    zip_source_free(buffer);
    return std::nullopt;
  }
  std::string out;
  zip_stat_t st;
  if (zip_source_stat(buffer, &st) == 0 && zip_source_open(buffer) == 0) {
    out.resize(size_t(st.size));
    zip_int64_t got = zip_source_read(buffer, out.data(), st.size);
    zip_source_close(buffer);
    if (got != zip_int64_t(st.size)) out.clear();
  }
  zip_source_free(buffer);
  if (out.empty()) {
    diag.error("", 0, "cannot read the archive back");
    return std::nullopt;
  }
  return out;
}

std::optional<std::string> make_cnf(const Source& src, Diagnostics& diag) {
  classic::CnfRecord c;
  for (const Line& line : src.lines) {
    std::string text(datatool::trim(line.text));
    if (text.empty() || text[0] == '#') continue;
    size_t eq = text.find('=');
    if (eq == std::string::npos) {
      diag.error(src.name, line.number, "expected: name = value");
      continue;
    }
    std::string key(datatool::trim(text.substr(0, eq))), value(datatool::trim(text.substr(eq + 1)));
    Numbers num{diag, src.name, line.number};
    if (key == "creature path") c.creature_path = value;
    else if (key == "game path") c.game_path = value;
    else if (key == "program path") c.program_path = value;
    else if (key == "explored maps") c.explored_maps = uint8_t(num.get(value, 0, 1));
    else if (key == "graphic characters") c.graphic_chars = uint8_t(num.get(value, 0, 1));
    else if (key == "sound") c.sound_default = uint8_t(num.get(value, 0, 1));
    else if (key == "wizard password") c.wizard_password = value;
    else if (key == "visibility key" && value.size() == 1) c.visibility_key = uint8_t(value[0]);
    else if (key == "wizard key" && value.size() == 1) c.wizard_key = uint8_t(value[0]);
    else if (key == "slot editor keys" && value.size() == 4)
      for (int k = 0; k < 4; ++k) c.slot_editor_keys[size_t(k)] = uint8_t(value[size_t(k)]);
    else diag.error(src.name, line.number, "unknown setting: " + key);
    if (key.find("path") != std::string::npos && (value.size() > 72 || value.empty() || value.back() != '\\'))
      diag.error(src.name, line.number, "a path ends with a backslash and holds at most 72 characters");
    if (key == "wizard password" && value.size() > 6)
      diag.error(src.name, line.number, "the wizard password holds at most 6 characters");
  }
  if (!diag.ok()) return std::nullopt;
  std::string out(classic::kCnfRecordBytes, '\0');
  classic::encode_cnf(c, reinterpret_cast<uint8_t*>(out.data()));
  return out;
}

// The lines of a text source that go into its file: all but the "##" comments.
std::vector<Line> file_lines(const Source& src) {
  std::vector<Line> out;
  for (const Line& line : src.lines)
    if (line.text.rfind("##", 0) != 0) out.push_back(line);
  return out;
}

std::string text_copy(const Source& src) {
  std::string out;
  for (const Line& line : file_lines(src)) out += line.text + "\n";
  return out;
}

// The help viewer shows a topic's lines from their twelfth character in a box
// it clears 60 characters wide, and finds a topic at the first line that holds
// its name anywhere.
constexpr size_t kDocMargin = 11, kDocTextChars = 60;

// "NDV.DOC": the help topics, exactly those the game asks for, each found at
// its own title line.
void check_doc(const Source& src, Diagnostics& diag) {
  std::vector<std::string> asked = {classic::doc_topic::kDirection, classic::doc_topic::kThrow,
                                    classic::doc_topic::kChat, classic::doc_topic::kPraying};
  for (const char* topic : classic::doc_topic::kClassAbilities) asked.emplace_back(topic);
  const std::vector<Line> lines = file_lines(src);
  std::map<std::string, int> titles;  // topic, line
  int open = 0;                       // the title line of the topic being read
  for (const Line& line : lines) {
    auto fault = [&](const std::string& text) { diag.error(src.name, line.number, text); };
    const std::string& t = line.text;
    if (t.size() > kDocMargin + kDocTextChars)
      fault("the help shows " + std::to_string(kDocTextChars) + " characters after the margin of " +
            std::to_string(kDocMargin));
    if (t.rfind("[TOPIC]", 0) == 0) {
      if (open != 0) fault("a topic starts before the one on line " + std::to_string(open) + " ends with <>");
      open = line.number;
      const std::string name(datatool::trim(t.substr(7)));
      if (std::find(asked.begin(), asked.end(), name) == asked.end())
        fault("nothing in the game asks for the topic '" + name + "'");
      if (!titles.emplace(name, line.number).second) fault("the topic '" + name + "' stands twice");
    } else if (t.find("<>") != std::string::npos) {
      if (t != "<>") fault("a topic ends with a line of <> alone");
      if (open == 0) fault("<> ends no topic");
      open = 0;
    } else if (open == 0) {
      if (!datatool::trim(t).empty()) fault("a line outside a topic");
    } else if (t.find_first_not_of(' ') < std::min(t.size(), kDocMargin)) {
      fault("the first 11 characters of a help line are its margin and stay blank");
    }
  }
  if (open != 0) diag.error(src.name, open, "the topic does not end with <>");
  for (const std::string& topic : asked) {
    auto title = titles.find(topic);
    if (title == titles.end()) {
      diag.error(src.name, 0, "the game asks for the topic '" + topic + "', which is missing");
      continue;
    }
    for (const Line& line : lines) {
      if (line.text.find(topic) == std::string::npos) continue;
      if (line.number != title->second)
        diag.error(src.name, line.number, "'" + topic + "' stands here first, so the help would show this line's topic");
      break;
    }
  }
}

// "ndvstory.txt": the front menu's chronicle shows 79 characters a line.
void check_story(const Source& src, Diagnostics& diag) {
  for (const Line& line : file_lines(src))
    if (line.text.size() > 79) diag.error(src.name, line.number, "the chronicle shows 79 characters a line");
}

// "ADVENTS.NDV": up to nine adventures, each its base path ("C:\" and a name
// of up to eight letters or digits) and its title on the creator's list.
void check_adventure_list(const Source& src, Diagnostics& diag) {
  const std::vector<Line> lines = file_lines(src);
  if (lines.empty()) diag.error(src.name, 0, "the list holds no adventure");
  if (lines.size() % 2 != 0) diag.error(src.name, lines.back().number, "an adventure is a base path and a title");
  if (lines.size() > 18) diag.error(src.name, lines[18].number, "the creator offers at most nine adventures");
  for (size_t i = 0; i + 1 < lines.size(); i += 2) {
    const std::string& base = lines[i].text;
    const std::string name = base.size() > 3 ? base.substr(3) : "";
    if (base.rfind("C:\\", 0) != 0 || name.empty() || name.size() > 8 ||
        name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789") != std::string::npos)
      diag.error(src.name, lines[i].number, "'" + base + "' is not a base path C:\\NAME");
    const std::string& title = lines[i + 1].text;
    if (title.empty() || title.size() > 73)
      diag.error(src.name, lines[i + 1].number, "a title holds 1 to 73 characters");
  }
}

// "NDVRUMORS": caveforg's status line shows 79 characters of a rumour and
// fills its table of 49 with different lines only.
void check_rumours(const Source& src, Diagnostics& diag) {
  std::map<std::string, int> seen;
  for (const Line& line : file_lines(src)) {
    if (line.text.empty() || line.text.size() > 79)
      diag.error(src.name, line.number, "a rumour holds 1 to 79 characters");
    auto [first, fresh] = seen.emplace(line.text, line.number);
    if (!fresh) diag.error(src.name, line.number, "the same rumour stands on line " + std::to_string(first->second));
  }
  if (seen.size() < 49) diag.error(src.name, 0, "the rumour table needs 49 different rumours");
}

}  // namespace

int main(int argc, char** argv) {
  Diagnostics diag("classicdata");
  if (argc != 3) return diag.usage("classicdata SOURCE OUTPUT");
  std::optional<Source> src = datatool::read_source(argv[1], diag);
  if (!src) return diag.exit_code();
  const std::filesystem::path output = argv[2];
  const std::string name = upper(output.filename().string());
  const std::string stem = upper(output.stem().string()), ext = upper(output.extension().string());
  std::optional<std::string> bytes;
  if (name == "NDV.CNF") {
    bytes = make_cnf(*src, diag);
  } else if (name == "PLAYED1" || name == "PLAYED2") {
    bytes = std::string();  // the campaign markers are empty: only their presence counts
  } else if (name == "NDV.DOC" || name == "NDVSTORY.TXT" || name == "ADVENTS.NDV" || name == "NDV.OVR" ||
             name == "NDVRUMORS") {
    if (name == "NDV.DOC") check_doc(*src, diag);
    if (name == "NDVSTORY.TXT") check_story(*src, diag);
    if (name == "ADVENTS.NDV") check_adventure_list(*src, diag);
    if (name == "NDVRUMORS") check_rumours(*src, diag);
    bytes = text_copy(*src);
  } else if (std::optional<Adventure> adv = parse_adventure(*src, diag)) {
    if (ext == ".DTA") {
      bytes = adventure_archive(*adv, diag);
    } else {
      bytes = adventure_file(*adv, stem, ext);
      if (!bytes) diag.error(src->name, 0, "the source makes no file named " + name);
    }
  }
  if (!bytes || !diag.ok()) return diag.report();
  return datatool::write_output(output, *bytes, diag) ? 0 : diag.exit_code();
}

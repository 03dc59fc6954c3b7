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
// The file made is chosen by OUTPUT's name; see data/classic/README.md.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "classic/core/act_record.h"
#include "classic/core/cnf_record.h"
#include "classic/core/creature_record_layout.h"
#include "classic/core/info_record.h"
#include "classic/core/item_record_layouts.h"
#include "classic/core/level_record.h"
#include "classic/core/location_record.h"
#include "classic/core/map_stuff_record.h"
#include "classic/core/message_line_record.h"
#include "data/tools/support/datatool.h"
#include "platform/dos/dos_names.h"

#include <zip.h>

namespace {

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

struct Page {
  int col = 1, row = 1;
  std::vector<std::string> rows;
};
// An object of a level's object file: its record, the slot the source gives it
// (0: the next free one in order) and its source line.
struct PlacedObject {
  classic::MapStuff record;
  int slot = 0;
  int line = 0;
};
struct Level {
  std::string name;  // "-" for the outdoor map
  int page_cols = 1, page_rows = 1;
  std::vector<Page> pages;
  std::vector<PlacedObject> objects;
  std::vector<classic::MapStuff> slots;  // 0..700 once every object has its slot
};

// The slots the walks of the game reach: they stop at the first empty one.
constexpr int kWalkedSlots = 300;

struct Adventure {
  std::string base;
  std::map<int, uint8_t> legend;
  std::map<int, std::vector<uint8_t>> weapons, armours, items, creatures, infos, message_lines;
  std::vector<std::vector<uint8_t>> locations;
  std::vector<Level> levels;
  std::map<int, classic::ActRecord> talks;  // the ".ACT" records, by number
  bool archive_objects = false;  // the archive packs the levels' object files too
};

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
  std::vector<int> line_of(classic::kObjectFileRecords, 0);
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
  for (size_t m = 0; m < 5; ++m) r.modes[m] = m < f[12].size() && f[12][m] == 'X' ? 'X' : '-';
  // Then, in any order: the information record and the word "magical".
  for (size_t extra = 13; extra < f.size(); ++extra) {
    if (f[extra] == "magical") r.magical = 1;
    else r.info = uint8_t(num.get(f[extra], 0, 255));
  }
  std::vector<uint8_t> b(classic::kWpdRecordBytes);
  classic::encode_wpd(r, b.data());
  adv.weapons[int(num.get(words_of(f[0])[1], 0, 999))] = b;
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
  std::vector<uint8_t> b(classic::kArdRecordBytes);
  classic::encode_ard(r, b.data());
  adv.armours[int(num.get(words_of(f[0])[1], 0, 999))] = b;
}

// A thing record of the things file.
void read_item(const std::vector<std::string>& f, Numbers& num, Adventure& adv) {
  classic::ThdRecord r;
  r.name = f[1];
  r.type = uint8_t(num.get(f[2], 0, 255));
  r.count = int16_t(num.get(f[3], -32768, 32767));
  r.price = uint8_t(num.get(f[4], 0, 255));
  r.subtype = uint8_t(num.get(f[5], 0, 59));  // a magic thing's effect number, a tool's kind, a food's quality
  if (f.size() == 7) r.info = uint8_t(num.get(f[6], 0, 255));
  std::vector<uint8_t> b(classic::kThdRecordBytes);
  classic::encode_thd(r, b.data());
  adv.items[int(num.get(words_of(f[0])[1], 0, 999))] = b;
}

// A creature record of the creatures file, with its named extras.
void read_creature(const std::vector<std::string>& f, Numbers& num, Adventure& adv) {
  classic::CrdRecord r;
  r.name = f[1];
  r.glyph = f[2].substr(0, 1);
  r.personal_name = f[3];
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
  std::vector<uint8_t> b(classic::kCrdRecordBytes);
  classic::encode_crd(r, b.data());
  adv.creatures[int(num.get(words_of(f[0])[1], 0, 500))] = b;
}

// An information page: up to 20 lines of at most 35 characters.
void read_info(const std::vector<std::string>& f, Numbers& num, Adventure& adv) {
  classic::InfRecord r;
  for (size_t l = 1; l < f.size(); ++l) {
    if (f[l].size() > classic::kInfLineChars)
      num.error("an information line holds at most 35 characters");
    r.lines[l - 1] = f[l];
  }
  std::vector<uint8_t> b(classic::kInfRecordBytes);
  classic::encode_inf(r, b.data());
  adv.infos[int(num.get(words_of(f[0])[1], 0, 9999))] = b;
}

// A message line: two texts of at most 40 characters, shown as one message.
void read_message_line(const std::vector<std::string>& f, Numbers& num, Adventure& adv) {
  classic::In2Record r;
  r.first = f[1];
  r.second = f[2];
  if (r.first.size() > 40 || r.second.size() > 40)
    num.error("a message line's text holds at most 40 characters");
  std::vector<uint8_t> b(classic::kIn2RecordBytes);
  classic::encode_in2(r, b.data());
  adv.message_lines[int(num.get(words_of(f[0])[1], 1, 9999))] = b;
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
  std::vector<uint8_t> b(classic::kLocRecordBytes);
  classic::encode_loc(r, b.data());
  adv.locations.push_back(b);
}

// A talk record: greeting, farewell, completion line, then up to eight opening lines.
void read_talk(const std::vector<std::string>& f, Numbers& num, Adventure& adv) {
  classic::ActRecord r;
  r.greeting = f[1];
  r.farewell_line = f[2];
  r.completion = f[3];
  for (size_t l = 4; l < f.size(); ++l) r.intro_lines[l - 4] = f[l];
  for (const std::string* t : {&r.greeting, &r.farewell_line, &r.completion})
    if (t->size() > 80) num.error("a talk text holds at most 80 characters");
  for (const std::string& t : r.intro_lines)
    if (t.size() > 80) num.error("a talk text holds at most 80 characters");
  if (!r.completion.empty() && (r.completion[0] < '0' || r.completion[0] > '9'))
    num.error("a completion line starts with its key, a digit");
  adv.talks[int(num.get(words_of(f[0])[1], 1, 255))] = r;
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
  for (const std::string& t : e.lines)
    if (t.size() > 40) num.error("a reply line holds at most 40 characters");
}

// "page COLUMN ROW" and the 23 rows of 40 symbols that follow it; i moves to
// the last of them.
void read_page(const std::vector<std::string>& w, const Source& src, size_t& i, Numbers& num, Level& level) {
  level.pages.push_back(Page{int(num.get(w[1], 1, level.page_cols)), int(num.get(w[2], 1, level.page_rows)), {}});
  Page* page = &level.pages.back();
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

std::string text_copy(const Source& src) {
  std::string out;
  for (const Line& line : src.lines)
    if (line.text.rfind("##", 0) != 0) out += line.text + "\n";
  return out;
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

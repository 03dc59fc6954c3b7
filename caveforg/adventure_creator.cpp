// The adventure creator's flow: configuration, the adventure list, unpacking the
// adventure's archive, the village, the location file and the 18 dungeon levels
// with their stairs, contents and files.
#include "caveforg/adventure_creator.h"

#include <vector>

#include "caveforg/placements.h"
#include "classic/core/cnf_record.h"
#include "classic/core/creature_record_layout.h"
#include "classic/core/death_and_scores.h"
#include "classic/core/stopped_work.h"
#include "classic/core/game_state.h"
#include "classic/core/item_record_layouts.h"
#include "classic/core/level_record.h"
#include "classic/core/location_record.h"
#include "classic/core/map_stuff_record.h"
#include "classic/core/random.h"
#include "classic/core/random_adventure.h"
#include "classic/core/text_screen.h"
#include "platform/pc.h"

namespace caveforg {

RunState run;

namespace {

using classic::random_below;
using namespace classic::mapchar;
namespace crt = pc::crt;

const char* const kTitle = "CaveForg 1.00 - random adventures for the classic game";

void line(const std::string& text = "") { crt::writeln(text); }

// --- the screen as the map -------------------------------------------------

void map_colours() {
  if (run.hidden) {
    crt::textcolor(crt::kBlue);
    crt::textbackground(crt::kBlue);
  } else {
    crt::textcolor(crt::kWhite);
    crt::textbackground(crt::kBlack);
  }
}

}  // namespace

uint8_t map_at(int x, int y) {
  if (x < 1 || x > 80 || y < 1 || y > 25) return 0;
  return classic::screen_char(x, y);
}

void map_put(int x, int y, uint8_t ch) {
  if (x < 1 || x > classic::kPageColumns || y < 1 || y > classic::kPageRows) return;
  map_colours();
  crt::gotoxy(x, y);
  crt::write_char(char(ch));
}

void show_step(const std::string& text) {
  crt::textcolor(crt::kWhite);
  crt::textbackground(crt::kBlack);
  crt::gotoxy(48, 6);
  crt::write(text.substr(0, 32));
  crt::clreol();
}

void show_state(const std::string& text) {
  crt::textcolor(crt::kYellow);
  crt::textbackground(crt::kBlack);
  crt::gotoxy(57, 4);
  crt::write(text);
}

// --- record writers --------------------------------------------------------

int first_free_object() {
  std::array<uint8_t, classic::kMapStuffBytes> b{};
  for (int record = 1; record <= 300; ++record) {
    classic::record_read(run.objects, record, b.data());
    if (classic::decode_map_stuff(b.data()).kind == classic::stuff::kEmpty) return record;
  }
  return 0;
}

void write_object(int record, uint8_t kind, int x, int y, int32_t value, int region) {
  classic::MapStuff m;
  m.kind = kind;
  m.region_x = m.region_y = uint8_t(region);
  m.page_col = m.page_row = 1;
  m.x = uint8_t(x);
  m.y = uint8_t(y);
  m.value = value;
  std::array<uint8_t, classic::kMapStuffBytes> b{};
  classic::encode_map_stuff(m, b.data());
  classic::record_write(run.objects, record, b.data());
}

void create_object_file(const std::string& name) {
  if (!classic::record_create(run.objects, name, classic::kMapStuffBytes))
    classic::io_error_stop("cannot create", name);
  std::vector<uint8_t> empty(size_t(classic::kObjectFileRecords) * classic::kMapStuffBytes, 0);
  for (int record = 0; record < classic::kObjectFileRecords; ++record)
    classic::record_write(run.objects, record, empty.data() + size_t(record) * classic::kMapStuffBytes);
}

void place_object(uint8_t kind, int x, int y, int32_t value) {
  using namespace classic::stuff;
  if (kind == kWeapon || kind == kArmour || kind == kItem || kind == kMagicItem || kind == kKindOneItem) {
    for (int j = 1; j <= 20; ++j) {
      if (!run.container_used[size_t(j)] || run.container_filled[size_t(j)]) continue;
      // A container's record that already holds something is left alone: the
      // thing then gets a record of its own.
      std::array<uint8_t, classic::kMapStuffBytes> b{};
      classic::record_read(run.objects, 95 + 5 * j, b.data());
      run.container_filled[size_t(j)] = true;
      if (classic::decode_map_stuff(b.data()).kind != kEmpty) break;
      write_object(95 + 5 * j, kind, x, y, value);
      return;
    }
  }
  if (int record = first_free_object()) write_object(record, kind, x, y, value);
}

int next_free_location() {
  std::array<uint8_t, classic::kLocRecordBytes> b{};
  for (int record = 1; record < 100; ++record) {
    classic::record_read(run.locations, record, b.data());
    if (classic::decode_loc(b.data()).kind == 0) return record;
  }
  return 100;
}

void write_location(const Location& loc) {
  classic::LocRecord r;
  r.kind = loc.kind;
  r.name = loc.name;
  r.text = loc.text;
  r.x = uint8_t(loc.x);
  r.y = uint8_t(loc.y);
  r.page_col = r.page_row = 1;
  r.params = loc.params;
  std::array<uint8_t, classic::kLocRecordBytes> b{};
  classic::encode_loc(r, b.data());
  classic::record_write(run.locations, next_free_location(), b.data());
}

bool is_arrival(int x, int y) {
  return (x == run.up_arrival.x && y == run.up_arrival.y) || (x == run.down_arrival.x && y == run.down_arrival.y);
}

void reseed() {
  classic::randomize();
  classic::set_random_seed(classic::random_seed() + 7919u * ++run.reseeds);
}

// --- one dungeon level -----------------------------------------------------

namespace {

std::string level_name(int level) { return "RNDLV" + std::to_string(level); }

void status_panel() {
  crt::textcolor(crt::kWhite);
  crt::textbackground(crt::kBlack);
  crt::gotoxy(42, 1);
  crt::write(kTitle);
  crt::textcolor(crt::kYellow);
  const char* lines[] = {" This dungeon creating seems to",   "last forever but it actually takes",
                         "only 2.5 minutes. I`ve count it!",  "I bet you can spend 2.5 minutes of",
                         "your life wathcing this. Read those", "messages on the last line of this",
                         "screen if you get bored."};
  for (int i = 0; i < 7; ++i) {
    crt::gotoxy(42, 10 + i);
    crt::write(lines[i]);
  }
  crt::textcolor(crt::kWhite);
  crt::gotoxy(42, 4);
  crt::write("Current State: ");
  crt::gotoxy(42, 5);
  crt::write("Level: " + std::to_string(run.level));
  crt::gotoxy(42, 6);
  crt::write("Step: ");
  // The rumour line stops short of the last column, so the screen never scrolls.
  crt::textcolor(uint8_t(1 + random_below(15)));
  crt::textbackground(crt::kBlack);
  crt::gotoxy(1, 25);
  crt::write(run.rumours[size_t(1 + random_below(50))].substr(0, 79));
}

bool special_level() { return run.level == 6 || run.level == 12 || run.level == 18; }

void special_map() {
  const uint8_t fill = run.level == 6 ? kSwamp : run.level == 12 ? kTrees : kFloor;
  for (int y = 1; y <= classic::kPageRows; ++y)
    for (int x = 1; x <= classic::kPageColumns; ++x) {
      bool rock = y == 1 || y >= 21 || x == 1 || x == classic::kPageColumns;
      map_put(x, y, rock ? kRock : fill);
    }
  run.doors = 10;
}

// A stair on a room floor cell whose upper neighbour is room floor too, apart
// from the other stair and its arrival cell. Invalid when the level has none.
bool stair_fits(Cell c, Cell other) {
  if (!is_room_floor(map_at(c.x, c.y)) || !is_room_floor(map_at(c.x, c.y - 1))) return false;
  if (!other.valid()) return true;
  return c.x != other.x || (c.y != other.y && c.y != other.y - 1 && c.y - 1 != other.y);
}

Cell stair_cell(Cell other) {
  for (int tries = 0; tries < 500; ++tries) {
    Cell c = pick_room_cell();
    if (!c.valid()) return {};
    if (stair_fits(c, other)) return c;
  }
  for (int y = 3; y <= 22; ++y)
    for (int x = 2; x <= 39; ++x)
      if (stair_fits({x, y}, other)) return {x, y};
  return {};
}

void draw_stair(Cell c, uint8_t ch) {
  map_put(c.x, c.y, ch);
  if (ch != kExit && !run.hidden) {
    crt::textcolor(crt::kYellow);
    crt::gotoxy(c.x, c.y);
    crt::write_char(char(ch));
  }
}

void save_level() {
  show_state("[ SAVING ]             ");
  classic::LevelRecord rec;
  rec.set_page_grid(1, 1);
  rec.set_last_region(1, 1);
  for (int y = 1; y <= classic::kPageRows; ++y) {
    std::string row;
    for (int x = 1; x <= classic::kPageColumns; ++x) row += char(map_at(x, y));
    classic::set_page_row_text(rec.pages[0], y, row);
  }
  std::array<uint8_t, classic::kCaveRecordBytes> b{};
  classic::encode_level(rec, b.data(), b.size());
  classic::RecordFile file;
  const std::string name = level_name(run.level) + ".CVE";
  if (!classic::record_create(file, name, classic::kCaveRecordBytes)) classic::io_error_stop("cannot create", name);
  classic::record_write(file, 0, b.data());
  classic::record_close(file);
}

}  // namespace

void build_level() {
  const std::string name = level_name(run.level);
  // The seen map of an earlier game goes with the old adventure, when the new
  // one takes its place.
  reseed();

  Cell up, down;
  run.up_arrival = run.down_arrival = {};
  // Drawing attempts: a level of five doors or fewer is drawn again, and so is
  // one without a room that takes a stair. After 200 attempts the level
  // becomes an open cave like the special levels.
  for (int attempt = 0;; ++attempt) {
    // What a thrown-away attempt placed goes with its map (its creature
    // numbers stay used).
    if (attempt > 0) classic::record_close(run.objects);
    create_object_file(name + ".SMB");
    run.doors = 0;
    run.container_used.fill(false);
    run.container_filled.fill(false);
    crt::textbackground(crt::kBlue);
    crt::clrscr();
    status_panel();
    if (special_level() || attempt >= 200) {
      special_map();
      break;
    }
    show_state("Making Rooms");
    make_rooms();
    show_state("Making Corridors");
    make_corridors();
    fix_corridors();
    make_special_room();
    if (run.doors <= 5) continue;
    up = stair_cell({});
    if (!up.valid()) continue;
    down = run.level == kLevels ? Cell{} : stair_cell(up);
    if (run.level != kLevels && !down.valid()) continue;
    break;
  }

  const bool open_cave = !is_room_floor(map_at(up.x, up.y)) || !up.valid();
  if (open_cave) {
    // Special levels: both stairs and their arrival cells lie in the filled
    // rows 2..20, the down-stair in another column than the up-stair.
    up = {2 + random_below(38), 3 + random_below(18)};
    if (run.level != kLevels) {
      do down = {2 + random_below(38), 3 + random_below(16)};
      while (down.x == up.x);
    }
  }
  draw_stair(up, run.level == 1 ? kExit : kUpStairs);
  run.up_arrival = {up.x, up.y - 1};
  if (run.level == 1) {
    write_location({1, "RNDLV1", "RNDADV", 20, 22, {uint8_t(up.x), uint8_t(up.y - 1), 1, 1}});
    write_location({6, "RNDLV1", "RNDADV", up.x, up.y, {20, 21, 1, 1}});
  } else {
    write_location({6, name, level_name(run.level - 1), up.x, up.y,
                    {uint8_t(run.previous_down.x), uint8_t(run.previous_down.y - 1), 1, 1}});
    write_location({6, level_name(run.level - 1), name, run.previous_down.x, run.previous_down.y,
                    {uint8_t(up.x), uint8_t(up.y - 1), 1, 1}});
  }
  if (run.level != kLevels) {
    draw_stair(down, kDownStairs);
    run.down_arrival = {down.x, down.y - 1};
    run.previous_down = down;
  }

  show_state("Setting Furnitures etc.");
  // A key of the deep levels lies at a random cell of its level's open floor.
  auto lay_key = [](int item) { place_object(classic::stuff::kItem, 2 + random_below(38), 2 + random_below(19), item); };
  for (const placed::LevelKey& key : placed::kTowerKeys)
    if (key.level == run.level) lay_key(key.item);
  if (run.level == 6 || run.level == 12) {
    const bool swamp = run.level == 6;
    const placed::Span& folk = swamp ? placed::kSwampCreatures : placed::kDryads;
    for (int i = 0; i < 6; ++i) {
      int n = 0;
      for (int k = 0; k < 1000 && !n; ++k) {
        int d = folk.first + random_below(folk.count());
        if (!run.creature_used[size_t(d)]) n = d;
      }
      if (!n) break;
      run.creature_used[size_t(n)] = true;
      place_object(classic::stuff::kCreature, 2 + random_below(38), 2 + random_below(19), n);
      if (swamp) place_object(classic::stuff::kGold, 2 + random_below(38), 2 + random_below(19), 1 + random_below(40));
    }
  } else if (run.level == 18) {
    for (int i = 0; i < 6; ++i)
      if (random_below(5) == 0) place_object(classic::stuff::kGold, 2 + random_below(38), 2 + random_below(19), 1 + random_below(40));
  } else if (!open_cave) {
    for (int i = 0; i < 5; ++i) place_furniture();
    place_items_and_creatures();
  }
  // The office key the clerk lost lies there after everything else.
  if (run.level == placed::kOfficeKey.level) lay_key(placed::kOfficeKey.item);
  // The wanderers and guardians of the special room came before the stairs,
  // and the other creatures go on any floor cell, also one already taken.
  move_creatures_aside();
  if (!open_cave) clean_up_floors();
  // Both stairs are always reachable from each other.
  if (run.level != kLevels) connect_cells(up, down);
  save_level();
  classic::record_close(run.objects);
}

// --- the program -----------------------------------------------------------

bool adventure_list_text(const std::string& game_path, std::string& text) {
  const std::string list = game_path + classic::kAdventureList;
  // Random adventures of other folders named in an older list become this
  // folder's; the rest stays as it was.
  std::vector<std::pair<std::string, std::string>> entries;
  // Read as the bytes it holds: a stray end-of-file byte must not cut the list short.
  if (pc::DosFile* in = pc::dos_fopen(list.c_str(), "rb")) {
    auto read = [&](std::string& line) {
      char buffer[257];
      if (!pc::dos_fgets(buffer, sizeof buffer, in)) return false;
      line = buffer;
      while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
      return true;
    };
    std::string base, title;
    while (read(base)) {
      if (!read(title)) title.clear();
      entries.emplace_back(base, title);
    }
    pc::dos_fclose(in);
  } else if (pc::dos_exists(list.c_str())) {
    return false;
  } else {
    entries.emplace_back("RNDADV", "x");
  }
  text.clear();
  for (auto& [base, title] : entries) {
    if (classic::is_random_adventure(base)) {
      base = game_path + "RNDADV";
      title = "\xC4= NdV Random Adventure by CAVEFORG 1.00 =\xC4";
    }
    text += base + "\r\n" + title + "\r\n";
  }
  return true;
}

namespace {

// The whole bytes of a file; false when it cannot be read.
bool file_bytes(const std::string& path, std::string& bytes) {
  const int handle = pc::dos_open(path.c_str(), pc::kOpenRead | pc::kOpenBinary);
  if (handle < 0) return false;
  const long length = pc::dos_filelength(handle);
  bytes.assign(size_t(length < 0 ? 0 : length), '\0');
  const int got = bytes.empty() ? 0 : pc::dos_read(handle, bytes.data(), unsigned(bytes.size()));
  pc::dos_close(handle);
  return length >= 0 && got == int(bytes.size());
}

bool same_file_bytes(const std::string& a, const std::string& b) {
  std::string x, y;
  return file_bytes(a, x) && file_bytes(b, y) && x == y;
}

}  // namespace

NewAdventureWritten put_new_adventure_in_place(const std::string& game_path, const std::string& list_text) {
  const std::string folder = game_path + classic::kNewAdventureFolder;
  std::vector<std::string> names;
  pc::DosFindData found;
  for (int at = pc::dos_findfirst((folder + "\\*.*").c_str(), 0, &found); at == 0; at = pc::dos_findnext(&found))
    names.push_back(found.name);
  pc::dos_findclose(&found);
  // The adventure's files and the list go in as one set: the list makes the
  // adventure.
  std::vector<pc::SetFile> set;
  const std::string list = game_path + classic::kAdventureList;
  set.push_back({list, [&list_text](const std::string& to) {
                   return pc::write_new_file(to, list_text.data(), list_text.size());
                 }});
  for (const std::string& name : names) {
    const std::string from = folder + "\\" + name, to = game_path + name;
    // What is the same as the file in place (the archive's data, unchanged
    // in play) needs no replacing; what is no file of the adventure is none
    // of its set.
    if (!classic::names_a_random_adventure_file(game_path, to) || same_file_bytes(from, to)) {
      pc::dos_unlink(from.c_str());
      continue;
    }
    set.push_back({to, [from](const std::string& work_file) {
                     pc::dos_unlink(work_file.c_str());
                     return pc::dos_rename(from.c_str(), work_file.c_str()) == 0;
                   }});
  }
  // The seen maps of an earlier game go with the old adventure.
  for (int level = 1; level <= kLevels; ++level) {
    const std::string seen = game_path + level_name(level) + ".MAP";
    if (pc::dos_exists(seen.c_str())) set.push_back({seen, nullptr});
  }
  switch (pc::write_file_set(game_path + classic::kNewAdventureMark, set)) {
    case pc::SetWritten::kSaved: break;
    case pc::SetWritten::kNotReplaced: return NewAdventureWritten::kAtNextStart;
    default: return NewAdventureWritten::kNothing;
  }
  pc::dos_rmdir(folder.c_str());
  return NewAdventureWritten::kWhole;
}

namespace {

void wait_for_enter() {
  for (int i = 0; i < 10000; ++i) {
    const int k = classic::read_plain_key();
    if (k == 13 || k == 27 || k < 0) return;
  }
}

}  // namespace

int create_random_adventure() {
  run = RunState{};
  reseed();
  crt::textcolor(crt::kWhite);
  crt::textbackground(crt::kBlack);
  crt::clrscr();
  // What a stopped program left in the game's folder is settled first, so
  // that it never reaches the adventure made now.
  const std::vector<std::string> told = classic::settle_stopped_work();
  for (const std::string& text : told) line(text);
  if (!told.empty()) {
    // Read before the building screens take their place.
    line("[Press a key]");
    classic::read_key_code();
    line();
  }
  classic::RecordFile cnf_file;
  if (!classic::record_open(cnf_file, "NDV.CNF", classic::kCnfRecordBytes)) {
    line("NDV.CNF not found! Run CONFIG.EXE!");
    return 1;
  }
  std::array<uint8_t, classic::kCnfRecordBytes> cnf_bytes{};
  const bool read_ok = classic::record_try_read(cnf_file, 0, cnf_bytes.data());
  classic::record_close(cnf_file);
  const std::string game_path = read_ok ? classic::decode_cnf(cnf_bytes.data()).game_path : "";
  std::string dir = game_path.empty() ? "" : game_path.substr(0, game_path.size() - 1);
  if (!dir.empty() && dir.back() == ':') dir += '\\';
  if (!read_ok || dir.empty() || pc::dos_chdir(dir.c_str()) != 0) {
    line("Cannot change to the game directory " + game_path + "!");
    return 1;
  }
  // The adventure is made aside, in a work folder of the game's folder, and
  // takes the old one's place with the adventure list in one step at the end.
  std::string list_text;
  if (!adventure_list_text(game_path, list_text)) {
    line("Cannot read " + game_path + classic::kAdventureList + "!");
    return 1;
  }

  line(kTitle);
  line("Unpacking ... ");
  line();
  if (!pc::dos_exists("PKUNZIP.EXE")) {
    line("PKUNZIP.EXE missing from " + game_path + "!");
    line("Please: COPY PKUNZIP.EXE to " + game_path + "!");
    wait_for_enter();
    return 1;
  }
  const std::string work_folder = game_path + classic::kNewAdventureFolder;
  if (!pc::dos_exists(work_folder.c_str()) && pc::dos_mkdir(work_folder.c_str()) != 0) {
    line("Cannot make the work folder " + work_folder + "! Nothing was created.");
    return 1;
  }
  if (pc::dos_chdir(work_folder.c_str()) != 0) {
    line("Cannot change to the work folder " + work_folder + "! Nothing was created.");
    return 1;
  }
  run.game_path = game_path;
  int exit_code = 0;
  const std::string tool = game_path + "PKUNZIP.EXE";
  const int started =
      pc::dos_spawn(tool.c_str(), ("-o " + game_path + "RNDADV.DTA *.* > nul").c_str(), &exit_code);
  if (started != 0 || exit_code != 0) {
    // Nothing is opened when the archive could not be unpacked whole.
    line("Unpacking RNDADV.DTA failed (" +
         (started != 0 ? "PKUNZIP.EXE did not start" : "PKUNZIP.EXE exit code " + std::to_string(exit_code)) +
         ")! Nothing was created.");
    pc::dos_chdir(dir.c_str());
    return 1;
  }
  line();

  line("Creating village ... ");
  line();
  build_village_files();
  crt::textcolor(crt::kWhite);
  run.hidden = true;

  line("Creating locations ... ");
  line();
  if (!classic::record_open(run.items, "RNDADV.THD", classic::kThdRecordBytes))
    classic::io_error_stop("cannot open", "RNDADV.THD");
  if (!classic::record_open(run.creatures, "RNDADV.CRD", classic::kCrdRecordBytes)) classic::io_error_stop("cannot open", "RNDADV.CRD");
  if (!classic::record_create(run.locations, "RNDADV.LOC", classic::kLocRecordBytes))
    classic::io_error_stop("cannot create", "RNDADV.LOC");
  std::array<uint8_t, classic::kLocRecordBytes> empty{};
  for (int record = 0; record <= 600; ++record) classic::record_write(run.locations, record, empty.data());
  make_trainers();
  write_village_locations();
  run.special_used.fill(false);

  for (run.level = 1; run.level <= kLevels; ++run.level) build_level();

  classic::record_close(run.locations);
  classic::record_close(run.creatures);
  classic::record_close(run.items);
  crt::textcolor(crt::kWhite);
  crt::textbackground(crt::kBlack);
  crt::clrscr();
  line(kTitle);
  pc::dos_chdir(dir.c_str());
  switch (put_new_adventure_in_place(game_path, list_text)) {
    case NewAdventureWritten::kWhole: break;
    case NewAdventureWritten::kAtNextStart:
      line("The new adventure could not replace every file of the old one:");
      line("the next start of CAVEFORG, HEROGN or the game puts it in place.");
      return 1;
    case NewAdventureWritten::kNothing:
      line("The new adventure could not be written: the disk may be full.");
      line("The adventure as it was is kept.");
      return 1;
  }
  line("The random adventure RNDADV is ready. Create a hero for it with HEROGN.EXE.");
  return 0;
}

}  // namespace caveforg

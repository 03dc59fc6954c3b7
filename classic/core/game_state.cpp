#include "classic/core/game_state.h"

#include <algorithm>

#include "classic/core/text_screen.h"
#include "platform/pc.h"

namespace classic {

GameState game;
const pc::RunStateReset reset_game("game", game);
HeroRecord hero;
const pc::RunStateReset reset_hero("hero", hero);
CnfRecord cnf;
const pc::RunStateReset reset_cnf("cnf", cnf);
SessionFiles files;
const pc::RunStateReset reset_files("files", files);

void end_session_for(std::initializer_list<std::string> reason) {
  game.session_state = kAbnormalEnd;
  game.end_reason.assign(reason);
}

void clear_pending_key() {
  game.pending_key = 0;
  game.key_is_extended = false;
}

namespace {

std::array<uint8_t, 4> hero_cell() { return {hero.page_col, hero.page_row, hero.x, hero.y}; }

}  // namespace

bool trap_spent_here() {
  if (game.trap_spent_at != hero_cell()) game.trap_spent_at = {};
  return game.trap_spent_at == hero_cell();
}

void note_trap_spent() { game.trap_spent_at = hero_cell(); }

namespace {

constexpr int kTableBonus = 2;

// What a climb adds to a skill: the bonus, as far as 255.
uint8_t climbed(uint8_t& skill) {
  const uint8_t given = uint8_t(std::min(kTableBonus, 255 - skill));
  skill = uint8_t(skill + given);
  return given;
}

// The hero's skills as they are off the table: what the climb gave taken
// back, as far as 0 (a skill lowered on the table loses no more than it has).
void take_back(HeroRecord& h, const TableBonus& bonus) {
  h.skill_short = uint8_t(h.skill_short - std::min(h.skill_short, bonus.short_fighting));
  h.skill_defending = uint8_t(h.skill_defending - std::min(h.skill_defending, bonus.defending));
}

}  // namespace

void climb_table() {
  if (game.table_bonus.climbed) return;
  game.table_bonus.climbed = true;
  game.table_bonus.short_fighting = climbed(hero.skill_short);
  game.table_bonus.defending = climbed(hero.skill_defending);
}

void leave_table() {
  take_back(hero, game.table_bonus);
  game.table_bonus = {};
}

void write_hero_record() {
  // The save holds his own skills: the load gives a table's bonus to whoever
  // stands on a table, his step off takes it back.
  HeroRecord saved = hero;
  take_back(saved, game.table_bonus);
  std::array<uint8_t, kHeroRecordBytes> b{};
  encode_hero(saved, b.data());
  record_write(files.save, 0, b.data());
}

std::string shop_place(uint8_t kind) { return "SHOP" + std::to_string(kind); }

uint8_t shop_kind_of_place(const std::string& place) {
  for (ShopKind kind : kShopKinds)
    if (place == shop_place(kind)) return kind;
  return 0;
}

std::string game_file(const std::string& name) { return cnf.game_path + name; }

bool is_random_adventure(const std::string& adventure_base) {
  return ascii_upper(adventure_base).find("RNDADV") != std::string::npos;
}

}  // namespace classic

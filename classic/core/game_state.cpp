#include "classic/core/game_state.h"

#include <algorithm>

#include "classic/core/run_reset.h"
#include "classic/core/text_screen.h"

namespace classic {

GameState game;
const RunStateReset reset_game("game", game);
HeroRecord hero;
const RunStateReset reset_hero("hero", hero);
CnfRecord cnf;
const RunStateReset reset_cnf("cnf", cnf);
SessionFiles files;
const RunStateReset reset_files("files", files);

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

void write_hero_record() {
  // The save holds his own skills, without the 2 and 2 a climbed table gives:
  // the load gives them to whoever stands on a table, his step off takes them.
  HeroRecord saved = hero;
  if (game.table_bonus) {
    saved.skill_short = uint8_t(std::max(0, saved.skill_short - 2));
    saved.skill_defending = uint8_t(std::max(0, saved.skill_defending - 2));
  }
  std::array<uint8_t, kHeroRecordBytes> b{};
  encode_hero(saved, b.data());
  record_write(files.save, 0, b.data());
}

std::string game_file(const std::string& name) { return cnf.game_path + name; }

bool is_random_adventure(const std::string& adventure_base) {
  return ascii_upper(adventure_base).find("RNDADV") != std::string::npos;
}

}  // namespace classic

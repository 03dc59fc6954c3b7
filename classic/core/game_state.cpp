#include "classic/core/game_state.h"

namespace classic {

GameState game;
HeroRecord hero;
CnfRecord cnf;
SessionFiles files;

std::string game_file(const std::string& name) { return cnf.game_path + name; }

}  // namespace classic

// The rumour file "NDVRUMORS": one rumour a line in the game path.
#include "classic/core/rumour_file.h"

#include "classic/core/game_state.h"
#include "classic/core/random.h"
#include "platform/pc.h"

namespace classic {

bool read_rumour(pc::DosFile* file, std::string& line) {
  line.clear();
  char buffer[258];
  bool any = false;
  while (pc::dos_fgets(buffer, sizeof buffer, file)) {
    any = true;
    std::string part(buffer);
    bool ended = !part.empty() && part.back() == '\n';
    while (!part.empty() && (part.back() == '\n' || part.back() == '\r')) part.pop_back();
    if (line.size() < 255) line += part.substr(0, 255 - line.size());
    if (ended) break;
  }
  return any;
}

std::string pick_rumour_line() {
  const std::string name = game_file("NDVRUMORS");
  pc::DosFile* file = pc::dos_fopen(name.c_str(), "r");
  if (!file) return "";
  std::string line;
  int count = 0;
  while (read_rumour(file, line)) ++count;
  if (count < 1) count = 1;
  pc::dos_fclose(file);
  file = pc::dos_fopen(name.c_str(), "r");
  if (!file) return "";
  randomize();
  const int n = random_below(count);
  for (int i = 0; i < n && read_rumour(file, line); ++i) {
  }
  // The first non-empty line from the drawn one on; the empty string when the
  // rest of the file is empty.
  std::string rumour;
  while (read_rumour(file, line))
    if (!line.empty()) {
      rumour = line;
      break;
    }
  pc::dos_fclose(file);
  return rumour;
}

}  // namespace classic

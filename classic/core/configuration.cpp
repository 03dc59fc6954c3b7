/*
 * Loads the NDV.CNF configuration record into the global `cnf` and checks the free space on the
 * drives named by the first letters of the creature and game paths. read_cnf_record opens the
 * file, reads record 0, and closes the file before judging the read; it decodes into `cnf` only
 * when the read was whole. load_cnf just reports that outcome. read_cnf ends the program when the
 * file is missing or damaged. When a drive is too full it clears the screen, marks the session as
 * an abnormal end and waits for Enter before returning.
 */
#include "classic/core/configuration.h"

#include <array>

#include "classic/core/game_state.h"
#include "classic/core/text_screen.h"
#include "platform/pc.h"

namespace classic {

// The creature drive is tested first, so when both drives are short the answer is 1; (50000,
// 100000) gives 1, and (90000, 100000) gives 2.
int free_space_problem(uint64_t creature_free, uint64_t game_free) {
  if (creature_free < kCreatureDriveNeed) return 1;
  if (game_free < kGameDriveNeed) return 2;
  return 0;
}

uint64_t drive_free_bytes(char drive_letter) {
  // Lowercase letters are moved to uppercase, then 'A' becomes 1: 'c' becomes 'C' (67), which
  // gives drive 3. Anything below 'A' gives a number under 1 and counts as no free space.
  int drive = (drive_letter >= 'a' && drive_letter <= 'z' ? drive_letter - 32 : drive_letter) - 64;
  if (drive < 1) return 0;
  pc::DosDiskFree info;
  if (pc::dos_getdiskfree(drive, &info) != 0) return 0;
  // The cluster count is widened to 64 bits before multiplying: 1000 clusters of 8 sectors of 512
  // bytes give 4,096,000 bytes.
  return uint64_t(info.avail_clusters) * info.sectors_per_cluster * info.bytes_per_sector;
}

namespace {

enum class CnfRead { kWhole, kMissing, kDamaged };

CnfRead read_cnf_record() {
  RecordFile file;
  std::array<uint8_t, kCnfRecordBytes> b{};
  if (!record_open(file, "NDV.CNF", kCnfRecordBytes)) return CnfRead::kMissing;
  const bool whole = record_try_read(file, 0, b.data());
  // The file is closed whatever the read gave; on a short read `cnf` is left as it was.
  record_close(file);
  if (!whole) return CnfRead::kDamaged;
  cnf = decode_cnf(b.data());
  return CnfRead::kWhole;
}

}  // namespace

bool load_cnf() { return read_cnf_record() == CnfRead::kWhole; }

void read_cnf() {
  const CnfRead read = read_cnf_record();
  if (read != CnfRead::kWhole) {
    pc::crt::writeln();
    pc::crt::writeln(read == CnfRead::kMissing ? "NDV.CNF missing \xFE Run CONFIG.EXE!"
                                               : "NDV.CNF is damaged \xFE Run CONFIG.EXE!");
    pc::crt::writeln();
    pc::exit_program(0);
  }
  // An empty path gives 0 free bytes, so it always fails its drive check.
  uint64_t creature_free = cnf.creature_path.empty() ? 0 : drive_free_bytes(cnf.creature_path[0]);
  uint64_t game_free = cnf.game_path.empty() ? 0 : drive_free_bytes(cnf.game_path[0]);
  int problem = free_space_problem(creature_free, game_free);
  // On a space problem read_cnf does not exit: it returns after Enter with session_state set to
  // kAbnormalEnd, for the caller to act on.
  if (problem == 0) return;
  pc::crt::clrscr();
  game.session_state = kAbnormalEnd;
  if (problem == 1) {
    pc::crt::writeln("Creature Path [" + cnf.creature_path + "] full!");
    pc::crt::writeln("Creature path must have must have at least 82 kb free space.");
  } else {
    pc::crt::writeln("NdV Path [" + cnf.game_path + "] full!");
    pc::crt::writeln("Ndv Path must have must have at least 200 kb free space.");
  }
  pc::crt::writeln("Please correct error! <PRESS ENTER>");
  wait_for_enter();
}

}  // namespace classic

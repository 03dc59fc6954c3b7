// The game's sounds by name: the sound libraries "SOUND1.SND".."SOUND14.SND"
// that hold the names of the sound table (sound_table.h), and the one bank that
// is resident at a time.
//
// A sound library, little-endian: entry count (u16) at 0; from 2, 16-byte entries
// of name (8 bytes, not necessarily zero-terminated), offset of the sample from
// the start of the file (u32) and size in bytes (u32); the samples are signed
// 8-bit mono at 22050 Hz.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ndv/interface/mixer.h"
#include "ndv/interface/sound_table.h"

namespace ndv {

constexpr int kMaxBankSounds = 20;
constexpr size_t kLibHeaderBytes = 2;
constexpr size_t kLibEntryBytes = 16;
constexpr size_t kLibNameBytes = 8;

// "SOUND%d.SND" of bank n (file number n + 1).
std::string sound_library_name(int bank);

struct BankSound {
  char name[20] = {};
  SampleRecord* sample = nullptr;  // none when it did not load
};

struct SoundBank {
  int number = -1;
  int count = 0;
  std::array<BankSound, kMaxBankSounds> sounds{};
  // Heap bytes that samples may take; a load past it counts as out of memory.
  size_t memory_limit = SIZE_MAX;
  size_t memory_used = 0;
  // Banks whose missing file or failed allocation has been reported.
  std::array<bool, kSoundBanks> reported{};
};

// The sounds kept loaded for the whole run of the program.
struct SoundBanks {
  SoundBank resident_bank;
  // While on, open_sound finds its sounds inside this library file.
  bool library_on = false;
  std::string library_file;
  // The bank load_sound_bank is filling (-1: none), for its reports, and
  // whether a sample of it found no memory.
  int loading_bank = -1;
  bool out_of_memory = false;
};
extern SoundBanks sound_banks;

int file_exists(const char* file);
int set_sound_library(const char* file);
void clear_sound_library();
// Opens the sample `name` (in library mode, inside the library); the DOS handle,
// or -1 when there is none, and its length in bytes.
int open_sound(const char* name, uint32_t* length);
// Loads the sample into slot `slot` of the resident bank; 0 when there is none
// (the slot stays empty). A failed allocation empties the slot and reports once.
int load_sample(int slot, const char* name);
void free_sample(int slot);
// A sample did not fit in memory: reported once for the bank, as a note.
void sound_out_of_memory();
// Makes bank n resident. A missing library or a failed allocation is reported
// once; the bank is then resident without those sounds, and the game goes on.
void load_sound_bank(int bank);
// Stops every voice that plays a sample of the resident bank and frees it.
void free_sound_bank();
// The library's first entry that matches the first 8 characters of `name`
// without regard to case.
bool library_name_matches(const char* entry_name, std::string_view name);

}  // namespace ndv

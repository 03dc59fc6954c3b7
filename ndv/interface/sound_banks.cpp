/*
 * Loads the samples of one sound bank into memory from its sound library and frees them again.
 * load_sound_bank copies the bank's names out of sound_table, turns library mode on with
 * set_sound_library, and calls load_sample for each slot. open_sound then opens the library rather
 * than a file of the sample's name, and find_in_library leaves the handle at the sample's bytes.
 * sound_banks is shared state: library_on and library_file steer open_sound, loading_bank names
 * the bank for reports, and memory_used counts each sample as its record plus its bytes, so
 * free_sample subtracts exactly what load_sample added.
 */
#include "ndv/interface/sound_banks.h"

#include <cctype>
#include <cstdio>
#include <new>
#include <vector>

#include "ndv/interface/note_calls.h"

namespace ndv {

SoundBanks sound_banks;

namespace {

// Little-endian: bytes 10 20 00 00 give 0x2010.
uint32_t read_u32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Reads exactly `count` bytes; false on a short read.
bool read_exact(int handle, void* buffer, uint32_t count) {
  return pc::dos_read(handle, buffer, count) == int(count);
}

// Seeks the library's entry for `name`; 0 length when there is none or its
// sample lies outside the file.
uint32_t find_in_library(int handle, std::string_view name) {
  long file_length = pc::dos_filelength(handle);
  uint8_t header[kLibHeaderBytes];
  if (!read_exact(handle, header, kLibHeaderBytes)) return 0;
  // Entry count as a little-endian u16; a short read of any entry before the match ends the search
  // with 0.
  const unsigned count = unsigned(header[0] | header[1] << 8);
  for (unsigned i = 0; i < count; ++i) {
    uint8_t entry[kLibEntryBytes];
    if (!read_exact(handle, entry, kLibEntryBytes)) return 0;
    if (!library_name_matches(reinterpret_cast<const char*>(entry), name)) continue;
    const uint32_t offset = read_u32(entry + kLibNameBytes);
    const uint32_t size = read_u32(entry + kLibNameBytes + 4);
    // The offset is checked first so that file_length - offset cannot wrap; with a 1000-byte file,
    // offset 900 and size 200 give 200 > 100, so the entry counts as absent.
    if (file_length < 0 || offset > uint32_t(file_length) || size > uint32_t(file_length) - offset)
      return 0;
    // Leaves the handle at the sample's first byte, where load_sample reads `size` bytes.
    if (pc::dos_lseek(handle, long(offset), pc::kDosSeekSet) != long(offset)) return 0;
    return size;
  }
  return 0;
}

void report_once(int bank, const std::string& note) {
  // Out-of-range banks, including loading_bank's -1 outside a load, report nothing; nothing here
  // clears reported, so a bank's note appears once.
  if (bank < 0 || bank >= kSoundBanks || sound_banks.resident_bank.reported[bank]) return;
  sound_banks.resident_bank.reported[bank] = true;
  report_note(note);
}

}  // namespace

std::string sound_library_name(int bank) {
  char name[24];
  // Bank 0 gives "SOUND1.SND".
  std::snprintf(name, sizeof name, "SOUND%d.SND", bank + 1);
  return name;
}

bool library_name_matches(const char* entry_name, std::string_view name) {
  // Compares up to 8 bytes, padding `name` with zeros: "door" matches an entry "DOOR" followed by
  // a zero, since both reach zero at index 4; a name of 8 or more characters matches on its first
  // 8 alone, as the entry need not end in zero.
  for (size_t i = 0; i < kLibNameBytes; ++i) {
    const char a = i < name.size() ? name[i] : '\0';
    const char b = entry_name[i];
    if (std::toupper(static_cast<unsigned char>(a)) != std::toupper(static_cast<unsigned char>(b)))
      return false;
    if (a == '\0') return true;
  }
  return true;
}

int file_exists(const char* file) {
  int handle = pc::dos_open(file, pc::kOpenRead | pc::kOpenBinary);
  if (handle < 0) return 0;
  pc::dos_close(handle);
  return 1;
}

int set_sound_library(const char* file) {
  sound_banks.library_on = true;
  sound_banks.library_file = file;
  // Library mode goes on even when the file is absent; on 0 the caller clears it, as
  // load_sound_bank does.
  return file_exists(file);
}

void clear_sound_library() { sound_banks.library_on = false; }

int open_sound(const char* name, uint32_t* length) {
  *length = 0;
  const char* file = sound_banks.library_on ? sound_banks.library_file.c_str() : name;
  int handle = pc::dos_open(file, pc::kOpenRead | pc::kOpenBinary);
  if (handle < 0) return -1;
  if (sound_banks.library_on) {
    *length = find_in_library(handle, name);
  } else {
    long size = pc::dos_filelength(handle);
    *length = size > 0 ? uint32_t(size) : 0;
  }
  // A zero length, whether an empty file, a missing entry or one outside the library, counts as no
  // sound, and the handle is closed here.
  if (*length == 0) {
    pc::dos_close(handle);
    return -1;
  }
  return handle;
}

void sound_out_of_memory() {
  sound_banks.out_of_memory = true;
  report_once(sound_banks.loading_bank, "!Not enough memory! Disable sounds -> NDV NOSOUND");
}

int load_sample(int slot, const char* name) {
  uint32_t length = 0;
  int handle = open_sound(name, &length);
  if (handle < 0) return 0;
  SoundBank& bank = sound_banks.resident_bank;
  const size_t need = sizeof(SampleRecord) + length;
  SampleRecord* record = nullptr;
  uint8_t* data = nullptr;
  // Compared as a subtraction so nothing is added to memory_used before the check; with the
  // default SIZE_MAX limit only the allocations themselves can fail.
  if (need <= bank.memory_limit - bank.memory_used) {
    record = new (std::nothrow) SampleRecord;
    data = new (std::nothrow) uint8_t[length];
  }
  if (!record || !data) {
    delete record;
    delete[] data;
    pc::dos_close(handle);
    sound_out_of_memory();
    return 0;
  }
  const bool read_ok = read_exact(handle, data, length);
  pc::dos_close(handle);
  // A short read drops the sample without setting out_of_memory, so the rest of the bank still
  // loads.
  if (!read_ok) {
    delete record;
    delete[] data;
    return 0;
  }
  record->data = data;
  record->length = length;
  // Counted only once the sample is stored; free_sample subtracts the same amount.
  bank.memory_used += need;
  bank.sounds[slot].sample = record;
  return 1;
}

void free_sample(int slot) {
  // A reference into the slot, so the null written at the end empties it.
  SampleRecord*& record = sound_banks.resident_bank.sounds[slot].sample;
  if (!record) return;
  sound_banks.resident_bank.memory_used -= sizeof(SampleRecord) + record->length;
  delete[] record->data;
  delete record;
  record = nullptr;
}

void load_sound_bank(int bank) {
  SoundBank& b = sound_banks.resident_bank;
  b.count = 0;
  for (const SoundEntry& row : sound_table) {
    // Rows past the 20th of a bank are skipped; names longer than 19 characters are cut to fit
    // with their terminator.
    if (row.bank != bank || b.count == kMaxBankSounds) continue;
    BankSound& sound = b.sounds[b.count++];
    std::snprintf(sound.name, sizeof sound.name, "%s", row.name);
    sound.sample = nullptr;
  }
  const std::string file = sound_library_name(bank);
  b.number = bank;
  // The names stay in their slots without samples, so the bank is resident but silent.
  if (!set_sound_library(file.c_str())) {
    clear_sound_library();
    report_once(bank, "!The sound library " + file + " is missing.");
    return;
  }
  sound_banks.loading_bank = bank;
  sound_banks.out_of_memory = false;
  // loading_bank is set first so that sound_out_of_memory reports against this bank; the loop
  // stops at the first sample that finds no memory.
  for (int slot = 0; slot < b.count && !sound_banks.out_of_memory; ++slot) load_sample(slot, b.sounds[slot].name);
  // Out of memory: the bank goes without its sounds rather than with half of them.
  if (sound_banks.out_of_memory)
    for (int s = 0; s < b.count; ++s) free_sample(s);
  sound_banks.loading_bank = -1;
  // Library mode goes off again, so later open_sound calls open files by name.
  clear_sound_library();
}

void free_sound_bank() {
  SoundBank& b = sound_banks.resident_bank;
  {
    // Voices still playing a sample of this bank are cleared inside the InterruptsOff scope before
    // the samples are deleted below, so no voice is left pointing at freed bytes.
    InterruptsOff off;
    for (int v = 0; v < kVoices; ++v) {
      if (!mixer.busy[v]) continue;
      for (int s = 0; s < b.count; ++s)
        if (b.sounds[s].sample && mixer.voices[v].sample == b.sounds[s].sample) clear_voice(v);
    }
  }
  for (int s = 0; s < b.count; ++s) free_sample(s);
  b.count = 0;
  // Number -1 marks that no bank is resident, as at the start.
  b.number = -1;
}

}  // namespace ndv

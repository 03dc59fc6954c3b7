// The lowest layer of ndv: conventional memory from the extender, the current
// directory and free disk space and the keyboard.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc.h"

namespace ndv {

// Keys as get_key gives them: extended keys in the platform's encoding
// (pc::extended_key, pc::kExtendedKey + scan code), but Alt+A..Alt+X, which come
// as kAltKey + letter index (A = 0).
constexpr int kAltKey = 2000;
constexpr int kKeyBackspace = 8, kKeyEnter = 13, kKeyEscape = 27;
constexpr int kKeyF1 = pc::extended_key(pc::scan::kF1), kKeyF2 = pc::extended_key(pc::scan::kF2),
              kKeyF3 = pc::extended_key(pc::scan::kF3), kKeyF4 = pc::extended_key(pc::scan::kF4),
              kKeyF5 = pc::extended_key(pc::scan::kF5), kKeyF6 = pc::extended_key(pc::scan::kF6);
constexpr int kKeyHome = pc::extended_key(pc::scan::kHome), kKeyUp = pc::extended_key(pc::scan::kUp),
              kKeyPgUp = pc::extended_key(pc::scan::kPgUp), kKeyLeft = pc::extended_key(pc::scan::kLeft),
              kKeyRight = pc::extended_key(pc::scan::kRight), kKeyEnd = pc::extended_key(pc::scan::kEnd),
              kKeyDown = pc::extended_key(pc::scan::kDown), kKeyPgDn = pc::extended_key(pc::scan::kPgDn);
// The keypad's grey minus, centre 5 and grey plus.
constexpr int kKeyPadMinus = pc::extended_key(pc::scan::kPadMinus),
              kKeyPadCentre = pc::extended_key(pc::scan::kPadCentre),
              kKeyPadPlus = pc::extended_key(pc::scan::kPadPlus);

// A conventional-memory block of at least `bytes` (bytes / 16 + 1 paragraphs).
// Returns its linear address and stores its selector; 0 (and selector 0) when
// DOS memory is exhausted.
uint32_t alloc_dos_memory(uint32_t bytes, uint16_t* selector);
void free_dos_memory(uint16_t selector);
// (bytes + 15) / 16 paragraphs; 0 on failure, else the linear address, with the
// selector stored when `selector` is given.
uint32_t alloc_dos_paragraphs(uint32_t bytes, uint16_t* selector);

// The current directory ("C:\..."); empty when it cannot be asked.
std::string current_dir();
// The drive letter of the current directory.
char current_drive();
// Free space of a drive in megabytes, rounded up; 0 when it cannot be asked.
int free_disk_mb(char drive_letter);

// The keys get_key answers itself with a call of a layer above: F10 takes a
// screenshot (take_screenshot, handed in by hand_in_call_tables; tests may put
// a recorder in).
struct KeyCalls {
  void (*f10)() = nullptr;
};
extern KeyCalls key_calls;

// Waits for one key: its code 1..255, pc::extended_key(scan), kAltKey + letter,
// or 0 (Alt+Y, Alt+Z, a few scan codes, and F10, which takes a screenshot first).
int get_key();
// The code get_key gives for an extended key's scan code (F10 aside).
int extended_key_code(int scan);

// The names of the plain files that `pattern` finds in the folder `dir`, all
// gathered before any is touched.
std::vector<std::string> files_in(const std::string& dir, const char* pattern);

// Appends the text and a line feed to a text file.
void append_text_line(const char* file, const char* text);

// Makes the file anew from one or two blocks of bytes (the second may be
// empty); false when it cannot be made or written whole.
bool write_file_blocks(const char* file, const void* first, uint32_t first_bytes, const void* second = nullptr,
                       uint32_t second_bytes = 0);
// Reads exactly the blocks asked for from the start of the file; false when it
// is missing or shorter.
bool read_file_blocks(const char* file, void* first, uint32_t first_bytes, void* second = nullptr,
                      uint32_t second_bytes = 0);

// Pushes every character of the text into the BIOS keyboard buffer (int 16h,
// function 05h, the character as scan code and character code), so that the
// following key reads return them in order. The buffer holds at most 15 keys.
void stuff_keyboard(std::string_view text);

}  // namespace ndv

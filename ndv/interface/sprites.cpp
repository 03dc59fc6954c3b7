/*
 * Keeps the font and all sprites in the shared sprite_store, and routes each sprite edit through
 * its single work_sprite. get_sprite copies a slot in, recolouring or composing changes it, and
 * put_sprite copies it back. These calls send slot numbers outside 0..503 to slot 0, while
 * draw_sprite wraps its slot modulo 256. Loading fills slots 1..248 and 256..503 from two files.
 * The grab tools do the reverse, cutting screen cells into the work sprite or a file and painting
 * each copied pixel with colour 1.
 */
#include "ndv/interface/sprites.h"

#include <cstring>
#include <vector>

#include "ndv/interface/dos_utils.h"
#include "ndv/interface/vesa.h"

namespace ndv {

SpriteStore sprite_store;

namespace {

// The bytes of one sprite file.
constexpr uint32_t kBankFileBytes = kSpritesPerFile * kSpriteBytes;

// base is the first palette index of the ramp, mask keeps the pixel bits that pick a shade, and
// shift drops low bits before base is added.
struct Recolour {
  int base, mask, shift = 0;
};

// The ramp of the game palette a colour type takes its shades from.
Recolour recolour_for(int type) {
  switch (type) {
    case 1: return {112, 15};
    case 2: return {96, 15};
    case 5: return {144, 15};
    case 6: return {128, 15};
    case 7: return {17, 14};
    // Ground remembered but out of sight: the darker half of the stone greys,
    // never the pale snow band, whatever the season.
    case 8: return {82, 14, 1};
    case 10: return {80, 15};
    case 14: return {49, 15};
    case 15: return {15, 10};
    default: return {0, 15};
  }
}

// The whole file is read before any slot is written, so a missing or short file leaves these 248
// slots as they were.
bool load_bank(const char* file, int first_slot) {
  std::vector<uint8_t> bank(kBankFileBytes);
  if (!read_file_blocks(file, bank.data(), kBankFileBytes)) return false;
  for (int k = 0; k < kSpritesPerFile; ++k)
    std::memcpy(sprite_store.sprite_bank[size_t(first_slot + k)].data(), bank.data() + k * kSpriteBytes, kSpriteBytes);
  return true;
}

// Every bad index falls back to slot 0, which neither file fills, instead of reaching past the
// bank.
int valid_slot(int slot) { return slot >= 0 && slot < kSpriteSlots ? slot : 0; }

}  // namespace

int load_font_and_sprites() {
  if (!read_file_blocks("NDV.FNT", sprite_store.font.data(), kFontBytes)) return 0;
  if (!load_bank("NDV.SPR", 1)) return 0;
  if (!load_bank("NDV2.SPR", kSecondBankFirstSlot)) return 0;
  return 1;
}

void get_sprite(int slot) { sprite_store.work_sprite = sprite_store.sprite_bank[size_t(valid_slot(slot))]; }

void put_sprite(int slot, const uint8_t* source) {
  std::memcpy(sprite_store.sprite_bank[size_t(valid_slot(slot))].data(), source, kSpriteBytes);
}

// The bottom slot is read after the top one has been copied out, so top, bottom and destination
// may all be the same slot.
void compose_sprite(int destination, int top, int bottom) {
  get_sprite(top);
  const Sprite& under = sprite_store.sprite_bank[size_t(valid_slot(bottom))];
  for (int i = 0; i < kSpriteBytes; ++i)
    if (sprite_store.work_sprite[size_t(i)] == kTransparent) sprite_store.work_sprite[size_t(i)] = under[size_t(i)];
  put_sprite(destination, sprite_store.work_sprite.data());
}

void recolour_work_sprite(int type) {
  Recolour r = recolour_for(type);
  // Example for type 8: pixel 37 AND 14 gives 4, shifted to 2, so it becomes 82 + 2 = 84.
  for (auto& p : sprite_store.work_sprite)
    if (p != 0 && p != kTransparent) p = uint8_t(r.base + ((r.mask & p) >> r.shift));
}

void recolour_sprite(int slot, int type) {
  if (type == 0) return;
  get_sprite(slot);
  recolour_work_sprite(type);
  put_sprite(slot, sprite_store.work_sprite.data());
}

int draw_sprite(int x, int y, int slot) {
  // The double modulo keeps negative slots in range: -1 draws slot 255, and slot 300 draws slot
  // 44.
  const Sprite& s = sprite_store.sprite_bank[size_t(((slot % 256) + 256) % 256)];
  for (int row = 0; row < kSpriteHeight; ++row)
    for (int col = 0; col < kSpriteWidth; ++col) {
      uint8_t p = s[size_t(row * kSpriteWidth + col)];
      if (p != kTransparent) put_pixel(x + col, y + row, p);
    }
  return y + kSpriteHeight;
}

int draw_sprite_cell(int column, int row, int slot) { return draw_sprite(9 * column - 9, 10 * row - 10, slot); }

void grab_sprite_tile(int column, int row) {
  // Cells lie on a 19x21 grid whose first cell starts at (1, 1), leaving a one-pixel gap between
  // neighbouring 18x20 sprites.
  int x0 = 19 * column - 18, y0 = 21 * row - 20;
  for (int r = 0; r < kSpriteHeight; ++r)
    for (int c = 0; c < kSpriteWidth; ++c) {
      sprite_store.work_sprite[size_t(r * kSpriteWidth + c)] = uint8_t(get_pixel(x0 + c, y0 + r));
      put_pixel(x0 + c, y0 + r, 1);
    }
}

int write_sprite_file(const char* file) {
  std::vector<uint8_t> bank(kBankFileBytes);
  for (int k = 0; k < kSpritesPerFile; ++k) {
    // Sprite k comes from cell (k mod 18 + 1, k / 18 + 1), so the 248 sprites fill 13 full rows
    // and 14 cells of a fourteenth.
    grab_sprite_tile(k % 18 + 1, k / 18 + 1);
    std::memcpy(bank.data() + k * kSpriteBytes, sprite_store.work_sprite.data(), kSpriteBytes);
  }
  return write_file_blocks(file, bank.data(), kBankFileBytes);
}

void grab_big_tile(int column, int row, uint8_t* out1440) {
  // Big tiles are 36x40 on a 37x41 grid, stored row by row into the caller's 1440-byte buffer.
  int x0 = 37 * column - 36, y0 = 41 * row - 40;
  for (int r = 0; r < 40; ++r)
    for (int c = 0; c < 36; ++c) {
      out1440[r * 36 + c] = uint8_t(get_pixel(x0 + c, y0 + r));
      put_pixel(x0 + c, y0 + r, 1);
    }
}

}  // namespace ndv

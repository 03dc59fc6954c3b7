// The font and the sprite banks: 18x20 sprites in 504 slots, the work sprite
// through which every sprite operation passes, recolouring by colour type and
// composing, and drawing a sprite on the screen.
#pragma once
#include <array>
#include <cstdint>

namespace ndv {

constexpr int kFontGlyphBytes = 80;
constexpr int kFontBytes = 256 * kFontGlyphBytes;  // "NDV.FNT"
constexpr int kSpriteWidth = 18;
constexpr int kSpriteHeight = 20;
constexpr int kSpriteBytes = kSpriteWidth * kSpriteHeight;
constexpr int kSpriteSlots = 504;
constexpr int kSpritesPerFile = 248;  // "NDV.SPR" fills slots 1..248, "NDV2.SPR" 256..503
constexpr int kSecondBankFirstSlot = 256;
constexpr uint8_t kTransparent = 255;

using Sprite = std::array<uint8_t, kSpriteBytes>;

// The font and the sprites, loaded once for the whole run of the program.
struct SpriteStore {
  std::array<uint8_t, kFontBytes> font{};
  std::array<Sprite, kSpriteSlots> sprite_bank{};
  Sprite work_sprite{};
};
extern SpriteStore sprite_store;

// 0 as soon as a file is missing or short (what was read stays), else 1.
int load_font_and_sprites();
void get_sprite(int slot);
void put_sprite(int slot, const uint8_t* source);
// The destination becomes the top sprite with its transparent pixels taken
// from the bottom one.
void compose_sprite(int destination, int top, int bottom);
// Every pixel but 0 and 255 becomes base + (mask AND pixel), by colour type;
// type 8, the greyed look of remembered cells, halves the shade first.
void recolour_work_sprite(int type);
void recolour_sprite(int slot, int type);
// Draws the sprite (slot modulo 256) with its corner at (x, y); returns y + 20.
int draw_sprite(int x, int y, int slot);
// The same on the half-cell grid: corner at (9 column - 9, 10 row - 10).
int draw_sprite_cell(int column, int row, int slot);

// Sprite-sheet tools: grab cells of a 19x21 grid on the screen into sprites.
void grab_sprite_tile(int column, int row);
// 248 grabbed sprites, 18 cells a row; 1 when the file was written whole.
int write_sprite_file(const char* file);
void grab_big_tile(int column, int row, uint8_t* out1440);

}  // namespace ndv

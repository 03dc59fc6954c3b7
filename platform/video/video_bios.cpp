// int 10h, the video BIOS. Registers in, registers out:
//   AH=00h set mode AL (03h/02h/07h text; bit 7 keeps the screen)
//   AH=01h cursor shape CH start line (bit 5 or 50h hides), CL end line
//   AH=02h set cursor DH row, DL column (from 0), BH page
//   AH=03h get cursor -> DH, DL, CH, CL
//   AH=05h select page (only page 0 exists)
//   AH=06h/07h scroll up/down AL lines (0 blanks) of CH,CL..DH,DL with BH
//   AH=08h read character AL and attribute AH at the cursor
//   AH=09h write AL with attribute BL CX times at the cursor (cursor stays)
//   AH=0Ah write AL CX times, keeping the attributes
//   AH=0Eh teletype AL (graphics: colour BL)
//   AH=0Fh mode -> AL, columns AH, page BH
//   AX=1010h set DAC BX to DH, CH, CL     AX=1012h set block BX, CX from ES:DX
//   AX=1015h read DAC BX -> DH, CH, CL    AX=1017h read block BX, CX to ES:DX
//   AH=12h BL=10h EGA information         AX=1A00h display combination
//   AH=4Fh VESA BIOS Extensions (vbe.cpp)
#include "platform/video/video_bios.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/machine_internal.h"
#include "platform/memory_internal.h"
#include "platform/video.h"
#include "platform/video/text_screen.h"
#include "platform/video/vesa_teletype.h"
#include "platform/video/vga_dac.h"
#include "platform/video/video_card.h"

namespace pc {
namespace {

constexpr uint8_t kKeepScreenBit = 0x80;
constexpr int kDacEntries = 256;

bool is_text_mode(uint8_t mode) { return mode == 0x02 || mode == 0x03 || mode == 0x07; }

void set_mode(Regs& r) {
  uint8_t mode = r.al & ~kKeepScreenBit;
  // Modes the card does not have leave the screen as it is.
  if (is_text_mode(mode)) set_text_mode(mode, r.al & kKeepScreenBit);
}

void get_cursor(Regs& r) {
  r.dh = uint8_t(text_cursor_row() - 1);
  r.dl = uint8_t(text_cursor_column() - 1);
  r.cx = text_cursor_shape();
}

void scroll(Regs& r, bool up) {
  int lines = r.al;
  text_scroll(r.cl + 1, r.ch + 1, r.dl + 1, r.dh + 1, up ? lines : -lines, r.bh);
}

void read_cell(Regs& r) {
  const uint8_t* cell = text_cell(text_cursor_column(), text_cursor_row());
  r.al = cell[0];
  r.ah = cell[1];
}

// Repeated characters run on along the row and into the next ones, never past
// the end of the screen; the cursor stays.
void write_cells(Regs& r, bool with_attribute) {
  int column = text_cursor_column(), row = text_cursor_row();
  for (uint32_t n = 0; n < r.cx && row <= kTextRows; ++n) {
    uint8_t* cell = text_cell(column, row);
    cell[0] = r.al;
    if (with_attribute) cell[1] = r.bl;
    if (++column > kTextColumns) {
      column = 1;
      ++row;
    }
  }
}

// The BIOS teletype keeps a text cell's colours; over graphics it draws in
// colour BL.
void teletype(Regs& r) {
  if (video_mode() == VideoMode::kText80x25) text_teletype(r.al, -1);
  else vesa_teletype_write(&r.al, 1, r.bl, 0);
}

void get_mode(Regs& r) {
  uint16_t mode = current_mode_number();
  r.al = uint8_t(mode > 0xFF ? 0x03 : mode);
  r.ah = kTextColumns;
  r.bh = 0;
}

void palette(Regs& r) {
  switch (r.al) {
    case 0x10:
      dac_set_colour(uint8_t(r.bx), DacColour{r.dh, r.ch, r.cl});
      return;
    case 0x12: {
      int count = std::min<int>(r.cx, kDacEntries);
      std::vector<uint8_t> rgb(size_t(count) * 3);
      copy_from_caller(r, r.es, r.dx, rgb.data(), rgb.size());
      dac_write_block(r.bx, count, rgb.data());
      return;
    }
    case 0x15: {
      DacColour c = dac_colour(uint8_t(r.bx));
      r.dh = c.r;
      r.ch = c.g;
      r.cl = c.b;
      return;
    }
    case 0x17: {
      int count = std::min<int>(r.cx, kDacEntries);
      std::vector<uint8_t> rgb(size_t(count) * 3);
      dac_read_block(r.bx, count, rgb.data());
      copy_to_caller(r, r.es, r.dx, rgb.data(), rgb.size());
      return;
    }
    default:
      return;
  }
}

void ega_information(Regs& r) {
  if (r.bl != 0x10) return;
  r.bh = text_base() == addr::kMonoText ? 1 : 0;
  r.bl = 0x03;  // 256 KiB of EGA memory, the most it can say
  r.cx = 0x0009;
}

void display_combination(Regs& r) {
  if (r.al != 0x00) return;
  r.al = 0x1A;
  r.bl = text_base() == addr::kMonoText ? 0x07 : 0x08;  // VGA with mono or colour display
  r.bh = 0x00;
}

void bios_int10(Regs& r) {
  std::lock_guard lock(bus_mutex());
  switch (r.ah) {
    case 0x00: set_mode(r); break;
    case 0x01: text_set_cursor_shape(r.ch, r.cl); break;
    case 0x02:
      if (r.bh == 0) text_set_cursor(r.dl + 1, r.dh + 1);
      break;
    case 0x03: get_cursor(r); break;
    case 0x05: break;
    case 0x06: scroll(r, true); break;
    case 0x07: scroll(r, false); break;
    case 0x08: read_cell(r); break;
    case 0x09: write_cells(r, true); break;
    case 0x0A: write_cells(r, false); break;
    case 0x0E: teletype(r); break;
    case 0x0F: get_mode(r); break;
    case 0x10: palette(r); break;
    case 0x12: ega_information(r); break;
    case 0x1A: display_combination(r); break;
    case 0x4F: vbe_call(r); break;
    default: break;
  }
}

}  // namespace

void install_video_bios() {
  vbe_install_rom();
  set_vector(0x10, bios_int10);
}

void copy_to_caller(const Regs& r, uint16_t segment, uint16_t offset, const uint8_t* bytes, size_t count) {
  if (r.ptr) {
    std::copy(bytes, bytes + count, static_cast<uint8_t*>(r.ptr));
    return;
  }
  uint32_t base = uint32_t(segment) * 16;
  for (size_t i = 0; i < count; ++i) poke8(base + uint16_t(offset + i), bytes[i]);
}

void copy_from_caller(const Regs& r, uint16_t segment, uint16_t offset, uint8_t* bytes, size_t count) {
  if (r.ptr) {
    const auto* from = static_cast<const uint8_t*>(r.ptr);
    std::copy(from, from + count, bytes);
    return;
  }
  uint32_t base = uint32_t(segment) * 16;
  for (size_t i = 0; i < count; ++i) bytes[i] = peek8(base + uint16_t(offset + i));
}

}  // namespace pc

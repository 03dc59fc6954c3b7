// The classic record layouts: sizes, field offsets and byte-exact round trips.
#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "classic/core/act_record.h"
#include "classic/core/cnf_record.h"
#include "classic/core/creature_record_layout.h"
#include "classic/core/hero_record.h"
#include "classic/core/info_record.h"
#include "classic/core/item_record_layouts.h"
#include "classic/core/level_record.h"
#include "classic/core/location_record.h"
#include "classic/core/map_stuff_record.h"
#include "classic/core/message_line_record.h"

namespace classic {
namespace {

// Random bytes whose text fields hold valid lengths (a length above the field's
// maximum is read as the maximum, so it could not come back byte for byte).
std::vector<uint8_t> fixture(size_t size, std::initializer_list<std::pair<size_t, size_t>> texts, unsigned seed) {
  // Seeding the generator makes each seed give the same bytes on every run, so a failing round
  // trip can be repeated by its seed.
  std::mt19937 gen(seed);
  std::vector<uint8_t> b(size);
  for (auto& v : b) v = uint8_t(gen());
  // Each text's length byte is brought into 0..max: with max 30, a random byte of 200 becomes 200
  // % 31 = 14.
  for (auto [offset, max] : texts) b[offset] = uint8_t(b[offset] % (max + 1));
  return b;
}

// Decodes the bytes, encodes the record again and requires the very same bytes back, so no field
// may be lost, clamped or moved.
template <typename Decode, typename Encode>
void expect_round_trip(const std::vector<uint8_t>& bytes, Decode decode, Encode encode) {
  auto record = decode(bytes.data());
  // Prefilling with 0xEE makes any byte the encoder leaves unwritten show up as a mismatch, unless
  // the random input held 0xEE there.
  std::vector<uint8_t> out(bytes.size(), 0xEE);
  encode(record, out.data());
  EXPECT_EQ(out, bytes);
}

// The bytes each field of a record's list covers, found by walking the list.
struct FieldSpans {
  // Filled by walking a record's field list; each entry is a field's offset and its width in
  // bytes.
  std::vector<std::pair<size_t, size_t>> spans;  // offset, width
  void u8(size_t at, uint8_t) { spans.push_back({at, 1}); }
  void u16(size_t at, uint16_t) { spans.push_back({at, 2}); }
  void i16(size_t at, int16_t) { spans.push_back({at, 2}); }
  void i32(size_t at, int32_t) { spans.push_back({at, 4}); }
  void i32(size_t at, int32_t field, Range) { i32(at, field); }
  // A text covers its length byte plus max_chars characters, so a 30-character text at 0 spans
  // bytes 0..30 and the next field can start at 31.
  void text(size_t at, size_t max_chars, const std::string&) { spans.push_back({at, max_chars + 1}); }
  // Only elements from `first` onward are counted: a 10-element uint16_t array with first 1 spans
  // 9 * 2 = 18 bytes.
  template <class T, size_t N>
  void list(size_t at, const std::array<T, N>&, size_t first) { spans.push_back({at, (N - first) * sizeof(T)}); }
  template <size_t N>
  void u8s(size_t at, const std::array<uint8_t, N>& f, size_t first = 0) { list(at, f, first); }
  template <size_t N>
  void u16s(size_t at, const std::array<uint16_t, N>& f, size_t first = 0) { list(at, f, first); }
  template <size_t N>
  void i16s(size_t at, const std::array<int16_t, N>& f, size_t first = 0) { list(at, f, first); }
};

// Sets every byte of every field to `v` (texts at their full length).
struct FieldFill {
  uint8_t v;
  void u8(size_t, uint8_t& f) { f = v; }
  // Multiplying by 0x0101 repeats the byte in both halves, so 0xFF gives 0xFFFF and every byte the
  // field covers holds v.
  void u16(size_t, uint16_t& f) { f = uint16_t(v * 0x0101); }
  void i16(size_t, int16_t& f) { f = int16_t(v * 0x0101); }
  void i32(size_t, int32_t& f) { f = int32_t(v * 0x01010101u); }
  void i32(size_t at, int32_t& f, Range) { i32(at, f); }
  // Texts are filled to their full length so that each character byte is written, not only the
  // length byte.
  void text(size_t, size_t max_chars, std::string& f) { f.assign(max_chars, char(v)); }
  template <size_t N>
  void u8s(size_t, std::array<uint8_t, N>& f, size_t = 0) { f.fill(v); }
  template <size_t N>
  void u16s(size_t, std::array<uint16_t, N>& f, size_t = 0) { f.fill(uint16_t(v * 0x0101)); }
  template <size_t N>
  void i16s(size_t, std::array<int16_t, N>& f, size_t = 0) { f.fill(int16_t(v * 0x0101)); }
};

// One record's field list: no two fields share a byte, none runs past the
// record, the bytes no field names are exactly `gaps` (first, last), and a
// write sets every named byte and keeps every other from the raw image.
template <class Record>
void expect_one_field_per_byte(size_t size, std::vector<std::pair<size_t, size_t>> gaps) {
  Record record{};
  FieldSpans list;
  // std::as_const makes fields() take the read-only overloads, the ones FieldSpans provides.
  Record::fields(list, std::as_const(record));
  std::vector<int> owners(size, 0);
  for (auto [at, width] : list.spans) {
    ASSERT_LE(at + width, size) << "field at " << at;
    // A count above 1 means two fields claim the byte; ASSERT stops this helper at the first such
    // byte, and the caller's ASSERT_NO_FATAL_FAILURE stops the test.
    for (size_t i = at; i < at + width; ++i) ASSERT_EQ(++owners[i], 1) << "byte " << i << " in two fields";
  }
  std::vector<std::pair<size_t, size_t>> unnamed;
  // Unowned bytes are merged into inclusive runs: free bytes 140..145 and 148..149 become {140,
  // 145} and {148, 149}.
  for (size_t i = 0; i < size; ++i)
    if (owners[i] == 0) {
      if (!unnamed.empty() && unnamed.back().second + 1 == i)
        unnamed.back().second = i;
      else
        unnamed.push_back({i, i});
    }
  EXPECT_EQ(unnamed, gaps);

  // Neither fill value is the 0xEE sentinel, so after a write each named byte must differ from
  // 0xEE and each unnamed one must still equal it.
  for (uint8_t v : {uint8_t(0xFF), uint8_t(0x00)}) {
    FieldFill fill{v};
    Record::fields(fill, record);
    // For records that keep their raw image, unnamed bytes are written from that image, so filling
    // it with 0xEE lets them be recognised just like untouched bytes.
    if constexpr (KeepsRawImage<Record>) record.raw.fill(0xEE);
    std::vector<uint8_t> out(size, 0xEE);
    write_record(record, out.data());
    for (size_t i = 0; i < size; ++i) EXPECT_EQ(out[i] == 0xEE, owners[i] == 0) << "byte " << i;
    // Reading the written bytes back and writing them again must give them unchanged, for both
    // fill values.
    std::vector<uint8_t> again(size, 0);
    write_record(read_record<Record>(out.data()), again.data());
    EXPECT_EQ(again, out);
  }
}

TEST(ClassicRecords, SizesAreThoseOfTheFiles) {
  EXPECT_EQ(kCnfRecordBytes, 645u);
  EXPECT_EQ(kMapStuffBytes, 13u);
  EXPECT_EQ(kCaveRecordBytes, 979u);
  EXPECT_EQ(kRegionRecordBytes, 15124u);
  EXPECT_EQ(kThdRecordBytes, 41u);
  EXPECT_EQ(kCrdRecordBytes, 163u);
  EXPECT_EQ(kLocRecordBytes, 351u);
  EXPECT_EQ(kHeroRecordBytes, 2338u);
  EXPECT_EQ(kInfRecordBytes, 720u);
  EXPECT_EQ(kIn2RecordBytes, 82u);
  EXPECT_EQ(kActRecordBytes, 8342u);
  // The act record is a head followed by a fixed run of entries that ends exactly at the record's
  // last byte.
  EXPECT_EQ(kActEntriesAt + kActEntries * kActEntryBytes, kActRecordBytes);
}

TEST(ClassicRecords, EveryRecordRoundTripsByteForByte) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    // Each pair is a text's offset and its maximum length: three 72-character texts and one of 6
    // characters in the cnf record.
    expect_round_trip(fixture(kCnfRecordBytes, {{405, 72}, {478, 72}, {551, 72}, {627, 6}}, seed), decode_cnf,
                      encode_cnf);
    expect_round_trip(fixture(kMapStuffBytes, {}, seed), decode_map_stuff, encode_map_stuff);
    expect_round_trip(fixture(kThdRecordBytes, {{0, 30}}, seed), decode_thd, encode_thd);
    expect_round_trip(fixture(kWpdRecordBytes, {{0, 20}, {21, 20}}, seed), decode_wpd, encode_wpd);
    expect_round_trip(fixture(kArdRecordBytes, {{0, 30}}, seed), decode_ard, encode_ard);
    expect_round_trip(fixture(kCrdRecordBytes, {{0, 30}, {31, 1}, {33, 30}, {71, 30}}, seed), decode_crd, encode_crd);
    expect_round_trip(fixture(kLocRecordBytes, {{1, 80}, {95, 255}}, seed), decode_loc, encode_loc);
    expect_round_trip(fixture(kIn2RecordBytes, {{0, 40}, {41, 40}}, seed), decode_in2, encode_in2);
    auto act = fixture(kActRecordBytes, {}, seed);
    // The act record opens with 12 lines of 81 bytes each, a length byte and up to 80 characters.
    for (size_t line = 0; line < 12; ++line) act[line * 81] = uint8_t(act[line * 81] % 81);
    for (size_t e = 0; e < size_t(kActEntries); ++e) {
      const size_t at = kActEntriesAt + e * kActEntryBytes;
      // Each entry's leading length byte is kept below 255; its ten 41-byte lines from offset 327
      // hold up to 40 characters each.
      act[at] = uint8_t(act[at] % 255);
      for (size_t line = 0; line < 10; ++line) act[at + 327 + 41 * line] = uint8_t(act[at + 327 + 41 * line] % 41);
    }
    expect_round_trip(act, decode_act, encode_act);
    auto inf = fixture(kInfRecordBytes, {}, seed);
    for (size_t line = 0; line < kInfLines; ++line) inf[line * 36] = uint8_t(inf[line * 36] % 36);
    expect_round_trip(inf, decode_inf, encode_inf);
    expect_round_trip(fixture(kHeroRecordBytes, {{0, 30}, {31, 30}, {1186, 72}, {1259, 72}, {1915, 20}}, seed),
                      decode_hero, encode_hero);
    for (size_t size : {kCaveRecordBytes, kRegionRecordBytes}) {
      // Offsets 30 and 33 are the level header's two 2-character texts, the last region column and
      // row checked by the offsets test.
      auto bytes = fixture(size, {{30, 2}, {33, 2}}, seed);
      LevelRecord level;
      // The same decode and encode pair handles both the cave size and the region size, given the
      // size explicitly.
      decode_level(bytes.data(), size, level);
      std::vector<uint8_t> out(size);
      encode_level(level, out.data(), size);
      EXPECT_EQ(out, bytes);
    }
  }
}

TEST(ClassicRecords, FieldsSitAtTheirOffsets) {
  std::vector<uint8_t> cnf(kCnfRecordBytes, 0);
  // A length byte of 3 followed by "C:\" forms the game path text at 478.
  cnf[478] = 3;
  cnf[479] = 'C';
  cnf[480] = ':';
  cnf[481] = '\\';
  // Byte 624 is explored_maps and 626 is sound_default; 625, left at zero, is read as
  // graphic_chars.
  cnf[624] = 1;
  cnf[626] = 1;
  CnfRecord c = decode_cnf(cnf.data());
  EXPECT_EQ(c.game_path, "C:\\");
  EXPECT_EQ(c.explored_maps, 1);
  EXPECT_EQ(c.graphic_chars, 0);
  EXPECT_EQ(c.sound_default, 1);

  // Kind sits at 0, page column and row at 3 and 4, x and y at 5 and 6; 0x10, 0x27 at 7..8 is the
  // little-endian value 0x2710 = 10000.
  const uint8_t stuff[13] = {4, 1, 2, 3, 4, 40, 23, 0x10, 0x27, 0, 0, 9, 9};
  MapStuff m = decode_map_stuff(stuff);
  EXPECT_EQ(m.kind, 4);
  EXPECT_EQ(m.page_col, 3);
  EXPECT_EQ(m.page_row, 4);
  EXPECT_EQ(m.x, 40);
  EXPECT_EQ(m.y, 23);
  EXPECT_EQ(m.value, 10000);

  HeroRecord h;
  h.x = 7;
  h.y = 9;
  h.experience = 40000;
  h.gold = 300;
  h.level_name = "VALE1";
  std::vector<uint8_t> hb(kHeroRecordBytes);
  encode_hero(h, hb.data());
  EXPECT_EQ(hb[1334], 7);
  EXPECT_EQ(hb[1335], 9);
  // Experience is a 32-bit field at 1165, and gold a 16-bit field at 1867.
  EXPECT_EQ(get_i32(hb.data(), 1165), 40000);
  EXPECT_EQ(get_u16(hb.data(), 1867), 300);
  EXPECT_EQ(get_text(hb.data(), 1259, 72), "VALE1");

  CrdRecord crd;
  crd.glyph = "o";
  crd.speed = 12;
  crd.items[3] = 0x1234;
  crd.race = 5;
  crd.vanish_countdown = -2;
  crd.law_value = 0x0102;
  crd.trigger_row = 14;
  crd.token_armour = 7;
  crd.guard_byte = 9;
  std::vector<uint8_t> cb(kCrdRecordBytes);
  encode_crd(crd, cb.data());
  // A negative countdown is kept as a signed 16-bit value at 138.
  EXPECT_EQ(get_i16(cb.data(), 138), -2);
  EXPECT_EQ(get_u16(cb.data(), 146), 0x0102);
  EXPECT_EQ(cb[153], 14);
  EXPECT_EQ(cb[155], 7);
  EXPECT_EQ(cb[162], 9);
  // The glyph is a one-character text: its length byte at 31, its character at 32.
  EXPECT_EQ(get_text(cb.data(), 31, 1), "o");
  EXPECT_EQ(cb[109], 12);
  EXPECT_EQ(get_u16(cb.data(), 132), 0x1234);
  EXPECT_EQ(cb[137], 5);

  InfRecord inf;
  inf.lines[19] = "@  12";
  std::vector<uint8_t> ib(kInfRecordBytes);
  encode_inf(inf, ib.data());
  EXPECT_EQ(get_text(ib.data(), 684, 35), "@  12");
  In2Record in2;
  in2.second = "the mill";
  std::vector<uint8_t> mb(kIn2RecordBytes);
  encode_in2(in2, mb.data());
  EXPECT_EQ(get_text(mb.data(), 41, 40), "the mill");

  LevelRecord level;
  level.set_page_grid(2, 3);
  level.set_last_region(12, 3);
  // Page row 2, column 3 is expected in slot 9, and a page's row 2 text begins 41 bytes into that
  // page.
  set_page_row_text(level.pages[size_t(page_slot(2, 3))], 2, "ab");
  std::vector<uint8_t> lb(kRegionRecordBytes);
  encode_level(level, lb.data(), lb.size());
  // The page grid's rows and columns are single bytes at 9 and 10.
  EXPECT_EQ(lb[9], 2);
  EXPECT_EQ(lb[10], 3);
  // The last region's column and row are stored as decimal text, so 12 becomes "12" and 3 becomes
  // "3".
  EXPECT_EQ(get_text(lb.data(), 30, 2), "12");
  EXPECT_EQ(get_text(lb.data(), 33, 2), "3");
  EXPECT_EQ(get_text(lb.data(), kLevelHeaderBytes + 9 * kPageBytes + 41, 40), "ab");
  decode_level(lb.data(), lb.size(), level);
  EXPECT_EQ(level.page_rows(), 2);
  EXPECT_EQ(level.page_cols(), 3);
  EXPECT_EQ(level.last_region_col(), 12);
  EXPECT_EQ(level.last_region_row(), 3);
}

TEST(ClassicRecords, EachByteBelongsToOneFieldOrIsKeptAsRead) {
  // Each list gives the inclusive byte runs no field names; those bytes must come back from the
  // raw image as they were read.
  ASSERT_NO_FATAL_FAILURE(expect_one_field_per_byte<CrdRecord>(kCrdRecordBytes, {{140, 145}, {148, 149}, {156, 160}}));
  ASSERT_NO_FATAL_FAILURE(expect_one_field_per_byte<ThdRecord>(kThdRecordBytes, {{36, 36}, {38, 38}, {40, 40}}));
  ASSERT_NO_FATAL_FAILURE(expect_one_field_per_byte<WpdRecord>(kWpdRecordBytes, {{44, 44}, {54, 56}, {62, 116}}));
  ASSERT_NO_FATAL_FAILURE(expect_one_field_per_byte<ArdRecord>(kArdRecordBytes, {{36, 36}, {38, 38}, {40, 41}}));
  ASSERT_NO_FATAL_FAILURE(expect_one_field_per_byte<ActRecord>(kActRecordBytes, {}));
  ASSERT_NO_FATAL_FAILURE(expect_one_field_per_byte<LocRecord>(kLocRecordBytes, {{94, 94}}));
  ASSERT_NO_FATAL_FAILURE(expect_one_field_per_byte<InfRecord>(kInfRecordBytes, {}));
  ASSERT_NO_FATAL_FAILURE(expect_one_field_per_byte<In2Record>(kIn2RecordBytes, {}));
  ASSERT_NO_FATAL_FAILURE(expect_one_field_per_byte<MapStuff>(kMapStuffBytes, {}));
  // The cnf record names nothing in its first 405 bytes or its last five.
  ASSERT_NO_FATAL_FAILURE(expect_one_field_per_byte<CnfRecord>(kCnfRecordBytes, {{0, 404}, {640, 644}}));
  ASSERT_NO_FATAL_FAILURE(expect_one_field_per_byte<LevelHeader>(kLevelHeaderBytes, {{0, 8}, {11, 29}}));
  ASSERT_NO_FATAL_FAILURE(expect_one_field_per_byte<HeroRecord>(kHeroRecordBytes, {{205, 630},
                                                                                   {715, 1144},
                                                                                   {1340, 1655},
                                                                                   {1869, 1870},
                                                                                   {1878, 1878},
                                                                                   {1883, 1884},
                                                                                   {1909, 1910},
                                                                                   {1914, 1914},
                                                                                   {1936, 2271},
                                                                                   {2275, 2334}}));
}

TEST(ClassicRecords, AnOverlongTextLengthIsReadAsTheFieldsMaximum) {
  std::vector<uint8_t> b(kThdRecordBytes, 'x');
  // A length byte of 200 exceeds the name's maximum of 30, so only 30 of the 'x' bytes are taken.
  b[0] = 200;
  EXPECT_EQ(decode_thd(b.data()).name.size(), 30u);
}

}  // namespace
}  // namespace classic

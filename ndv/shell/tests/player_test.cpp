/*
 * Tests the byte image of the player record, kPlayerBytes long. read_player decodes an image into
 * a Player and write_player encodes it back, so one test writes random images through both ways
 * and others check that every byte belongs to a field and that chosen fields land at fixed
 * little-endian offsets. bound_player_values limits a loaded record's numbers, and it is fed
 * extreme values and random images to show that the results stay finite and that sums made of them
 * still fit a 32-bit int.
 */
#include "ndv/base/player.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace ndv {
namespace {

using Image = std::array<uint8_t, kPlayerBytes>;

// A fixed seed gives the same image on every run, so a failure can be repeated; each byte is the
// low eight bits of one draw.
Image random_image(unsigned seed) {
  std::mt19937 gen(seed);
  Image image;
  for (auto& b : image) b = uint8_t(gen());
  return image;
}

TEST(PlayerRecord, EveryByteRoundTripsIncludingReservedOnes) {
  for (unsigned seed : {1u, 2u, 3u}) {
    Image in = random_image(seed);
    Player record = read_player(in);
    Image out{};
    // The output starts as 0xEE so that any byte write_player leaves unwritten shows as a
    // mismatch, unless the random input byte is 0xEE too.
    out.fill(0xEE);
    write_player(record, out);
    EXPECT_EQ(in, out) << "seed " << seed;
  }
}

TEST(PlayerRecord, EachByteBelongsToExactlyOneField) {
  // A record whose fields are all 0xFF writes every byte; one whose fields are
  // all zero clears every byte: no gaps and nothing left to chance.
  Player ones;
  std::memset(&ones, 0xFF, sizeof ones);
  Image out{};
  write_player(ones, out);
  for (size_t i = 0; i < kPlayerBytes; ++i) ASSERT_EQ(out[i], 0xFF) << "byte " << i;
  Player zeros{};
  // The same buffer, now all 0xFF, is written again, so each byte must be actively cleared rather
  // than left as it was.
  write_player(zeros, out);
  for (size_t i = 0; i < kPlayerBytes; ++i) ASSERT_EQ(out[i], 0) << "byte " << i;
}

TEST(PlayerRecord, FieldsLandAtTheirOffsetsLittleEndian) {
  Player p{};
  std::strcpy(p.name, "Abcdefghijkl");  // 12 letters and the zero
  p.culture = 7;
  p.skill_table.level[49] = 0x42;
  p.skill_table.success_count[0] = 0x01020304;
  p.forest_favour = 5;
  p.guardian_acts = -2;
  p.inventory_ids[49] = 50001;
  p.inventory_counts[0] = 3;
  p.hunger = 3300;
  p.distance_km = 1.5f;
  p.player_wound_table.bleeding[0] = 9;
  p.saved_x = 99;
  p.hour = 8;
  p.fatigue = 2.25f;
  p.starvation_penalty = 12;
  p.day = 30;
  p.endurance = 18;
  p.month = 12;
  p.year = 16;
  p.coins = 50.0f;
  p.merit = 255;
  p.day_counter = 0x7FFFFFFF;
  p.in_wild = 1;
  p.carried_things[0] = 4;
  p.reserved_2766 = 0xAB;
  Image b{};
  write_player(p, b);
  EXPECT_EQ(std::memcmp(&b[0], "Abcdefghijkl\0", 13), 0);
  EXPECT_EQ(b[13], 7);
  // The skill levels start at offset 682, one byte each, so level 49 is at 731.
  EXPECT_EQ(b[682 + 49], 0x42);
  // 0x01020304 stored little-endian gives the bytes 4, 3, 2, 1 from offset 1032 upward.
  EXPECT_EQ((std::array<uint8_t, 4>{b[1032], b[1033], b[1034], b[1035]}),
            (std::array<uint8_t, 4>{4, 3, 2, 1}));
  EXPECT_EQ(b[1401], 5);
  // guardian_acts takes the four bytes 1409 to 1412, and -2 in two's complement is FE FF FF FF:
  // the lowest byte and the highest are checked.
  EXPECT_EQ(b[1409], 0xFE);
  EXPECT_EQ(b[1412], 0xFF);
  // The inventory ids are two bytes each from 1513, so id 49 sits at 1513 + 196 = 1709; 50001 is
  // 0xC351 and needs both bytes.
  EXPECT_EQ(b[1513 + 4 * 49] | b[1513 + 4 * 49 + 1] << 8, 50001);
  EXPECT_EQ(b[1713], 3);
  EXPECT_EQ(b[1956] | b[1957] << 8, 3300);
  EXPECT_EQ((std::array<uint8_t, 4>{b[1968], b[1969], b[1970], b[1971]}),
            (std::array<uint8_t, 4>{0x00, 0x00, 0xC0, 0x3F}));  // 1.5f
  EXPECT_EQ(b[2012], 9);
  EXPECT_EQ(b[2116], 99);
  EXPECT_EQ(b[2147], 8);
  // Only the top byte of the little-endian float is checked, which puts fatigue at 2150 to 2153.
  EXPECT_EQ(b[2153], 0x40);  // 2.25f = 0x40100000
  EXPECT_EQ(b[2182], 12);
  EXPECT_EQ(b[2185], 30);
  EXPECT_EQ(b[2190], 18);
  EXPECT_EQ(b[2197], 12);
  EXPECT_EQ(b[2198], 16);
  EXPECT_EQ(b[2204], 0x42);  // 50.0f = 0x42480000
  EXPECT_EQ(b[2205], 255);
  // The top byte 0x7F of 0x7FFFFFFF at 2213 puts day_counter at 2210 to 2213, just before in_wild
  // at 2214.
  EXPECT_EQ(b[2213], 0x7F);
  EXPECT_EQ(b[2214], 1);
  EXPECT_EQ(b[2216], 4);
  EXPECT_EQ(b[2766], 0xAB);

  // Reading the image back must restore the signed, 16-bit, float and full-range values that were
  // written.
  Player back = read_player(b);
  EXPECT_STREQ(back.name, "Abcdefghijkl");
  EXPECT_EQ(back.guardian_acts, -2);
  EXPECT_EQ(back.inventory_ids[49], 50001);
  EXPECT_FLOAT_EQ(back.distance_km, 1.5f);
  EXPECT_EQ(back.day_counter, 0x7FFFFFFF);
}

TEST(PlayerRecord, ALoadedRecordKeepsItsNumbersWithinReckoning) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::nanf("");
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min(), kMax = std::numeric_limits<int32_t>::max();
  // Each row puts one float into every float field and one integer into every whole-number field,
  // then gives what bounding keeps. NaN and both infinities become 0; 3e9 is cut to 1e6 for
  // fatigue and carried weight, to 1e7 for distance and to 1e9 for coins; a negative float is kept
  // only in coins. Needs are kept within 0 to 1000000, and the signed measures within -1000000 to
  // 1000000.
  const struct {
    float value;  // every float field
    int32_t need;  // every whole number
    float kept_fatigue, kept_km, kept_coins;
    int32_t kept_need, kept_signed;
  } cases[] = {
      {nan, kMin, 0, 0, 0, 0, -1000000},
      {inf, kMax, 0, 0, 0, 1000000, 1000000},
      {-inf, -1, 0, 0, 0, 0, -1},
      {3e9f, 1000001, 1e6f, 1e7f, 1e9f, 1000000, 1000000},
      {-5.0f, 999999, 0, 0, -5.0f, 999999, 999999},
      {12.5f, 40, 12.5f, 12.5f, 12.5f, 40, 40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.value << " " << c.need);
    Player p{};
    p.distance_km = p.fatigue = p.carried_weight = p.coins = c.value;
    p.pain = p.hunger = p.thirst = p.tiredness = p.blood_loss = p.day_counter = p.body_weight = p.height = c.need;
    p.body_warmth = p.forest_favour = p.water_favour = p.guardian_acts = p.pending_scenario = c.need;
    p.inventory_counts[7] = p.skill_table.use_count[3] = c.need;
    bound_player_values(p);
    EXPECT_EQ(p.fatigue, c.kept_fatigue);
    // Carried weight is bounded exactly as fatigue is, so it shares that column.
    EXPECT_EQ(p.carried_weight, c.kept_fatigue);
    EXPECT_EQ(p.coins, c.kept_coins);
    EXPECT_EQ(p.distance_km, c.kept_km);
    for (int32_t need : {p.pain, p.hunger, p.thirst, p.tiredness, p.blood_loss, p.day_counter, p.body_weight, p.height,
                         p.inventory_counts[7]})
      EXPECT_EQ(need, c.kept_need);
    for (int32_t measure : {p.body_warmth, p.forest_favour, p.water_favour, p.guardian_acts, p.pending_scenario})
      EXPECT_EQ(measure, c.kept_signed);
  }
}

// Records of random bytes, bounded as a load bounds them: every sum the game
// makes of their numbers fits its int (reckoned here wide): the warmth of
// seventeen body parts, a guardian's favour, the day counter's deadlines,
// the blood loss, and the score of a death.
TEST(PlayerRecord, ARandomRecordsNumbersFitTheGamesSumsOnceLoaded) {
  // Each sum is reckoned in 64 bits and then checked against the int range, so an overflow shows
  // as a failed fit rather than wrapping.
  constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max(), kIntMin = std::numeric_limits<int32_t>::min();
  const auto fits = [&](int64_t value) { return value >= kIntMin && value <= kIntMax; };
  for (unsigned seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE(seed);
    Player p = read_player(random_image(seed));
    bound_player_values(p);
    // A part's warmth: its protection (at most 255 a garment, a few worn) and its own.
    ASSERT_TRUE(fits(17 * (int64_t(p.body_warmth) + 10 * 255 + 255)));
    ASSERT_TRUE(fits(int64_t(p.forest_favour) + 1000) && fits(int64_t(p.water_favour) - 1000));
    ASSERT_TRUE(fits(int64_t(p.day_counter) + 60) && fits(int64_t(p.blood_loss) + 100 * 20));
    for (int32_t count : p.inventory_counts) ASSERT_TRUE(fits(int64_t(count) + 1000));
    for (int32_t count : p.skill_table.use_count) ASSERT_TRUE(fits(int64_t(count) + 1000));
    ASSERT_TRUE(std::isfinite(p.distance_km) && std::isfinite(p.coins) && std::isfinite(p.fatigue));
    // The largest day count from a year byte, twelve months of 30 days and a day byte: 255 × 360 +
    // 360 + 255 = 92415.
    const int64_t days = 255 * 360 + 12 * 30 + 255;
    ASSERT_TRUE(fits(int64_t(std::ceil(p.distance_km)) + days + 10 * 255));
  }
}

TEST(PlayerRecord, TheGlobalStartsAllZero) {
  Image b{};
  b.fill(1);
  // The image is filled with ones first, so that the all-zero result comes from writing the global
  // player and not from the buffer's start.
  write_player(player, b);
  Image zero{};
  EXPECT_EQ(b, zero);
}

}  // namespace
}  // namespace ndv

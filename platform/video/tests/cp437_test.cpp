// The code page 437 table.
#include <string>

#include "platform/cp437.h"
#include <gtest/gtest.h>

namespace pc {
namespace {

// Decodes one UTF-8 sequence (the table's are 1 to 3 bytes long).
uint32_t decode(const char* s) {
  // Reads only as many bytes as the lead byte calls for and validates nothing, relying on the
  // table's own output.
  auto b = [&](int i) { return uint32_t(uint8_t(s[i])); };
  if (b(0) < 0x80) return b(0);
  // Lead bytes below 0xE0 start two-byte forms: five bits from the lead, six from the
  // continuation.
  if (b(0) < 0xE0) return (b(0) & 0x1F) << 6 | (b(1) & 0x3F);
  return (b(0) & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F);
}

TEST(Cp437Test, KnownGlyphs) {
  struct Case {
    uint8_t byte;
    const char* utf8;
  };
  const Case cases[] = {
      {0x00, " "}, {0x01, "☺"}, {0x03, "♥"}, {0x07, "•"}, {0x0A, "◙"}, {0x1F, "▼"},
      {0x41, "A"}, {0x7F, "⌂"}, {0x82, "é"}, {0x9E, "₧"}, {0xB0, "░"}, {0xB3, "│"},
      {0xC9, "╔"}, {0xDB, "█"}, {0xE1, "ß"}, {0xE6, "µ"}, {0xFB, "√"}, {0xFF, "\u00A0"},
  };
  // Byte 0 maps to a blank rather than an empty string.
  for (const Case& c : cases) EXPECT_STREQ(cp437_to_utf8(c.byte), c.utf8) << int(c.byte);
}

TEST(Cp437Test, EveryByteComesBackFromItsUnicode) {
  // Starts at 1: byte 0 shows as a blank, which maps back to the space's byte, not to 0.
  for (int byte = 1; byte < 256; ++byte) {
    uint32_t code_point = decode(cp437_to_utf8(uint8_t(byte)));
    // Control codes must come out as drawn glyphs above ASCII, never as raw control characters in
    // the UTF-8 text.
    if (byte < 0x20 || byte == 0x7F) {
      EXPECT_GT(code_point, 0x7Fu) << "control code " << byte << " shows its glyph";
    }
    EXPECT_EQ(cp437_from_unicode(code_point), byte) << byte;
  }
  // The way back still takes '\n' itself to byte 0x0A, alongside its glyph.
  EXPECT_EQ(cp437_from_unicode('\n'), '\n');
  // The way back accepts some look-alike code points as well; those with no byte give -1.
  EXPECT_EQ(cp437_from_unicode(0x03B2), 0xE1) << "beta is drawn as the sharp s";
  EXPECT_EQ(cp437_from_unicode(0x20AC), -1) << "no euro sign";
  EXPECT_EQ(cp437_from_unicode(0x1F600), -1);
}

TEST(Cp437Test, StringsConvertByteByByte) {
  // Each byte converts on its own, and NUL becomes a blank here too.
  EXPECT_EQ(cp437_string_to_utf8(std::string("\xDA\xC4\xBF x\x00y", 7)), "┌─┐ x y");
  EXPECT_EQ(cp437_string_to_utf8(""), "");
}

}  // namespace
}  // namespace pc

namespace pc {
namespace {

TEST(Utf8First, ReadsOneCharacterOrSaysWhyNot) {
  struct Case {
    std::string bytes;
    Utf8Char::State state;
    int32_t code_point;
    size_t length;
  };
  const Case cases[] = {
      {"A", Utf8Char::kOk, 'A', 1},
      {"\xC3\xA4x", Utf8Char::kOk, 0xE4, 2},            // ä
      {"\xE2\x94\x8C", Utf8Char::kOk, 0x250C, 3},       // ┌
      {"\xF0\x9F\x99\x82", Utf8Char::kOk, 0x1F642, 4},
      {"\x80", Utf8Char::kBroken, -1, 1},               // a continuation byte alone
      {"\xC3(", Utf8Char::kBroken, -1, 1},              // a lead byte without its continuation
      {"\xC0\x81", Utf8Char::kBroken, -1, 2},           // overlong 'A'
      {"\xED\xA0\x80", Utf8Char::kBroken, -1, 3},       // a surrogate
      {"\xE2\x94", Utf8Char::kIncomplete, -1, 2},
      {"", Utf8Char::kIncomplete, -1, 0},
  };
  // Broken input still reports a length, 1 for a stray or unfinished lead byte and the whole
  // sequence for overlong or surrogate forms; incomplete input reports the bytes present, 0 when
  // empty.
  for (const Case& c : cases) {
    Utf8Char got = utf8_first(c.bytes);
    EXPECT_EQ(got.state, c.state) << testing::PrintToString(c.bytes);
    EXPECT_EQ(got.code_point, c.code_point) << testing::PrintToString(c.bytes);
    EXPECT_EQ(got.length, c.length) << testing::PrintToString(c.bytes);
  }
}

}  // namespace
}  // namespace pc

// The player log's entries, the days its screen shows, its date keys, and the
// item-name grammar.
#include "ndv/interface/player_log.h"

#include <gtest/gtest.h>

#include <fstream>

#include "ndv/base/player.h"
#include "ndv/interface/dos_utils.h"
#include "ndv/interface/palette.h"
#include "ndv/interface/tests/graphics_fixture.h"
#include "ndv/shell/character_files.h"
#include "ndv/shell/setup_options.h"
#include "platform/tests/test_machine.h"

namespace ndv {
namespace {

namespace fs = std::filesystem;

class PlayerLogTest : public pc::testing::MachineTest {
 protected:
  // The player's folder is C:\AINO, and the AINO folder is made under drive(), the host folder
  // behind C:, so the log has a folder to be written into.
  void SetUp() override {
    MachineTest::SetUp();
    game_folder.base_dir = "C:\\";
    current_character.char_name = "AINO";
    current_character.char_dir = "C:\\AINO";
    fs::create_directories(drive() / "AINO");
  }
  // current_character is shared state, so its folder is cleared before the machine goes, leaving
  // no character folder for the next test.
  void TearDown() override {
    current_character.char_dir.clear();
    MachineTest::TearDown();
  }
  // Binary mode returns the file byte for byte, with no line-end translation; if the file is
  // missing the result is empty.
  std::string log_text() {
    std::ifstream in(drive() / "AINO" / "PLAYER.LOG", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

// Two entries are written in date order (3/7/2 at 08:05, then 4/7/2 at 14:30). The later one must
// open the file, with the earlier block right after its text. The older text's leading ":@" is
// gone from what is stored.
TEST_F(PlayerLogTest, EntriesGoInFrontWithDateHeaderAndTheTextAfterItsMark) {
  ASSERT_TRUE(write_player_log("NDVAA", 3, 7, 2, 8, 5, ":@You caught 3 tasty looking fish."));
  ASSERT_TRUE(write_player_log("NDVAA", 4, 7, 2, 14, 30, "A quiet day."));
  const std::string log = log_text();
  const std::string newer = "4/7/2\n<Log entry at time 14:30>.Region: ";
  // rfind(s, 0) == 0 is a starts-with test: the newer date and header lead the file.
  ASSERT_EQ(log.rfind(newer, 0), 0u) << log;
  EXPECT_NE(log.find("A quiet day.\n3/7/2\n<Log entry at time 08:05>.Region: "), std::string::npos) << log;
  EXPECT_NE(log.find("\nYou caught 3 tasty looking fish.\n"), std::string::npos) << log;
  EXPECT_FALSE(fs::exists(drive() / "AINO" / "PLAYER.LO2"));
}

// A journal is written by hand with a raw 0x1A byte inside a line and a CRLF line end. Reading it
// and prepending an entry must keep every line after that byte.
TEST_F(PlayerLogTest, AStrayEndOfFileByteInTheJournalCutsNothingOff) {
  {
    std::ofstream out(drive() / "AINO" / "PLAYER.LOG", std::ios::binary);
    out << "2/7/2\n<Log entry at time 08:05>.Region: \nBefore the \x1A byte.\nAfter it.\r\n1/7/2\nOldest entry.\n";
  }
  const std::vector<std::string> lines = read_log_lines("C:\\AINO\\PLAYER.LOG");
  // There are six lines: date, header, the two text lines, the older date and its entry. The "\r"
  // of the CRLF is not part of "After it.".
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[2], "Before the \x1A byte.");
  EXPECT_EQ(lines[3], "After it.");
  // The new 3/7/2 entry goes in front, and the older lines follow unchanged, including the 0x1A
  // byte.
  ASSERT_TRUE(write_player_log("NDVAA", 3, 7, 2, 9, 0, "A new entry."));
  const std::string log = log_text();
  EXPECT_NE(log.find("A new entry.\n2/7/2\n"), std::string::npos) << log;
  EXPECT_NE(log.find("Before the \x1A byte.\nAfter it.\n1/7/2\nOldest entry.\n"), std::string::npos) << log;
}

// Breaking is checked with a 90-letter word, a blank, and ten 10-character words. The first break
// comes after the 90 letters. After that, nine words reach 90 characters, and the first blank past
// 85 is the one ending the ninth word.
TEST_F(PlayerLogTest, LongTextsBreakAfterTheFirstBlankPastTheEightyFifthCharacter) {
  const std::string word(90, 'a');
  std::string text;
  for (int i = 0; i < 10; ++i) text += "abcdefghi ";  // 100 characters
  ASSERT_TRUE(write_player_log("X", 1, 1, 1, 0, 0, word + " " + text));
  const std::string log = log_text();
  // The blank after the 90 letters breaks at once; then 9 words make 90.
  EXPECT_NE(log.find(word + " \nabcdefghi "), std::string::npos) << log;
  // Each row keeps its trailing blank before the newline, and the tenth word ends the entry on a
  // row of its own.
  EXPECT_NE(log.find("abcdefghi \nabcdefghi \n"), std::string::npos) << log;
}

// Two blocks dated 5/1/1 form one day: the second block adds only its text, since its date and
// identical header are not repeated. The "2/3" inside the text does not end the day. A day with no
// date line, such as 6/1/1, gives nothing.
TEST(PlayerLogScreen, ADayRunsToTheNextDateLineNotToASlashInTheText) {
  const std::vector<std::string> log = {
      "5/1/1",  "<Log entry at time 09:00>.Region: KIVIJOKI", "Traded 2/3 of the salt.",
      "5/1/1",  "<Log entry at time 09:00>.Region: KIVIJOKI", "+Built a hut.",
      "4/1/1",  "<Log entry at time 08:00>.Region: KIVIJOKI", "Woke up.",
  };
  EXPECT_EQ(log_lines_of_day(log, 5, 1, 1),
            (std::vector<std::string>{"<Log entry at time 09:00>.Region: KIVIJOKI", "Traded 2/3 of the salt.",
                                      "+Built a hut."}));
  EXPECT_EQ(log_lines_of_day(log, 4, 1, 1),
            (std::vector<std::string>{"<Log entry at time 08:00>.Region: KIVIJOKI", "Woke up."}));
  EXPECT_TRUE(log_lines_of_day(log, 6, 1, 1).empty());
}

// The cases show how step_log_date moves: Up goes a day forward, and 30/12 rolls to 1/1 of the
// next year. Down goes a day back, and 1/1/5 becomes 30/12/4, but 1/1/1 stays in year 1. PgUp goes
// a month forward, and December of year 2 becomes January of year 3. PgDn goes a month back, and
// January of year 1 becomes December of year 16. Any other key leaves the date alone.
TEST(PlayerLogScreen, TheDateKeysWrapDaysMonthsAndYears) {
  const struct {
    int key, day, month, year, to_day, to_month, to_year;
  } cases[] = {
      {kKeyUp, 30, 12, 3, 1, 1, 4},   {kKeyDown, 1, 1, 1, 30, 12, 1}, {kKeyDown, 1, 1, 5, 30, 12, 4},
      {kKeyPgUp, 9, 12, 2, 9, 1, 3},  {kKeyPgDn, 9, 1, 1, 9, 12, 16}, {kKeyPgDn, 9, 3, 1, 9, 2, 1},
      {'x', 9, 3, 1, 9, 3, 1},
  };
  for (const auto& c : cases) {
    int d = c.day, m = c.month, y = c.year;
    step_log_date(c.key, &d, &m, &y);
    EXPECT_EQ(d, c.to_day) << c.key << " " << c.day << "/" << c.month << "/" << c.year;
    EXPECT_EQ(m, c.to_month) << c.key << " " << c.day << "/" << c.month << "/" << c.year;
    EXPECT_EQ(y, c.to_year) << c.key << " " << c.day << "/" << c.month << "/" << c.year;
  }
}

// The log's screen of a day of two pages, each taken (F10) at the key it waits
// for; F10 gives no key, so the day is drawn again and two Escapes leave it.
class PlayerLogScreenTest : public testing::GraphicsTest {
 protected:
  // The player's date is set to 1/6/16, the day written in the first line of this fixture's logs.
  void SetUp() override {
    GraphicsTest::SetUp();
    fs::create_directories(drive() / "AINO");
    player.day = 1;
    player.month = 6;
    player.year = 16;
  }
  // show_pages writes the log and swaps the F10 hook for one that copies the frame. It queues two
  // F10s and two Escapes, runs the screen, then puts the old hook back.
  void show_pages(const std::string& log, std::vector<std::vector<uint8_t>>* pages) {
    testing::write_file(drive() / "AINO" / "PLAYER.LOG", log);
    static std::vector<std::vector<uint8_t>> shown;
    shown.clear();
    const auto kept = key_calls.f10;
    // The hook captures nothing, so the pages it collects live in a function-local static, cleared
    // at the start of each call.
    key_calls.f10 = [] { shown.push_back(frame()); };
    ASSERT_NO_FATAL_FAILURE(testing::type_keys(
        {testing::extended(pc::scan::kF10), testing::extended(pc::scan::kF10), testing::escape(), testing::escape()}));
    show_player_log("C:\\AINO");
    key_calls.f10 = kept;
    *pages = shown;
  }
};

// A day of short "+" lines that end where an entry's header would stand alone
// at the page's foot, then that entry, whose line runs on without a blank: the
// "+" lines read plainly on the window, the header opens the next page above
// its line, and the long line breaks inside the window's frame.
TEST_F(PlayerLogScreenTest, LinesReadAndStayInsideAndAHeaderKeepsItsFirstLine) {
  // The lines a page takes: from y 25, each on the next line of the grid; a
  // header takes 5 pixels more above and below.
  int n = 0, y = 25;
  while (y <= 500 && next_text_line(y + 10) <= 500) y = next_text_line(y), ++n;
  // After the loop, n is the number of "+" rows that fit from y 25, and y is the top of the last
  // one; it must stay on the page.
  ASSERT_LE(y, 500);
  std::string log = "1/6/16\n";
  for (int i = 0; i < n; ++i) log += "+Ok\n";
  // The line is 120 characters with no blank, so it must be cut hard: 97 characters, then the
  // remaining 23 (see log_screen_rows).
  const std::string long_line = std::string(60, 'x') + std::string(60, 'y');
  log += "<Log entry at time 09:00>.Region: KIVIJOKI\n" + long_line + "\n";
  std::vector<std::vector<uint8_t>> shown;
  ASSERT_NO_FATAL_FAILURE(show_pages(log, &shown));
  // There must be exactly two pages, one per F10, so the header and its line moved whole onto the
  // second page.
  ASSERT_EQ(shown.size(), 2u);
  const std::vector<uint8_t>&first = shown[0], &second = shown[1];
  const auto at = [](const std::vector<uint8_t>& page, int x, int py) { return page[size_t(py) * 800 + size_t(x)]; };
  // The centre of the first page is taken as the window's background colour.
  const uint8_t fill = at(first, 400, 300);
  std::array<uint8_t, 768> dac{};
  read_palette(dac.data());
  // Brightness is the 299/587/114 luma weighting of the palette entry's red, green and blue. Every
  // ink pixel of a "+" line must differ from the background by at least 25.
  const auto brightness = [&](uint8_t c) { return (299 * dac[c * 3] + 587 * dac[c * 3 + 1] + 114 * dac[c * 3 + 2]) / 1000; };
  int ink = 0;
  for (int py = 25; py < y; ++py)
    for (int x = 10; x < 34; ++x)
      if (at(first, x, py) != fill) {
        ++ink;
        ASSERT_GE(std::abs(brightness(at(first, x, py)) - brightness(fill)), 25) << "a \"+\" line at y " << py;
      }
  // More than 20 ink pixels per row means each "+Ok" was drawn, not just a stray dot.
  EXPECT_GT(ink, 20 * n);
  // The first page holds the "+" lines only, no header at its foot.
  for (int py = 25; py <= 515; ++py)
    for (int x = 40; x <= 400; ++x) ASSERT_EQ(at(first, x, py), fill) << x << "," << py;
  // The second page's top rows, 25 to 45, must carry the header's ink.
  int header = 0;
  for (int py = 25; py <= 45; ++py)
    for (int x = 40; x <= 190; ++x) header += at(second, x, py) != fill;
  EXPECT_GT(header, 50) << "the header opens the second page";
  // Nothing of the long line on the frame or past it; its end on the row below.
  for (int py = 0; py < 550; ++py)
    for (int x = 786; x < 800; ++x) ASSERT_EQ(at(second, x, py), at(first, x, py)) << x << "," << py;
  // Two text rows below 35 is the row holding the tail of the long line.
  const int row_two = next_text_line(next_text_line(35));
  int end = 0;
  for (int py = row_two; py < row_two + 10; ++py)
    for (int x = 10; x < 10 + 23 * 8; ++x) end += at(second, x, py) != fill;
  EXPECT_GT(end, 100) << "the long line's last 23 letters";
}

// log_screen_rows puts at most 97 characters on a row. The 111-character text breaks at its blank
// after 90, and the blank is dropped. 200 blankless characters are cut at 97, 97 and 6.
TEST(PlayerLogScreen, ALongLineBreaksAtItsLastBlankThatFits) {
  const std::string words = std::string(90, 'a') + " " + std::string(20, 'b');
  EXPECT_EQ(log_screen_rows(words), (std::vector<std::string>{std::string(90, 'a'), std::string(20, 'b')}));
  const std::string one = std::string(200, 'c');
  EXPECT_EQ(log_screen_rows(one), (std::vector<std::string>{std::string(97, 'c'), std::string(97, 'c'), "cccccc"}));
  EXPECT_EQ(log_screen_rows("Woke up."), (std::vector<std::string>{"Woke up."}));
}

// A count of 0 or 1 leaves the name as it is. Names ending in "ch" or "ss" take "es", and others
// take "s". With a lowercase " of ", the word before it is pluralised. "BAG OF SALT" does not
// match, so it takes "s" at its end. An empty name gives "s".
TEST(ItemNames, PluralsAndBaseWords) {
  const struct {
    int count;
    const char* name;
    const char* plural;
  } plurals[] = {{3, "Torch", "Torches"},         {2, "Shovel", "Shovels"},
                 {1, "Net", "Net"},               {0, "Net", "Net"},
                 {2, "BAG OF SALT", "BAG OF SALTs"}, {2, "Fistful of peas", "Fistfuls of peas"},
                 {2, "Glass", "Glasses"},         {2, "", "s"}};
  for (const auto& p : plurals) EXPECT_EQ(plural_name(p.count, p.name), p.plural) << p.name;
}

// Names of the catalogue through the grammar, as the pack, the ground and the
// making notes show them: a count's plural and the article of one.
TEST(ItemNames, TheCataloguesNamesReadRightInThePluralAndWithAnArticle) {
  // Each name is checked as a plural of 3 and with an article. "an" comes before the vowel-led
  // names Empty, axe, Apple and Elk. Names that are already plural or uncounted (leggings, Skis,
  // Firewood, Beef, Bark) get no article. Fish and Salmon keep their form in the plural. knife
  // becomes knives, Berry becomes Berries, and a trailing "{...}" follows the pluralised word.
  const struct {
    const char* name;
    const char* plural;  // of 3
    const char* one;
  } cases[] = {
      {"Fur leggings", "Fur leggings", "Fur leggings"},
      {"Woollen socks", "Woollen socks", "Woollen socks"},
      {"Skis", "Skis", "Skis"},
      {"Iron Greaves", "Iron Greaves", "Iron Greaves"},
      {"Poor roasted fish", "Poor roasted fish", "a Poor roasted fish"},
      {"Salted fish", "Salted fish", "a Salted fish"},
      {"Salmon", "Salmon", "a Salmon"},
      {"Perch", "Perches", "a Perch"},
      {"Torch", "Torches", "a Torch"},
      {"Birch-bark necklace", "Birch-bark necklaces", "a Birch-bark necklace"},
      {"Hunting knife", "Hunting knives", "a Hunting knife"},
      {"Ball & chain", "Ball & chains", "a Ball & chain"},
      {"Berry", "Berries", "a Berry"},
      {"Cloth", "Cloths", "a Cloth"},
      {"Glass", "Glasses", "a Glass"},
      {"Fistful of Strawberries", "Fistfuls of Strawberries", "a Fistful of Strawberries"},
      {"Bag of Salt", "Bags of Salt", "a Bag of Salt"},
      {"Pinch of salt", "Pinches of salt", "a Pinch of salt"},
      {"Wooden mug of water", "Wooden mugs of water", "a Wooden mug of water"},
      {"Empty wooden bowl", "Empty wooden bowls", "an Empty wooden bowl"},
      {"Fur cap {Elk}", "Fur caps {Elk}", "a Fur cap {Elk}"},
      {"staff", "staffs", "a staff"},
      {"axe", "axes", "an axe"},
      {"Apple", "Apples", "an Apple"},
      {"Elk cut", "Elk cuts", "an Elk cut"},
      {"Firewood", "Firewood", "Firewood"},
      {"Beef", "Beef", "Beef"},
      {"Bark", "Bark", "Bark"},
      {"\"k\x84p\x84l\x84lauta\"-fox trap", "\"k\x84p\x84l\x84lauta\"-fox traps", "a \"k\x84p\x84l\x84lauta\"-fox trap"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(plural_name(3, c.name), c.plural) << c.name;
    EXPECT_EQ(item_with_article(c.name), c.one) << c.name;
  }
  // item_base_name drops a leading "Empty " and keeps the word before " of". It gives "" when
  // neither pattern is present, for "Empty" alone, for "Empty " with nothing after it, and for "".
  const struct {
    const char* name;
    const char* base;
  } bases[] = {{"Empty wooden bowl", "wooden bowl"}, {"Fistful of peas", "Fistful"}, {"Knife", ""},
               {"Empty", ""},                        {"Empty ", ""},               {"", ""}};
  for (const auto& b : bases) EXPECT_EQ(item_base_name(b.name), b.base) << b.name;
}

}  // namespace
}  // namespace ndv

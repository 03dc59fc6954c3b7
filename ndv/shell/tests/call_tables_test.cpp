// The wiring: the program's own hand-in fills every entry of every call table,
// no table fills an entry by itself before it (a default that would do
// nothing, or a copy taken of another table while that was still empty), and
// every table the game declares is on the one list of them.
#include "ndv/shell/call_tables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace ndv {
namespace {

// Every table as it is declared, before the program's hand-in.
void empty_every_table() {
#define NDV_EMPTY_TABLE(table, Type, ...) table = Type{};
  NDV_CALL_TABLES(NDV_EMPTY_TABLE)
#undef NDV_EMPTY_TABLE
}

size_t entries_of_every_table() {
#define NDV_TABLE_ENTRIES(table, Type, ...) +sizeof(Type) / sizeof(void (*)())
  return 0 NDV_CALL_TABLES(NDV_TABLE_ENTRIES);
#undef NDV_TABLE_ENTRIES
}

std::set<std::string> listed_tables() {
#define NDV_TABLE_NAME(table, Type, ...) #table,
  return {NDV_CALL_TABLES(NDV_TABLE_NAME)};
#undef NDV_TABLE_NAME
}

std::string file_text(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class CallTables : public ::testing::Test {
 protected:
  void TearDown() override { hand_in_call_tables(); }
};

TEST_F(CallTables, AsDeclaredEveryEntryIsEmpty) {
  empty_every_table();
  const std::vector<std::string> empty = empty_call_entries();
  EXPECT_EQ(empty.size(), entries_of_every_table()) << "a table fills an entry by itself";
  EXPECT_EQ(empty.front(), "shell_calls.player_died");
  EXPECT_EQ(empty.back(), "dialogue_calls.draw_dialogue_screen");
}

TEST_F(CallTables, TheProgramsHandInFillsEveryEntryOfEveryTable) {
  empty_every_table();
  hand_in_call_tables();
  EXPECT_EQ(empty_call_entries(), std::vector<std::string>{});
}

TEST_F(CallTables, AnEmptyEntryIsNamedByItsTableAndItsOwnName) {
  hand_in_call_tables();
  course_calls.start_scenario = nullptr;
  EXPECT_EQ(empty_call_entries(), std::vector<std::string>{"course_calls.start_scenario"});
  hand_in_call_tables();
  clock_calls.hourly_update = nullptr;
  command_calls.unpack_animal = nullptr;
  EXPECT_EQ(empty_call_entries(), (std::vector<std::string>{"clock_calls.hourly_update", "command_calls.unpack_animal"}));
}

// A table the game declares ("extern XCalls x_calls;" in a header) that the list
// leaves out would never be checked; the README's table of them names the same.
TEST(CallTableList, NamesEveryTableTheGameDeclaresAndTheReadmeShowsTheSame) {
  const std::filesystem::path ndv_dir = std::filesystem::path(NDV_SOURCE_DIR) / "ndv";
  const std::regex declaration(R"(extern\s+\w+Calls\s+(\w+_calls)\s*;)");
  std::set<std::string> declared;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(ndv_dir)) {
    if (entry.path().extension() != ".h") continue;
    const std::string text = file_text(entry.path());
    for (std::sregex_iterator m(text.begin(), text.end(), declaration), end; m != end; ++m) declared.insert((*m)[1]);
  }
  EXPECT_EQ(declared, listed_tables());

  const std::string readme = file_text(ndv_dir / "README.md");
  const std::regex row(R"(\n\| `(\w+_calls)` \|)");
  std::set<std::string> in_readme;
  for (std::sregex_iterator m(readme.begin(), readme.end(), row), end; m != end; ++m) in_readme.insert((*m)[1]);
  EXPECT_EQ(in_readme, listed_tables());
}

}  // namespace
}  // namespace ndv

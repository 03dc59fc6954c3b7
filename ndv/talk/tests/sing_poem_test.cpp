// The verse: the verse maker started, its POEM.TXT shown, or the singer's
// excuse when it cannot be started.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ndv/talk/companions.h"
#include "ndv/talk/tests/talk_fixture.h"

namespace ndv::testing {
namespace {

// This adds nothing to TalkTest; it only names the tests.
class SingPoemTest : public TalkTest {};

// With no KV.EXE on the drive, the singer only acts out the excuse. The POEM.TXT the test placed
// is gone afterwards, and merit stays 0.
TEST_F(SingPoemTest, WithoutTheVerseMakerTheSingerExcusesHimself) {
  write_script("POEM.TXT", "an old verse\n");
  sing_poem();
  EXPECT_EQ(said_text(), "act:can't sing due the memory problems.\n");
  EXPECT_FALSE(std::filesystem::exists(drive() / "POEM.TXT"));
  EXPECT_EQ(player.merit, 0);
}

TEST_F(SingPoemTest, TheVerseMakerWritesTheVerseThatIsShown) {
  // The verse maker is copied from the game folder to drive C:, where sing_poem looks for it.
  std::filesystem::copy_file(std::filesystem::path(NDV_GAME_DIR) / "KV.EXE", drive() / "KV.EXE");
  // Merit starts at its byte maximum and must stay 255.
  player.merit = 255;
  sing_poem();
  EXPECT_EQ(said_text(), "text:POEM.TXT\n");
  EXPECT_EQ(player.merit, 255);
  std::ifstream poem(drive() / "POEM.TXT");
  std::string line;
  int lines = 0;
  // The verse must have 4 to 8 lines, each non-empty, under 60 characters, and not starting with
  // ^, _ or :.
  while (std::getline(poem, line)) {
    ++lines;
    EXPECT_LT(line.size(), 60u) << line;
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(std::string("^_:").find(line[0]), std::string::npos) << line;
  }
  EXPECT_GE(lines, 4);
  EXPECT_LE(lines, 8);
}

}  // namespace
}  // namespace ndv::testing

// A hero's save as the game wrote it, read through the hero record's layout,
// for the tests that play classic as a program.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "classic/core/hero_record.h"
#include "platform/tests/run_program.h"

namespace classic::testing {

// The hero of the save "NAME.NVS" at `file`; a save of the wrong size fails the
// test's check and reads as zeros past its end, never beyond it.
inline classic::HeroRecord read_saved_hero(const std::filesystem::path& file) {
  std::string save = pc::testing::read_file(file);
  EXPECT_EQ(save.size(), classic::kHeroRecordBytes) << file;
  save.resize(classic::kHeroRecordBytes);
  return classic::decode_hero(reinterpret_cast<const uint8_t*>(save.data()));
}

}  // namespace classic::testing

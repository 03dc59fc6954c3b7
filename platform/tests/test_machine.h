// Test fixture: a freshly booted headless machine whose drive C: is an empty
// temporary folder, powered off after the test. Besides what game code sees
// (platform/pc.h) it gives tests the machine's own calls: its configuration,
// machine time, port claims for stand-in devices, the memory limit and the
// keyboard ring's input side and the video state the front ends show.
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/bios/keyboard_internal.h"
#include "platform/clock_internal.h"
#include "platform/interrupts_internal.h"
#include "platform/machine_internal.h"
#include "platform/memory_internal.h"
#include "platform/pc.h"
#include "platform/ports_internal.h"
#include "platform/tests/scratch_path.h"
#include "platform/video.h"

namespace pc::testing {

class MachineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    drive_ = scratch_name("ndv-test");
    std::filesystem::remove_all(drive_);
    std::filesystem::create_directories(drive_);
    Config c = base_config();
    Configure(c);
    ASSERT_TRUE(boot(c));
  }
  void TearDown() override {
    power_off();
    std::filesystem::remove_all(drive_);
  }
  // Tests change the machine here before it boots.
  virtual void Configure(Config&) {}

  Config base_config() const {
    Config c;
    c.frontend = FrontendKind::kHeadless;
    c.drive_c = drive_.string();
    c.program_name = "test";
    return c;
  }
  // Boots again with a changed configuration.
  void Reboot(const Config& c) {
    power_off();
    ASSERT_TRUE(boot(c));
  }
  const std::filesystem::path& drive() const { return drive_; }

 private:
  std::filesystem::path drive_;
};

}  // namespace pc::testing

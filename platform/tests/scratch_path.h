// A test's own places in the temporary folder: a name of its own for each,
// and a path that goes with all it holds however the test ends, an assertion
// that ends it early included, so that no test leaves anything behind there.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

namespace pc::testing {

// The temporary folder's "<prefix>-<process>-<test>" for the running test: a
// parameterised test's '/' becomes '-', so that the name is one folder, not a
// folder in another (whose parent no one would remove).
inline std::filesystem::path scratch_name(const std::string& prefix) {
  std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::replace(test.begin(), test.end(), '/', '-');
  return std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(::getpid()) + "-" + test);
}

// A path of the test's own outside its folder (a folder kept aside, a key
// script, a file a link points to), as a path: what an earlier run left
// under it goes when it is made, and it goes, with all it holds, when it goes
// out of scope.
class ScratchPath : public std::filesystem::path {
 public:
  explicit ScratchPath(std::filesystem::path path) : std::filesystem::path(std::move(path)) { remove(); }
  ~ScratchPath() { remove(); }
  ScratchPath(const ScratchPath&) = delete;
  ScratchPath& operator=(const ScratchPath&) = delete;

 private:
  void remove() const {
    std::error_code ignored;
    std::filesystem::remove_all(*this, ignored);
  }
};

}  // namespace pc::testing

// Runs a host library call with standard error sent to /dev/null: SDL and the
// sound libraries under it print their own complaints while they probe for a
// display or an audio device, which would land on the game's screen.
#pragma once
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace pc {

template <typename Call>
auto with_quiet_stderr(Call call) {
  std::fflush(stderr);
  int saved = ::dup(STDERR_FILENO);
  int null = ::open("/dev/null", O_WRONLY);
  if (saved >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
  auto result = call();
  if (saved >= 0 && null >= 0) ::dup2(saved, STDERR_FILENO);
  if (null >= 0) ::close(null);
  if (saved >= 0) ::close(saved);
  return result;
}

}  // namespace pc

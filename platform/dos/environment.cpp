// The DOS environment block, kept as name/value pairs.
#include "platform/dos/dos_internal.h"

#include <algorithm>
#include <cstring>

#include "platform/dos/dos_names.h"
#include "platform/machine_internal.h"

namespace pc {
namespace {

struct Variable {
  std::string name;  // upper case
  std::string value;
};
std::vector<Variable> g_variables;

std::vector<Variable>::iterator find(const std::string& name) {
  return std::find_if(g_variables.begin(), g_variables.end(),
                      [&](const Variable& v) { return v.name == name; });
}

}  // namespace

const char* dos_getenv(const char* name) {
  if (!name) return nullptr;
  auto it = find(ascii_upper(name));
  return it == g_variables.end() ? nullptr : it->value.c_str();
}

int dos_setenv(const char* name, const char* value) {
  if (!name || !*name || std::strchr(name, '=')) return -1;
  std::string key = ascii_upper(name);
  auto it = find(key);
  if (!value || !*value) {
    if (it != g_variables.end()) g_variables.erase(it);
    return 0;
  }
  if (it != g_variables.end()) it->value = value;
  else g_variables.push_back({key, value});
  return 0;
}

void environment_reset(const Config& config) {
  g_variables.clear();
  // Always there, as on any DOS machine; without a host shell, starting it says so.
  dos_setenv("COMSPEC", kComspecDosName);
  dos_setenv("PATH", "C:\\");
  dos_setenv("PROMPT", "$P$G");
  if (config.blaster) dos_setenv("BLASTER", config.blaster->c_str());
}

}  // namespace pc

/*
 * Builds random region names from two parts, each drawn by rnd(30) from the world tables. A hyphen
 * goes between them only when the first part's last letter equals the second part's first letter.
 */
#include "ndv/world/region_names.h"

#include "ndv/base/random.h"
#include "ndv/world/world_generator_tables.h"

namespace ndv {

std::string join_region_name(const std::string& first, const std::string& second) {
  if (!first.empty() && !second.empty() && first.back() == second.front()) return first + "-" + second;
  return first + second;
}

std::string make_region_name() {
  const std::string first = world_tables::kRegionFirstParts[size_t(rnd(30))];
  return join_region_name(first, world_tables::kRegionSecondParts[size_t(rnd(30))]);
}

}  // namespace ndv

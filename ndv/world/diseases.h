// Catching a disease: the common one, or the epidemic's while the region has
// one. Each is a wound of its own kind, caught once.
#pragma once

namespace ndv {

void catch_disease();
void catch_epidemic_disease();

}  // namespace ndv

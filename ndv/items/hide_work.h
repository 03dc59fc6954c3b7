// Skinning a carcass and working its hide: curing and tanning.
#pragma once

namespace ndv {

void skin_carcass();
void cure_hide();
void tan_hide();

}  // namespace ndv

// Drinking water, the D key.
#pragma once
namespace classic {

void ovl_command_d();

}  // namespace classic

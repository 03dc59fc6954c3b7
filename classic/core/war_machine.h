// The war machine and its rocks, the p key.
#pragma once
namespace classic {

void ovl_command_p();

}  // namespace classic

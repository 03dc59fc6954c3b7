// The extended command menu of F5 and the credits.
#pragma once
namespace classic {

void extended_menu();
void show_credits();

}  // namespace classic

// Leaving a level by stairs or into the open air.
#pragma once
namespace classic {

// The stairs or the way out under the hero taken.
void use_exit();

}  // namespace classic

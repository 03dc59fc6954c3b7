// Timbercraft: felling trees, cutting logs, blocks and bark; ice holes.
#pragma once

namespace ndv {

void timbercraft_menu();

}  // namespace ndv

// Applying tools: what a tool of the pack does when it is used.
#pragma once

namespace ndv {

// The inventory command "a" on the object of the row.
void apply_tool(int row);

}  // namespace ndv

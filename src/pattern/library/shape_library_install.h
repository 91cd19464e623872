// Puts the shape library in place for the user at start-up.
#pragma once

namespace pattern {

// The first start copies the master "shape.lib" of the all-users data
// folder into the per-user data folder and records the copy's path in
// [Active] "Shape Library"; once that key is set nothing is done again.
// 0 when done or nothing to do; 1 the all-users folder is unusable; 2 the
// per-user folder is unusable; 3 the master library is missing.
int InstallShapeLibrary();

} // namespace pattern

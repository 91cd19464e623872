// Puts the shape library in place for the user at start-up.
#pragma once

namespace pattern {

// 0 when the library is ready; 1 the all-users folder, 2 the per-user folder
// is unusable; 3 the master library is missing.
int InstallShapeLibrary();

} // namespace pattern

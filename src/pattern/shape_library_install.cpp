#include "pattern/shape_library_install.h"

namespace pattern {

// The shape library arrives with the pattern printing; until then there is
// nothing to install.
int InstallShapeLibrary() { return 0; }

} // namespace pattern

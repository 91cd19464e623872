// Build-time tool: writes the master shape library "shape.lib" that is
// installed into the all-users data folder.
//   make_shape_library <output file>
#include <cstdio>

#include "pattern/library/master_shape_library.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_shape_library <output file>\n");
    return 2;
  }
  if (!pattern::WriteMasterShapeLibrary(argv[1])) {
    std::fprintf(stderr, "make_shape_library: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}

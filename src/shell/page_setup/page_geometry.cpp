/*
 * Page returns the one shared PageGeometry, built with its defaults on first call.
 */
#include "shell/page_setup/page_geometry.h"

namespace shell {

PageGeometry& Page() {
  static PageGeometry page;
  return page;
}

} // namespace shell

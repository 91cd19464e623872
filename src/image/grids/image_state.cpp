/*
 * Holds the one State object, built on first use and kept afterwards.
 */
#include "image/grids/image_state.h"

namespace image {

State& ImageState() {
  static State state;
  return state;
}

} // namespace image

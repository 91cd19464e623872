/*
 * Window entry points for the image and blank-page prints; both return at once.
 */
#include "print/print_from_window.h"

namespace print {

void PrintCurrentImageFromWindow(ui::Dialog) {}
void PrintBlankPageFromWindow(ui::Dialog) {}

} // namespace print

// The toolkit's own threads under a per-user process limit.
//
// Some of Qt's work starts a thread of its own and waits for it. Raster
// painting hands parts of large fills, image conversions and scalings to
// Qt's global thread pool; the desktop's accessibility bridge (on X11 and
// Wayland) talks to the session bus from a thread Qt starts the first time a
// control's text is set. When the system refuses such a thread (the user's
// process limit, `ulimit -u`, taken up by the page path's workers, by this
// program's other threads or by the user's other programs), the wait never
// ends: the window hangs in the middle of a paint. So these threads are
// started once, while the program starts, and kept for good; Qt never has to
// start one later.
#pragma once

namespace ui {

// Starts the accessibility bridge's thread when there is room for it, then
// gives the paint pool its threads: Qt's own count when the system has room
// for twice as many, otherwise half of the room there is (at least one), so
// the rest stays for the picture decoder's process and the page path's
// workers. The application object calls it once, before any window exists.
void keepToolkitThreads();

// Whether the toolkit has the threads to paint with. Without them (the limit
// left no room when the program started) the first window would hang; this
// tries once more to find room before it says no. When it says no, no window
// can be shown, a message box neither (ui::messageWithoutWindow).
bool toolkitThreadsReady();

} // namespace ui

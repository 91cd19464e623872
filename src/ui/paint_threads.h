// The toolkit's painting threads under a per-user process limit.
//
// Qt's raster painting hands parts of large fills, image conversions and
// scalings to Qt's global thread pool and waits for them. When the pool
// needs a new thread and the system refuses it (the user's process limit,
// `ulimit -u`, taken up by the page path's workers, by this program's other
// threads or by the user's other programs), that part is lost and the wait
// never ends: the window hangs in the middle of a repaint. So the pool gets
// its threads once, while the program starts, and keeps them for good; it
// never has to start one later.
#pragma once

namespace ui {

// Gives the pool its threads: Qt's own count when the system has room for
// twice as many, otherwise half of the room there is (at least one), so the
// rest stays for the picture decoder's process and the page path's workers.
// The application object calls it once, before any window paints.
void keepPaintThreads();

// Whether the pool has a thread to paint with. Without one (the limit left
// no room when the program started) the window's first paint would hang;
// this tries once more to find room before it says no.
bool paintThreadsReady();

} // namespace ui

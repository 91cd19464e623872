// The application object of the window layer and the calls about the event
// loop as a whole.
#pragma once

#include <memory>

namespace ui {

// Creates the toolkit's application object with the Fusion style and the
// dialog default font, Arial 8 pt. One per process; src/app/main.cpp owns it.
class Application {
public:
  Application(int& argc, char** argv);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// For tests and tools: makes the application object if there is none yet
// (it then lives until the process ends).
void ensureApplication();

// Handles the events that are waiting, then returns.
void processEvents();

// The busy cursor over every window while on is true (calls nest).
void setBusyCursor(bool on);

} // namespace ui

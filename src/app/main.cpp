// Program entry: the window layer's application object, then the shell.
#include "windows/shell/window/start_application.h"
#include "ui/application.h"

int main(int argc, char* argv[]) {
  ui::Application application(argc, argv);
  shell::StartApplication();
  return 0;
}

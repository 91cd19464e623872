// Program entry: the Qt application object, then the shell takes over.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("Quillmere Pro");
  window.resize(800, 600);
  window.show();
  return app.exec();
}

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QStatusBar>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle("Kelvrin");
  window.setCentralWidget(new QMdiArea(&window));
  window.statusBar()->showMessage("");
  window.resize(1024, 768);
  window.show();
  return app.exec();
}

// OrvaneB: the frame window of the graphical program.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setOrganizationName("Orvane");
  QApplication::setApplicationName("Orvane B");
  QMainWindow frame;
  frame.setWindowTitle("Orvane B");
  frame.setCentralWidget(new QMdiArea(&frame));
  frame.resize(1024, 720);
  frame.show();
  return app.exec();
}

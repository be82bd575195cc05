// The viewer. Until the main window lands this shows an empty window with the program's name.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Velmarine");
    QMainWindow window;
    window.setWindowTitle("Velmarine");
    window.setCentralWidget(new QLabel("Velmarine: the main window is on its way."));
    window.resize(480, 320);
    window.show();
    return QApplication::exec();
}

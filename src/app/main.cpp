#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tavo900");
    QMainWindow window;
    window.setWindowTitle("Tavo900");
    window.show();
    return app.exec();
}

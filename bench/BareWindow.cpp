// The start-up baseline: a bare toolkit window of the main window's size,
// with a title as long as the main window's, and nothing in it.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Пустышка. Версия 1.0"));
    window.setFixedSize(665, 312);
    window.show();
    return QApplication::exec();
}

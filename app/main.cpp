#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Кадролёт. Версия 1.0"));
    window.resize(665, 312);
    window.show();
    return QApplication::exec();
}

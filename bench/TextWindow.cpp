// The floor of any window that shows text: the bare window with one line of
// text in the toolkit's default font. What it pays over the bare window is
// what text costs at all (the font configuration, the font database, one
// face, shaping and drawing), before anything the program itself does.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Пустышка. Версия 1.0"));
    window.setFixedSize(665, 312);
    QLabel line(QStringLiteral("Одна строка"), &window);
    line.setGeometry(8, 8, 200, 20);
    window.show();
    return QApplication::exec();
}

// The stock-widget window of StockWindow.h on its own, shown and idle: the
// start-up and memory baseline of startup_bench.
#include "StockWindow.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    StockWindow window;
    window.Window().show();
    return QApplication::exec();
}

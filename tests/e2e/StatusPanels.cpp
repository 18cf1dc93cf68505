// A window holding only a status bar, for the screen-reader test of its
// panels: each line read from standard input, its texts separated by "|",
// becomes the bar's panels; an empty line leaves none. The window is titled
// "status panels" and the first panels come from the command line. After
// line N the window is retitled "status panels N" and its new name
// announced: every event of line N reaches a listener before that one, so
// it knows when it has heard all of them, however slow the machine.
// Usage: status_panels [TEXT|TEXT...]

#include "platform/controls/TForm.h"
#include "platform/controls/TStatusBar.h"

#include <QAccessible>
#include <QApplication>
#include <QSocketNotifier>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdio>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::vector<TStatusPanel> Panels(const std::string& line) {
    std::vector<TStatusPanel> panels;
    if (line.empty()) {
        return panels;
    }
    for (const QString& text : QString::fromStdString(line).split(QLatin1Char('|'))) {
        panels.push_back({.Width = 120, .Text = text.toStdString()});
    }
    return panels;
}

} // namespace

int main(int argc, char* argv[]) {
    const QApplication app(argc, argv);
    TForm form(nullptr);
    form.SetCaption("status panels");
    form.SetClientSize(400, 60);
    auto* bar = Make<TStatusBar>(&form, &form);
    bar->SetBounds(0, 40, 400, 20);
    bar->SetPanels(Panels(argc > 1 ? argv[1] : ""));
    form.Show();

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    int lines = 0;
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        std::string line;
        if (!std::getline(std::cin, line)) {
            QApplication::quit();
            return;
        }
        bar->SetPanels(Panels(line));
        form.SetCaption("status panels " + std::to_string(++lines));
        for (QWidget* window : QApplication::topLevelWidgets()) {
            QAccessibleEvent named(window, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&named);
        }
        std::printf("set %s\n", line.c_str());
        std::fflush(stdout);
    });
    return QApplication::exec();
}

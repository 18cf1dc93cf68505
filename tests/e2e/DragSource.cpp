// A drag source for the end-to-end test, standing in for a file manager: a
// small window titled "drag source" that, when the left button is pressed in
// it, drags the addresses given on its command line as a text/uri-list,
// offered for copying, moving or linking. When the drag ends it prints what
// the target did (copy, move, link or ignore), hides, and exits three seconds
// later: the target fetches the list from the source after the drop, as
// long as the source runs.
// Usage: drag_source ADDRESS...

#include <QApplication>
#include <QDrag>
#include <QList>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <cstdio>
#include <utility>

namespace {

const char* NameOf(Qt::DropAction action) {
    switch (action) {
    case Qt::CopyAction:
        return "copy";
    case Qt::MoveAction:
        return "move";
    case Qt::LinkAction:
        return "link";
    default:
        return "ignore";
    }
}

class DragSource : public QWidget {
public:
    explicit DragSource(QList<QUrl> addresses)
        : addresses_(std::move(addresses)) {
        setWindowTitle(QStringLiteral("drag source"));
        setFixedSize(120, 120);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) {
            return;
        }
        auto* drag = new QDrag(this); // the widget owns it
        auto* list = new QMimeData;   // the drag owns it
        list->setUrls(addresses_);
        drag->setMimeData(list);
        const Qt::DropAction done =
            drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
        std::printf("%s\n", NameOf(done));
        std::fflush(stdout);
        hide();
        QTimer::singleShot(3000, qApp, &QApplication::quit);
    }

private:
    QList<QUrl> addresses_;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QList<QUrl> addresses;
    for (int i = 1; i < argc; ++i) {
        addresses.push_back(QUrl(QString::fromLocal8Bit(argv[i])));
    }
    DragSource window(std::move(addresses));
    window.show();
    return QApplication::exec();
}

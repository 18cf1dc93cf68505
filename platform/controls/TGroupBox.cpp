#include "TGroupBox.h"

#include "BevelPainter.h"
#include "QtConvert.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

namespace {

// Where the caption starts, from the box's left edge.
constexpr int CaptionLeft = 8;

} // namespace

class TGroupBoxWidget final : public QWidget {
public:
    explicit TGroupBoxWidget(QWidget* parent)
        : QWidget(parent) {
        setFocusPolicy(Qt::NoFocus);
    }

    const TGroupBox* box = nullptr;

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        if (box == nullptr) {
            return;
        }
        QPainter painter(this);
        const QFontMetrics metrics(font());
        // The frame runs through the middle of the caption's line.
        const int frameTop = metrics.height() / 2;
        PaintEtchedFrame(painter, QRect(0, frameTop, width(), height() - frameTop), true);
        if (box->caption_.empty()) {
            return;
        }
        const QString caption = ToQString(box->caption_);
        const QRect captionRect(CaptionLeft, 0, metrics.horizontalAdvance(caption),
                                metrics.height());
        painter.fillRect(captionRect, palette().color(QPalette::Window));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.setFont(font());
        painter.drawText(captionRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption);
    }
};

TGroupBox::TGroupBox(TComponent* owner, TWinControl* parent)
    : TWinControl(owner, parent,
                  new TGroupBoxWidget(parent != nullptr ? parent->Widget() : nullptr)) {
    static_cast<TGroupBoxWidget*>(Widget())->box = this;
}

void TGroupBox::SetCaption(const std::string& caption) {
    caption_ = caption;
    Widget()->update();
}

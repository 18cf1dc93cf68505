#include "TGroupBox.h"

#include "AccessibleContent.h"
#include "BevelPainter.h"
#include "ControlWidget.h"
#include "QtConvert.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

// Where the caption starts, from the box's left edge.
constexpr int CaptionLeft = 8;

} // namespace

class TGroupBoxWidget final : public TControlWidget<QWidget, const TGroupBox>,
                              public AccessibleContent {
public:
    explicit TGroupBoxWidget(QWidget* parent)
        : TControlWidget(parent) {
        setFocusPolicy(Qt::NoFocus);
    }

    // A screen reader reads the box as a group named by its caption.
    QAccessible::Role AccessibleRole() const override { return QAccessible::Grouping; }
    QString AccessibleName() const override {
        const TGroupBox* box = Linked();
        return box != nullptr ? ToQString(box->caption_) : QString();
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        const TGroupBox* box = Linked();
        if (box == nullptr) {
            return;
        }
        QPainter painter(this);
        const QFontMetrics metrics(font());
        // The frame runs through the middle of the caption's line.
        const int frameTop = metrics.height() / 2;
        PaintEtchedFrame(painter, QRect(0, frameTop, width(), height() - frameTop),
                         TBevelCut::bvLowered);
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
    : TWinControl(owner, parent, new TGroupBoxWidget(ParentWidget(parent))) {
    WidgetAs<TGroupBoxWidget>()->Link(*this);
}

void TGroupBox::SetCaption(const std::string& caption) {
    caption_ = caption;
    Widget()->update();
}

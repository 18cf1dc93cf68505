#include "TLabel.h"

#include "QtConvert.h"

#include <QLabel>

namespace {

QLabel* AsLabel(QWidget* widget) {
    return static_cast<QLabel*>(widget);
}

} // namespace

TLabel::TLabel(TComponent* owner, TWinControl* parent)
    : TGraphicControl(owner, parent, new QLabel(parent != nullptr ? parent->Widget() : nullptr)) {
    QLabel* label = AsLabel(Widget());
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    label->setContentsMargins(0, 0, 0, 0);
    label->setIndent(0);
}

void TLabel::SetCaption(const std::string& caption) {
    AsLabel(Widget())->setText(ToQString(caption));
}

std::string TLabel::Caption() const {
    return FromQString(AsLabel(Widget())->text());
}

void TLabel::SetAlignment(TAlignment alignment) {
    AsLabel(Widget())->setAlignment(ToQtAlignment(alignment) | Qt::AlignTop);
}

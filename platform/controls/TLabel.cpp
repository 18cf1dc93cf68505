#include "TLabel.h"

#include "QtConvert.h"

#include <QLabel>

TLabel::TLabel(TComponent* owner, TWinControl* parent)
    : TGraphicControl(owner, parent, new QLabel(ParentWidget(parent))) {
    auto* label = WidgetAs<QLabel>();
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    label->setContentsMargins(0, 0, 0, 0);
    label->setIndent(0);
}

void TLabel::SetCaption(const std::string& caption) {
    WidgetAs<QLabel>()->setText(ToQString(caption));
}

void TLabel::SetAlignment(TAlignment alignment) {
    WidgetAs<QLabel>()->setAlignment(ToQtAlignment(alignment) | Qt::AlignTop);
}

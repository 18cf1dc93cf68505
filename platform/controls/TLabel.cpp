/*
 * Wraps a LabelWidget that shows its caption as plain, top-aligned text with no margin or indent.
 */
#include "TLabel.h"

#include "platform/controls/qt/LabelWidget.h"
#include "platform/controls/qt/QtConvert.h"

TLabel::TLabel(TComponent* owner, TWinControl* parent)
    : TGraphicControl(owner, parent, CreateWidget<LabelWidget>(parent)) {
    auto* label = WidgetAs<LabelWidget>();
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Without this Qt would guess the format, and a caption that looks like markup would be
    // rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setContentsMargins(0, 0, 0, 0);
    label->setIndent(0);
}

void TLabel::SetCaption(const std::string& caption) {
    WidgetAs<LabelWidget>()->setText(ToQString(caption));
}

void TLabel::SetAlignment(TAlignment alignment) {
    // setAlignment replaces both axes, so the top flag has to be given again.
    WidgetAs<LabelWidget>()->setAlignment(ToQtAlignment(alignment) | Qt::AlignTop);
}

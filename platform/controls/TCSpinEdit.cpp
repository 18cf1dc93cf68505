/*
 * Keeps the number only as the widget's text, which Value parses and SetValue writes after
 * clamping. Value may itself reset the text, so Step and FocusLeft, which call it first, start
 * from an integer. New bounds leave the shown text alone until a later step, SetValue or loss of
 * focus.
 */
#include "TCSpinEdit.h"

#include "platform/controls/qt/QtConvert.h"
#include "platform/controls/qt/SpinBoxWidget.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <string>

namespace {

// An optionally signed decimal integer, leading blanks allowed, that fits int.
std::optional<int> ParseInteger(const std::string& text) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    while (first != last && *first == ' ') {
        ++first;
    }
    if (first != last && *first == '+') {
        ++first;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // Text such as 12a stops the parse short of last and is rejected.
    if (error != std::errc() || end != last || first == last) {
        return std::nullopt;
    }
    return value;
}

} // namespace

TCSpinEdit::TCSpinEdit(TComponent* owner, TWinControl* parent)
    : TWinControl(owner, parent, CreateWidget<SpinBoxWidget>(parent)) {
    auto* box = WidgetAs<SpinBoxWidget>();
    box->setFocusPolicy(Qt::StrongFocus);
    box->SetText(QStringLiteral("0"));
}

void TCSpinEdit::SetMinValue(int value) {
    min_ = value;
}

void TCSpinEdit::SetMaxValue(int value) {
    max_ = value;
}

int TCSpinEdit::Clamp(long long value) const {
    // Equal bounds switch the range off. With min 10 and max 5 the upper bound becomes 10, since
    // std::clamp needs low not above high.
    if (max_ != min_) {
        value = std::clamp<long long>(value, min_, std::max(min_, max_));
    }
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

std::optional<int> TCSpinEdit::TextValue() const {
    return ParseInteger(FromQString(WidgetAs<SpinBoxWidget>()->Text()));
}

int TCSpinEdit::Value() {
    if (const auto value = TextValue()) {
        return *value;
    }
    WidgetAs<SpinBoxWidget>()->SetText(QString::number(min_));
    return min_;
}

void TCSpinEdit::SetValue(int value) {
    WidgetAs<SpinBoxWidget>()->SetText(QString::number(Clamp(value)));
}

void TCSpinEdit::Step(int steps) {
    // Summed as long long so a step near INT_MAX cannot overflow; in 0..100, 90 plus one step of
    // 30 gives 100.
    SetValue(Clamp(static_cast<long long>(Value()) + static_cast<long long>(steps) * increment_));
}

void TCSpinEdit::FocusLeft() {
    const int value = Value();
    if (Clamp(value) != value) {
        SetValue(value);
    }
}

void TCSpinEdit::ApplyColor() {
    TWinControl::ApplyColor();
    QWidget* w = Widget();
    QPalette palette = w->palette();
    // Text fields paint their background from Base, not Window.
    palette.setColor(QPalette::Base, ToQColor(Color(), palette));
    w->setPalette(palette);
}

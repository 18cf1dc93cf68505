#include "TCSpinEdit.h"

#include "AccessibleContent.h"
#include "ControlWidget.h"
#include "QtConvert.h"

#include <QAbstractSpinBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <algorithm>
#include <charconv>
#include <climits>
#include <optional>
#include <string>

// The Qt side of the field: text goes into the edit unchecked, stepping and
// focus loss are handed back to the control.
class TSpinBox final : public TControlWidget<QAbstractSpinBox, TCSpinEdit>, public AccessibleRange {
public:
    explicit TSpinBox(QWidget* parent)
        : TControlWidget(parent) {
        // A screen reader speaks the new value as the user spins or types.
        connect(lineEdit(), &QLineEdit::textChanged, this,
                [this] { NotifyValueChanged(*this, *this); });
    }

    // What a screen reader reads and sets through the value interface.
    int CurrentValue() const override;
    void SetCurrentValue(int value) override {
        if (TCSpinEdit* field = Linked()) {
            field->SetValue(value);
        }
    }
    int MinimumValue() const override { return Linked() != nullptr ? Linked()->MinValue() : 0; }
    int MaximumValue() const override { return Linked() != nullptr ? Linked()->MaxValue() : 0; }
    int StepSize() const override { return Linked() != nullptr ? Linked()->Increment() : 0; }

    QString Text() const { return lineEdit()->text(); }
    void SetText(const QString& text) { lineEdit()->setText(text); }

    void stepBy(int steps) override {
        if (TCSpinEdit* field = Linked()) {
            field->Step(steps);
        }
    }

    // Any text may be typed; the range is enforced when the focus leaves.
    QValidator::State validate(QString& /*input*/, int& /*pos*/) const override {
        return QValidator::Acceptable;
    }

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

    void focusOutEvent(QFocusEvent* event) override {
        QAbstractSpinBox::focusOutEvent(event);
        if (TCSpinEdit* field = Linked()) {
            field->FocusLeft();
        }
    }
};

namespace {

// The toolkit's line edit lays out its empty text once in the application's
// font, before it takes its parent's: that alone would load a face nothing
// else in the window uses. The parent's font is lent to the application for
// that moment.
class LentApplicationFont {
public:
    explicit LentApplicationFont(const QFont& font)
        : saved_(QGuiApplication::font()) {
        QGuiApplication::setFont(font);
    }
    ~LentApplicationFont() { QGuiApplication::setFont(saved_); }
    LentApplicationFont(const LentApplicationFont&) = delete;
    LentApplicationFont& operator=(const LentApplicationFont&) = delete;

private:
    QFont saved_;
};

TSpinBox* MakeSpinBox(QWidget* parent) {
    if (parent == nullptr) {
        return new TSpinBox(parent);
    }
    const LentApplicationFont lent(parent->font());
    return new TSpinBox(parent);
}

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
    if (error != std::errc() || end != last || first == last) {
        return std::nullopt;
    }
    return value;
}

} // namespace

// As Value reads the text, without resetting a text that is no number.
int TSpinBox::CurrentValue() const {
    const TCSpinEdit* field = Linked();
    if (field == nullptr) {
        return 0;
    }
    return ParseInteger(FromQString(Text())).value_or(field->MinValue());
}

TCSpinEdit::TCSpinEdit(TComponent* owner, TWinControl* parent)
    : TWinControl(owner, parent, MakeSpinBox(ParentWidget(parent))) {
    auto* box = WidgetAs<TSpinBox>();
    box->Link(*this);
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
    if (max_ != min_) {
        value = std::clamp<long long>(value, min_, std::max(min_, max_));
    }
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

int TCSpinEdit::Value() {
    auto* box = WidgetAs<TSpinBox>();
    if (const auto value = ParseInteger(FromQString(box->Text()))) {
        return *value;
    }
    box->SetText(QString::number(min_));
    return min_;
}

void TCSpinEdit::SetValue(int value) {
    WidgetAs<TSpinBox>()->SetText(QString::number(Clamp(value)));
}

void TCSpinEdit::Step(int steps) {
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
    palette.setColor(QPalette::Base, ToQColor(Color(), palette));
    w->setPalette(palette);
}

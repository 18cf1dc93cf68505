/*
 * Builds a fixed-size window of plain Qt widgets and plays pictures in it from a repeating timer.
 * The constructor lays everything out once and connects the timer, which stays idle until Start
 * hands over a callback and a period. From then on each expiry runs the callback, looks for the
 * next ticked check box, composes that slot's picture in one reused buffer and puts it into the
 * preview. The check boxes are read afresh on each expiry, so ticking one takes effect during
 * play. A QApplication must exist before a StockWindow is made, since widgets and fonts are
 * created at once.
 */
#include "StockWindow.h"

#include "platform/controls/qt/FontStandIn.h"

#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QWidget>
#include <array>
#include <utility>

namespace {

constexpr int SlotCount = 8;
constexpr int FrameSide = 70;

// Left edges in pixels of one slot's parts, relative to the raised panel; the tops are the same
// for all slots and stand in the constructor.
struct SlotPlace {
    int bevel;
    int image;
    int label;
    int checkBox;
};
// The columns step by 82 pixels, but not everywhere: the last digit is at 600 where the step gives
// 602, and the sixth and seventh check boxes are at 438 and 520, not 436 and 518. A formula in
// place of the table would move them.
constexpr std::array<SlotPlace, SlotCount> Places{{{5, 10, 28, 26},
                                                   {87, 92, 110, 108},
                                                   {169, 174, 192, 190},
                                                   {251, 256, 274, 272},
                                                   {333, 338, 356, 354},
                                                   {415, 420, 438, 438},
                                                   {497, 502, 520, 520},
                                                   {579, 584, 600, 600}}};

// Handed to StandInFamily as its test for a bold face. One bold style is enough; a family without
// styles gives false.
bool HasBold(const QString& family) {
    const QStringList styles = QFontDatabase::styles(family);
    for (const QString& style : styles) {
        if (QFontDatabase::bold(family, style)) {
            return true;
        }
    }
    return false;
}

// The face the program draws a named font in, chosen among the installed
// fonts in the same way.
QFont Face(const char* family, int pixels, bool bold) {
    // Only families that support Cyrillic are offered, because the window's texts are Russian.
    QFont font(StandInFamily(QString::fromLatin1(family), bold,
                             QFontDatabase::families(QFontDatabase::Cyrillic), HasBold));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Works on a copy of the widget's palette, so its other roles keep their colours.
void Colour(QWidget& widget, QPalette::ColorRole role, QColor colour) {
    QPalette palette = widget.palette();
    palette.setColor(role, colour);
    widget.setPalette(palette);
}

} // namespace

struct StockWindow::State {
    QWidget window;
    QFont windowFont = Face("MS Sans Serif", 11, false);
    QFont accent11 = Face("Comic Sans MS", 11, true);
    QFont accent12 = Face("Comic Sans MS", 12, true);
    // Kept beside the labels' pixmaps because Tick draws from these images, not from the labels.
    std::array<QImage, SlotCount> pictures;
    // Borrowed pointers, like the preview below: the widgets belong to their Qt parents and go
    // with the window.
    std::array<QCheckBox*, SlotCount> boxes{};
    QLabel* preview = nullptr;
    QImage buffer{FrameSide, FrameSide, QImage::Format_RGB32};
    QTimer timer;
    int next = 0;
    // Empty until Start sets it. Tick calls it without a test, so Start must be given a callable
    // function.
    std::function<void()> onFrame;

    State() {
        window.setWindowTitle(QStringLiteral("Пустышка. Версия 1.0"));
        window.setFixedSize(665, 312);
        window.setFont(windowFont);
        window.setAutoFillBackground(true);
        Colour(window, QPalette::Window, QColor(128, 128, 128));
        // The program's icon sizes, the stock way: every pixmap made once.
        QIcon icon;
        for (const int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
            QImage picture(side, side, QImage::Format_ARGB32);
            picture.fill(QColor(192, 192, 192));
            icon.addPixmap(QPixmap::fromImage(picture));
        }
        QApplication::setWindowIcon(icon);
        window.setWindowIcon(icon);

        auto* panel = new QFrame(&window);
        panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        panel->setGeometry(0, 0, 665, 129);
        for (int n = 0; n < SlotCount; ++n) {
            const SlotPlace& at = Places.at(static_cast<std::size_t>(n));
            auto* bevel = new QFrame(panel);
            bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
            bevel->setGeometry(at.bevel, 22, 79, 81);
            QImage& picture = pictures.at(static_cast<std::size_t>(n));
            picture = QImage(FrameSide, FrameSide, QImage::Format_RGB32);
            picture.fill(QColor(160, 160, 128));
            auto* image = new QLabel(panel);
            image->setGeometry(at.image, 28, FrameSide, FrameSide);
            image->setAlignment(Qt::AlignCenter);
            image->setPixmap(QPixmap::fromImage(picture));
            image->setToolTip(QStringLiteral("Щелкни, что бы загрузить картинку"));
            auto* digit = new QLabel(QString::number(n + 1), panel);
            digit->setGeometry(at.label, 6, 35, 16);
            digit->setAlignment(Qt::AlignCenter);
            digit->setFont(accent11);
            Colour(*digit, QPalette::WindowText, QColor(0, 0, 128));
            auto* box = new QCheckBox(QStringLiteral("вкл"), panel);
            box->setGeometry(at.checkBox, 104, 41, 17);
            box->setFont(accent11);
            // Slots 1 to 4 begin ticked, so an untouched window plays those four in a loop.
            box->setChecked(n < 4);
            Colour(*box, QPalette::WindowText, QColor(0, 0, 128));
            boxes.at(static_cast<std::size_t>(n)) = box;
        }

        auto* interval = new QSpinBox(&window);
        interval->setGeometry(301, 132, 63, 26);
        interval->setFont(accent11);
        interval->setRange(5, 2000);
        interval->setSingleStep(5);
        interval->setValue(300);
        interval->setToolTip(QStringLiteral("Интервал: 1000 = 1секунде"));

        auto* group = new QGroupBox(QStringLiteral(" Просмотр анимации "), &window);
        group->setGeometry(240, 162, 185, 99);
        group->setFont(accent11);
        preview = new QLabel(group);
        // Relative to the group box: 58 pixels on the left and 57 on the right of the 70 centre
        // the preview in its 185.
        preview->setGeometry(58, 20, FrameSide, FrameSide);
        preview->setAlignment(Qt::AlignCenter);
        preview->setToolTip(QStringLiteral("Здесь Ваша картинка оживает :-)"));

        const auto button = [this](const QString& caption, int left, const QString& hint) {
            auto* b = new QPushButton(caption, &window);
            b->setGeometry(left, 266, 75, 23);
            b->setFont(accent12);
            b->setCursor(Qt::PointingHandCursor);
            b->setToolTip(hint);
        };
        button(QStringLiteral("Старт"), 247, QStringLiteral("Нажми, что бы запустить анимацию!"));
        button(QStringLiteral("Стоп"), 345, QStringLiteral("Нажми, что бы остановить анимацию!"));

        auto* status = new QStatusBar(&window);
        status->setGeometry(0, 293, 665, 19);
        status->setSizeGripEnabled(false);
        status->setAutoFillBackground(true);
        Colour(*status, QPalette::Window, QColor(192, 192, 192));
        const std::array<std::pair<const char*, int>, 4> texts{{
            {" Разработчик: команда Кадролёт", 210},
            {"mailto: kadrolet@example.org", 150},
            {"https://kadrolet.example.org", 170},
            {"Апрель 2003г", 50},
        }};
        for (const auto& [text, width] : texts) {
            auto* label = new QLabel(QString::fromUtf8(text), status);
            label->setMinimumWidth(width);
            // Only the last text, the one 50 wide, has a stretch factor, so it takes the spare
            // width of the bar.
            status->addWidget(label, width == 50 ? 1 : 0);
        }

        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, &window, [this] { Tick(); });
    }

    // The next ticked slot after the last one shown, composed into the
    // preview; nothing when no slot is ticked.
    void Tick() {
        onFrame();
        // Looks at each slot at most once, wrapping round. With slots 1 to 4 ticked and next at 4,
        // the steps try 4, 5, 6, 7 and then 0; slot 0 is shown and next becomes 1. With none
        // ticked, next and the preview stay as they were.
        for (int step = 0; step < SlotCount; ++step) {
            const int n = (next + step) % SlotCount;
            if (boxes.at(static_cast<std::size_t>(n))->isChecked()) {
                next = (n + 1) % SlotCount;
                const QImage& picture = pictures.at(static_cast<std::size_t>(n));
                // The buffer still holds the previous frame, so it is cleared first.
                buffer.fill(Qt::white);
                QPainter painter(&buffer);
                // For a 70-pixel picture both offsets are 0; one 100 wide would start at -15 and
                // lose 15 pixels on each side.
                painter.drawImage((FrameSide - picture.width()) / 2,
                                  (FrameSide - picture.height()) / 2, picture);
                // Drawing must be finished before the buffer is copied into a pixmap.
                painter.end();
                preview->setPixmap(QPixmap::fromImage(buffer));
                return;
            }
        }
    }
};

StockWindow::StockWindow()
    : state_(std::make_unique<State>()) {}

// Defined here because unique_ptr needs the complete State to delete it.
StockWindow::~StockWindow() = default;

QWidget& StockWindow::Window() {
    return state_->window;
}

// The callback and the first slot are set before the timer runs. The first frame comes one period
// later, not at once.
void StockWindow::Start(int periodMs, std::function<void()> onFrame) {
    state_->onFrame = std::move(onFrame);
    state_->next = 0;
    state_->timer.start(periodMs);
}

// The last frame stays in the preview; the next Start begins again from the first slot.
void StockWindow::Stop() {
    state_->timer.stop();
}

#pragma once

#include <functional>
#include <memory>

class QWidget;

// The fair baseline of start-up and playback: the main window's layout and
// visible work built from the toolkit's stock widgets, with nothing of the
// program's own. A raised panel holds eight sunken frames, each with a
// 70 × 70 picture, a digit and a «вкл» check box; below them the spin box,
// the group box with its 70 × 70 preview, the two buttons and a status bar
// of four texts, all in the faces the program asks for. Playing, it
// composes each frame as the program does: fill a 70 × 70 buffer white,
// draw the next ticked slot's picture centred on it, copy it into the
// preview; on the toolkit's precise repeating timer.
class StockWindow {
public:
    StockWindow();
    ~StockWindow();
    StockWindow(const StockWindow&) = delete;
    StockWindow& operator=(const StockWindow&) = delete;

    QWidget& Window();
    // onFrame runs on every expiry, before the frame is composed.
    void Start(int periodMs, std::function<void()> onFrame);
    void Stop();

private:
    struct State;
    std::unique_ptr<State> state_;
};

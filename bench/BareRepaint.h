#pragma once

#include <functional>
#include <memory>

class QWidget;

// The playback baseline: a window of the main window's size whose one
// 70 × 70 widget shows the next of two pictures on every expiry of its own
// periodic kernel timer, repainted the toolkit's usual way.
class BareRepaint {
public:
    BareRepaint();
    ~BareRepaint();
    BareRepaint(const BareRepaint&) = delete;
    BareRepaint& operator=(const BareRepaint&) = delete;

    QWidget& Window();
    // onFrame runs on every expiry, before the repaint is asked for.
    void Start(int periodMs, std::function<void()> onFrame);
    void Stop();
    long Frames() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

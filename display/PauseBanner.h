#pragma once
// The small "Paus / Paused" sign over the middle of the playfield while a game is paused. It
// lies on the window's client area and leaves the frame buffer alone, so screenshots and
// traces never show it. The pause switch owns one per window.

#include <QLabel>

class MainWindow;

class PauseBanner : public QLabel
{
    Q_OBJECT

public:
    explicit PauseBanner(MainWindow& window);

    // Shows or hides the sign, placed over the playfield as it lies now.
    void setShown(bool shown);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    MainWindow& window_;
};

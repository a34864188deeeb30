#pragma once
// One push button of the side panel right of the playfield: a caption, the command it
// gives the main loop, and its place relative to the panel's layout origin. It never takes
// the keyboard focus, so the cursor keys and the space bar always reach the game. The main
// window owns its buttons.

#include <QPushButton>

class PanelButton : public QPushButton
{
    Q_OBJECT

public:
    // Captions are shorter than 50 characters; a longer one shows "caption to long".
    static constexpr int kMaxCaptionLength = 49;

    PanelButton(const QString& caption, int command, int x, int y, int width, int height,
                QWidget* parent = nullptr);

    int command() const { return command_; }
    void setCommand(int command) { command_ = command; }
    // Places the button at its position from the layout origin at a whole-number scale:
    // position, size and type grow with the playfield. The caption is fitted at the first
    // placing and whenever the scale changes.
    void place(QPoint origin, int scale);

private:
    // A caption wider than the button, such as a long web address, is set in a smaller type.
    void fitCaption();

    int command_;
    QPoint position_;
    QSize size_;
    int scale_ = 0; // not placed yet
};

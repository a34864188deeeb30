#pragma once
// The game's one window: the menu bar, the 320 x 400 playfield shown from the frame buffer
// through the current palette, and the side panel of buttons right of it. Menu and panel
// commands wait in a one-command slot for the main loop; the loop ends once the window is
// closed. The program entry owns the window, and the window owns the frame buffer.

#include "display/FrameBuffer.h"

#include <QImage>
#include <QMainWindow>

#include <vector>

class PanelButton;
class QCloseEvent;

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int kPanelWidth = 104;
    // The id of the two blank spacer items in the menu bar; no command answers to it.
    static constexpr int kSpacerCommand = 65535;

    explicit MainWindow(const QString& title = QStringLiteral("Varnesk Rescue"),
                        QWidget* parent = nullptr);
    ~MainWindow() override;

    FrameBuffer& frameBuffer() { return frameBuffer_; }
    // Puts a button on the panel; the window owns it from now on.
    void addButton(PanelButton* button);
    const std::vector<PanelButton*>& buttons() const { return buttons_; }

    // One presentation: a changed palette is applied (the playfield turns white until the
    // next drawn tick), the window is repainted, and the pending events are handled once.
    void present();
    // The palette step and the repaint of a presentation, without handling events.
    void repaintPlayfield();

    // The last command of the menu or the panel, 0 when none; the slot is emptied.
    int takeCommand();
    // A new command replaces one the main loop has not taken yet.
    void setCommand(int command) { command_ = command; }

    bool isClosed() const { return closed_; }
    // Marks the window closed, so the main loop ends after its current pass.
    void shutdown() { closed_ = true; }

    // Where the playfield is drawn in a client area of that size: playfield and panel
    // together are centred, also when the window is bigger than they are.
    static QPoint paintOrigin(QSize clientSize);
    QPoint layoutOrigin() const { return layoutOrigin_; }
    QWidget* clientArea() const;

    // The frame buffer through the current palette; a null image before the first
    // presentation.
    QImage playfieldImage() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    class ClientArea;
    void buildMenu();
    void layoutButtons();

    FrameBuffer frameBuffer_;
    ClientArea* client_ = nullptr;
    std::vector<PanelButton*> buttons_;
    QPoint layoutOrigin_{0, 0};
    int command_ = 0;
    bool closed_ = false;
};

#pragma once
// The game's one window: the menu bar, the 320 x 400 playfield shown from the frame buffer
// through the current palette, and the side panel of buttons right of it, both at a whole
// number scale. Menu and panel commands wait in a one-command slot for the main loop; the
// loop ends once the window is closed. The program entry owns the window, and the window
// owns the frame buffer.

#include "display/FrameBuffer.h"
#include "display/FramePresenter.h"

#include <QImage>
#include <QMainWindow>

#include <vector>

class FrameStats;
class PanelButton;
class QCloseEvent;

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int kPanelWidth = 104;
    static constexpr int kMinScale = 1;
    static constexpr int kMaxScale = 4;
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
    // next drawn tick), the playfield is repainted when its picture changed, and the pending
    // events are handled once. A tick that did not draw leaves the screen as it is.
    void present(bool frameDrawn = true);
    // The palette step and the repaint of the playfield, without handling events.
    void repaintPlayfield(bool frameDrawn = true);

    // The scale a normal window shows, 1 to 4; a maximised or full-screen window shows the
    // largest whole scale that fits instead.
    int scale() const { return scale_; }
    void setScale(int scale);
    int shownScale() const { return presenter_.scale(); }
    void toggleFullScreen();
    // The largest whole scale at which playfield and panel fit into a client area.
    static int fitScale(QSize clientSize);
    // Counts every frame painted on screen from now on; the caller keeps it.
    void setFrameStats(FrameStats* stats) { stats_ = stats; }

    // The last command of the menu or the panel, 0 when none; the slot is emptied.
    int takeCommand();
    // A new command replaces one the main loop has not taken yet.
    void setCommand(int command) { command_ = command; }

    bool isClosed() const { return closed_; }
    // Marks the window closed, so the main loop ends after its current pass.
    void shutdown() { closed_ = true; }

    // Where the playfield is drawn in a client area of that size: playfield and panel
    // together are centred, also when the window is bigger than they are.
    static QPoint paintOrigin(QSize clientSize, int scale = 1);
    QPoint layoutOrigin() const { return layoutOrigin_; }
    QWidget* clientArea() const;

    // The frame buffer through the current palette; a null image before the first
    // presentation.
    QImage playfieldImage() const;
    // The playfield as it is on screen: 32-bit colours at the shown scale in device pixels.
    const QImage& presentedImage() const { return presenter_.image(); }
    QRect playfieldRect() const;

signals:
    // The scale of a normal window was changed by its keys.
    void scaleChanged(int scale);
    // Once, after the first frame is painted on screen, or a second after the window was
    // made when none is (a window that starts hidden): the time for work the first frame
    // need not wait for.
    void startupOver();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    class ClientArea;
    void buildMenu();
    void framePainted();
    void endStartup();
    void layoutButtons();
    void fitWindowToScale();

    FrameBuffer frameBuffer_;
    FramePresenter presenter_;
    int scale_ = 1;
    FrameStats* stats_ = nullptr;
    ClientArea* client_ = nullptr;
    std::vector<PanelButton*> buttons_;
    QPoint layoutOrigin_{0, 0};
    int command_ = 0;
    bool closed_ = false;
    // A frame converted but not yet painted: the next paint of the playfield counts it.
    bool framePending_ = false;
    bool startupOver_ = false;
};

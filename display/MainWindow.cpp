#include "display/MainWindow.h"

#include "display/CommandTable.h"
#include "display/FrameScaler.h"
#include "display/FrameStats.h"
#include "display/Palette.h"
#include "display/PanelButton.h"
#include "display/WindowModeKeys.h"
#include "gfx/ImageSet.h"
#include "gfx/ResourceIds.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QImage>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QShortcut>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <array>

namespace {

// The window's icon: the game's life-buoy in the play colours, doubled without smoothing.
QIcon lifeBuoyIcon()
{
    ImageSet screens;
    Palette colours;
    if (!screens.loadResource(Resource::kScreens) || screens.count() <= Screen::kLifeIcon ||
        colours.loadFromBitmap(Resource::kPlayPalette) == 0) {
        return {};
    }
    const Bitmap& buoy = *screens.frame(Screen::kLifeIcon);
    QImage image(buoy.width, buoy.height, QImage::Format_ARGB32);
    for (int y = 0; y < buoy.height; ++y) {
        for (int x = 0; x < buoy.width; ++x) {
            const std::uint8_t index = buoy.pixels[y * buoy.width + x];
            const PaletteEntry& c = colours.entry(index);
            image.setPixel(x, y,
                           index == kTransparentIndex ? qRgba(0, 0, 0, 0)
                                                      : qRgb(c.red, c.green, c.blue));
        }
    }
    return QIcon(QPixmap::fromImage(image.scaled(image.size() * 2)));
}

constexpr int kClientWidth = FrameBuffer::kWidth + MainWindow::kPanelWidth;
constexpr int kClientHeight = FrameBuffer::kHeight;

} // namespace

// The client area: a black background with the playfield and the panel centred in it. It
// paints the black itself, outside the playfield only, so a repaint of the playfield
// touches no other pixel.
class MainWindow::ClientArea : public QWidget
{
public:
    explicit ClientArea(MainWindow& window)
        : QWidget(&window)
        , window_(window)
    {
        QPalette colours = palette();
        colours.setColor(QPalette::Window, Qt::black);
        setPalette(colours);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMinimumSize(kClientWidth, kClientHeight);
        setFocusPolicy(Qt::StrongFocus);
    }

    QSize sizeHint() const override { return QSize(kClientWidth, kClientHeight) * window_.scale(); }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        FramePresenter& presenter = window_.presenter_;
        if (presenter.devicePixelRatio() != devicePixelRatioF()) {
            // Moved to a screen of another pixel density: the image follows it.
            presenter.setScale(presenter.scale(), devicePixelRatioF());
            presenter.convert(window_.frameBuffer_);
        }
        QPainter painter(this);
        const QRect field = window_.playfieldRect();
        const QRegion black =
            presenter.hasFrame() ? event->region() - QRegion(field) : event->region();
        for (const QRect& part : black) {
            painter.fillRect(part, Qt::black);
        }
        presenter.paint(painter, field.topLeft(), event->region());
        if (presenter.hasFrame() && event->region().intersects(field)) {
            window_.framePainted();
        }
    }

    void resizeEvent(QResizeEvent*) override { window_.layoutButtons(); }

private:
    MainWindow& window_;
};

MainWindow::MainWindow(const QString& title, QWidget* parent)
    : QMainWindow(parent)
{
    setWindowTitle(title);
    // The icon's picture is decoded after the first frame is on screen.
    connect(this, &MainWindow::startupOver, this, [this] { setWindowIcon(lifeBuoyIcon()); });
    QTimer::singleShot(1000, this, &MainWindow::endStartup);
    client_ = new ClientArea(*this);
    setCentralWidget(client_);
    buildMenu();
    // The window manager normally turns Alt-F4 into a close request; without one, the
    // window does it itself.
    auto* closeKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
    connect(closeKey, &QShortcut::activated, this, &QWidget::close);
    new WindowModeKeys(*this);
    client_->setFocus();
    presenter_.setScale(scale_, devicePixelRatioF());
    resize(sizeHint());
}

MainWindow::~MainWindow() = default;

QWidget* MainWindow::clientArea() const
{
    return client_;
}

void MainWindow::buildMenu()
{
    QMenuBar* bar = menuBar();
    bar->setNativeMenuBar(false);
    QMenu* popup = nullptr;
    for (const MenuItem& item : menuItems()) {
        if (item.command == 0) {
            popup = bar->addMenu(item.text);
            continue;
        }
        QAction* action = item.depth == 0 ? bar->addAction(item.text) : popup->addAction(item.text);
        action->setData(item.command);
        const int command = item.command;
        connect(action, &QAction::triggered, this, [this, command] { setCommand(command); });
    }
}

void MainWindow::addButton(PanelButton* button)
{
    button->setParent(client_);
    buttons_.push_back(button);
    button->place(layoutOrigin_, presenter_.scale());
    button->show();
    // A click gives the button's command; the blank filler's 0 empties the slot, as any
    // click on a button without a command does.
    connect(button, &QPushButton::clicked, this, [this, button] { setCommand(button->command()); });
}

void MainWindow::present(bool frameDrawn)
{
    repaintPlayfield(frameDrawn);
    QCoreApplication::processEvents();
}

void MainWindow::repaintPlayfield(bool frameDrawn)
{
    if (frameBuffer_.applyPalette()) {
        presenter_.setPalette(*frameBuffer_.currentPalette());
        frameDrawn = true;
    }
    if (frameDrawn && presenter_.convert(frameBuffer_)) {
        // Until the window is exposed this paints nothing; its first paint shows the frame.
        framePending_ = true;
        client_->repaint(playfieldRect());
    }
}

void MainWindow::framePainted()
{
    if (framePending_ && stats_ != nullptr) {
        stats_->framePresented();
    }
    framePending_ = false;
    if (!startupOver_) {
        // Queued, so the paint reaches the screen before that work starts.
        QTimer::singleShot(0, this, &MainWindow::endStartup);
    }
}

void MainWindow::endStartup()
{
    if (!startupOver_) {
        startupOver_ = true;
        emit startupOver();
    }
}

QRect MainWindow::playfieldRect() const
{
    return {layoutOrigin_, presenter_.size()};
}

void MainWindow::setScale(int scale)
{
    scale = std::clamp(scale, kMinScale, kMaxScale);
    if (scale == scale_) {
        return;
    }
    scale_ = scale;
    fitWindowToScale();
    layoutButtons();
    emit scaleChanged(scale_);
}

void MainWindow::toggleFullScreen()
{
    if (isFullScreen()) {
        showNormal();
    } else {
        showFullScreen();
    }
}

int MainWindow::fitScale(QSize clientSize)
{
    return std::max(kMinScale, std::min(clientSize.width() / kClientWidth,
                                        clientSize.height() / kClientHeight));
}

void MainWindow::fitWindowToScale()
{
    // Only a normal window follows the scale; a maximised or full-screen one keeps its size.
    if (isMaximized() || isFullScreen()) {
        return;
    }
    const QSize wanted = QSize(kClientWidth, kClientHeight) * scale_;
    resize(size() - client_->size() + wanted);
    client_->resize(wanted);
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        // Back to a normal window: the chosen scale again, also one chosen meanwhile.
        fitWindowToScale();
        layoutButtons();
    }
}

int MainWindow::takeCommand()
{
    const int command = command_;
    command_ = 0;
    return command;
}

QPoint MainWindow::paintOrigin(QSize clientSize, int scale)
{
    // C++ division truncates toward zero, also for a client area smaller than the playfield.
    return {(clientSize.width() - kClientWidth * scale) / 2,
            (clientSize.height() - kClientHeight * scale) / 2};
}

void MainWindow::layoutButtons()
{
    const int shown =
        isMaximized() || isFullScreen() ? fitScale(client_->size()) : std::max(scale_, 1);
    const QPoint origin = paintOrigin(client_->size(), shown);
    const bool rescaled = shown != presenter_.scale();
    if (origin == layoutOrigin_ && !rescaled) {
        return;
    }
    layoutOrigin_ = origin;
    if (rescaled) {
        presenter_.setScale(shown, client_->devicePixelRatioF());
        presenter_.convert(frameBuffer_);
    }
    for (PanelButton* button : buttons_) {
        button->place(origin, shown);
    }
    client_->update();
}

QImage MainWindow::playfieldImage() const
{
    const Palette* palette = frameBuffer_.currentPalette();
    if (frameBuffer_.pixelCount == 0 || frameBuffer_.pixels == nullptr || palette == nullptr) {
        return {};
    }
    QImage image(frameBuffer_.pixels, frameBuffer_.width, frameBuffer_.height, frameBuffer_.width,
                 QImage::Format_Indexed8);
    const ColourTable colours = colourTable(*palette);
    image.setColorTable(QList<QRgb>(colours.begin(), colours.end()));
    return image;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The window stays on screen until the program ends; the main loop finishes its pass.
    closed_ = true;
    event->ignore();
}

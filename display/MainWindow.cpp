#include "display/MainWindow.h"

#include "display/CommandTable.h"
#include "display/Palette.h"
#include "display/PanelButton.h"
#include "gfx/ImageSet.h"
#include "gfx/ResourceIds.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QImage>
#include <QMenuBar>
#include <QPainter>
#include <QShortcut>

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

// The client area: a black background with the playfield and the panel centred in it.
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
        setAutoFillBackground(true);
        setMinimumSize(kClientWidth, kClientHeight);
        setFocusPolicy(Qt::StrongFocus);
    }

    QSize sizeHint() const override { return {kClientWidth, kClientHeight}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QImage image = window_.playfieldImage();
        if (image.isNull()) {
            return;
        }
        // One to one, and on a high-density screen by whole pixels without smoothing.
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(window_.layoutOrigin(), image);
    }

    void resizeEvent(QResizeEvent*) override { window_.layoutButtons(); }

private:
    MainWindow& window_;
};

MainWindow::MainWindow(const QString& title, QWidget* parent)
    : QMainWindow(parent)
{
    setWindowTitle(title);
    setWindowIcon(lifeBuoyIcon());
    client_ = new ClientArea(*this);
    setCentralWidget(client_);
    buildMenu();
    // The window manager normally turns Alt-F4 into a close request; without one, the
    // window does it itself.
    auto* closeKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
    connect(closeKey, &QShortcut::activated, this, &QWidget::close);
    client_->setFocus();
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
    button->moveTo(layoutOrigin_.x(), layoutOrigin_.y());
    button->show();
    // A click gives the button's command; the blank filler's 0 empties the slot, as any
    // click on a button without a command does.
    connect(button, &QPushButton::clicked, this, [this, button] { setCommand(button->command()); });
}

void MainWindow::present()
{
    repaintPlayfield();
    QCoreApplication::processEvents();
}

void MainWindow::repaintPlayfield()
{
    frameBuffer_.applyPalette();
    client_->repaint();
}

int MainWindow::takeCommand()
{
    const int command = command_;
    command_ = 0;
    return command;
}

QPoint MainWindow::paintOrigin(QSize clientSize)
{
    // C++ division truncates toward zero, also for a client area smaller than the playfield.
    return {(clientSize.width() - FrameBuffer::kWidth - kPanelWidth) / 2,
            (clientSize.height() - FrameBuffer::kHeight) / 2};
}

void MainWindow::layoutButtons()
{
    const QPoint origin = paintOrigin(client_->size());
    if (origin == layoutOrigin_) {
        return;
    }
    layoutOrigin_ = origin;
    for (PanelButton* button : buttons_) {
        button->moveTo(origin.x(), origin.y());
    }
}

QImage MainWindow::playfieldImage() const
{
    const Palette* palette = frameBuffer_.currentPalette();
    if (frameBuffer_.pixelCount == 0 || frameBuffer_.pixels == nullptr || palette == nullptr) {
        return {};
    }
    QImage image(frameBuffer_.pixels, frameBuffer_.width, frameBuffer_.height, frameBuffer_.width,
                 QImage::Format_Indexed8);
    QList<QRgb> colours(Palette::kEntryCount, qRgb(0, 0, 0)); // 236 to 255: never drawn
    for (int i = 0; i < Palette::kUsedColours; ++i) {
        const PaletteEntry& entry = palette->entry(i);
        colours[i] = qRgb(entry.red, entry.green, entry.blue);
    }
    image.setColorTable(colours);
    return image;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The window stays on screen until the program ends; the main loop finishes its pass.
    closed_ = true;
    event->ignore();
}

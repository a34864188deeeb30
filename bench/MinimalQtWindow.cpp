// The yardstick of the window benchmark: the plainest Qt program of the game's kind. It shows
// a 320 x 400 Format_Indexed8 picture with 256 colours, scrolled by one row on a 40 ms
// precise timer and drawn by QPainter at a whole-number scale, and reports its frames and
// processor time like the game's --frame-stats.
//
//     minimal_qt_window --scale N --seconds S --frame-stats FILE

#include "display/FrameStats.h"

#include <cstring>
#include <string>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {

class ScrollingView : public QWidget
{
public:
    ScrollingView(int scale, FrameStats& stats)
        : image_(320, 400, QImage::Format_Indexed8)
        , scale_(scale)
        , stats_(stats)
    {
        QList<QRgb> colours;
        for (int i = 0; i < 256; ++i) {
            colours.append(qRgb(i, (i * 7) & 255, 255 - i));
        }
        image_.setColorTable(colours);
        for (int y = 0; y < image_.height(); ++y) {
            for (int x = 0; x < image_.width(); ++x) {
                image_.scanLine(y)[x] = static_cast<uchar>((x / 4 + y * 3) & 255);
            }
        }
        setFixedSize(image_.size() * scale_);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { scroll(); });
        timer_.start(40);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(QRect(QPoint(0, 0), image_.size() * scale_), image_);
        painter.end();
        stats_.framePresented();
    }

private:
    void scroll()
    {
        // The top row moves to the bottom, every other row up by one.
        const auto stride = static_cast<std::size_t>(image_.bytesPerLine());
        std::string top(reinterpret_cast<const char*>(image_.constScanLine(0)), stride);
        std::memmove(image_.bits(), image_.constScanLine(1), stride * (image_.height() - 1));
        std::memcpy(image_.scanLine(image_.height() - 1), top.data(), stride);
        update();
    }

    QImage image_;
    int scale_;
    FrameStats& stats_;
    QTimer timer_;
};

} // namespace

int main(int argc, char** argv)
{
    int scale = 1;
    int seconds = 10;
    std::string statsPath;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--scale") {
            scale = std::stoi(argv[i + 1]);
        } else if (option == "--seconds") {
            seconds = std::stoi(argv[i + 1]);
        } else if (option == "--frame-stats") {
            statsPath = argv[i + 1];
        }
    }
    QApplication application(argc, argv);
    FrameStats stats;
    ScrollingView view(scale, stats);
    view.show();
    QTimer::singleShot(seconds * 1000, &application, &QApplication::quit);
    const int status = QApplication::exec();
    if (!statsPath.empty() && !stats.write(statsPath)) {
        return 1;
    }
    return status;
}

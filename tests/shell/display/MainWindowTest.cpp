/*
 * Checks the main window from the outside: the entries of its menu bar, the buttons of its panel,
 * the command a click leaves behind, the centring, and the pixels that reach a picture of the
 * client area. The fixture builds a window with its panel; the tests trigger actions, resize the
 * client area, or draw into the frame buffer and hand it over with present() or
 * repaintPlayfield(). Expected font sizes and colours are worked out here independently and
 * compared with what the widgets show. The paint and start-up tests depend on when events are
 * processed, so the order of show(), present() and processEvents() matters in them.
 */
#include "display/MainWindow.h"

#include "app/DesktopProgram.h"
#include "display/FrameStats.h"
#include "display/PanelButton.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>

namespace {

// One line of the menu bar flattened into a list: depth 0 is an entry on the bar itself, depth 1
// an entry inside the pop-up last seen before it.
struct ExpectedEntry
{
    const char* text;
    int command; // 0: a pop-up
    int depth;
};

// The menu bar as the game has always had it, spacers included.
const ExpectedEntry kMenu[] = {
    {"Spel", 0, 0},
    {"Starta nytt spel (F1)", 40001, 1},
    {"Spelregler", 40002, 1},
    {"Avsluta (Alt-F4)", 40003, 1},
    {"Information", 0, 0},
    {"Tävlingsregler", 40004, 1},
    {"Om " VARNESK_SERVICE_NAME, 40005, 1},
    {"Koppla upp", 0, 0},
    {"Registrera high-score", 40006, 1},
    {"Hämta fler gratisspel!", 40009, 1},
    {VARNESK_SPONSOR_NAME, 40008, 1},
    {" ", 65535, 0},
    {"", 65535, 0},
    {"In English", 0, 0},
    {"New Game ( F1)", 40001, 1},
    {"How to play", 40011, 1},
    {"About " VARNESK_SERVICE_NAME, 40012, 1},
    {"Register high-score", 40006, 1},
    {"Get more free games!", 40009, 1},
};

class GameWindow : public ::testing::Test
{
protected:
    // The panel is not part of the window's own constructor, so it has to be added here before
    // buttons() has anything to index. The host name passed in comes back as the caption of the
    // fifth button.
    GameWindow() { createPanelButtons(window, "www.example.com"); }

    // Finds an entry by the command stored in its data. A bar entry without a pop-up, such as a
    // spacer, is searched as a list of one, so spacers are found too. The first match wins: 40001
    // gives the Swedish entry, not the later English one. Returns null when no entry carries the
    // command.
    QAction* menuAction(int command)
    {
        for (QAction* top : window.menuBar()->actions()) {
            const QList<QAction*> items =
                top->menu() ? top->menu()->actions() : QList<QAction*>{top};
            for (QAction* item : items) {
                if (item->data().toInt() == command) {
                    return item;
                }
            }
        }
        return nullptr;
    }

    MainWindow window;
};

TEST_F(GameWindow, MenuBarHasTheEntriesAndIdsInOrder)
{
    EXPECT_EQ(window.windowTitle(), "Varnesk Rescue");
    std::vector<ExpectedEntry> seen;
    // The texts are kept as strings of their own because ExpectedEntry only holds a pointer, which
    // would dangle once the temporary from toStdString() is gone. The two vectors grow in step, so
    // one index serves both.
    std::vector<std::string> texts;
    for (QAction* top : window.menuBar()->actions()) {
        texts.push_back(top->text().toStdString());
        seen.push_back({nullptr, top->menu() ? 0 : top->data().toInt(), 0});
        if (top->menu()) {
            for (QAction* item : top->menu()->actions()) {
                texts.push_back(item->text().toStdString());
                seen.push_back({nullptr, item->data().toInt(), 1});
            }
        }
    }
    // Fatal, because the loop below uses the same index in kMenu and would run past its end if the
    // window had more entries.
    ASSERT_EQ(seen.size(), std::size(kMenu));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(kMenu[i].text);
        EXPECT_EQ(texts[i], kMenu[i].text);
        EXPECT_EQ(seen[i].command, kMenu[i].command);
        EXPECT_EQ(seen[i].depth, kMenu[i].depth);
    }
}

TEST_F(GameWindow, PanelHasTheSevenButtonsWithoutKeyboardFocus)
{
    const struct
    {
        const char* caption;
        int command;
        QRect geometry;
    } expected[] = {
        {"Spelregler", 40002, {322, 2, 101, 30}},
        {"Tävlingsregler", 40004, {322, 32, 101, 30}},
        {"Om " VARNESK_SERVICE_NAME, 40005, {322, 62, 101, 30}},
        {"Registrera\nhigh-score", 40006, {322, 92, 101, 40}},
        {"www.example.com", 40009, {322, 132, 101, 30}},
        {VARNESK_SPONSOR_NAME, 40008, {322, 162, 101, 30}},
        {"", 0, {322, 192, 101, 207}},
    };
    ASSERT_EQ(window.buttons().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const PanelButton* button = window.buttons()[i];
        EXPECT_EQ(button->text(), QString::fromUtf8(expected[i].caption));
        EXPECT_EQ(button->command(), expected[i].command);
        EXPECT_EQ(button->geometry(), expected[i].geometry);
        // A button that took the focus on a click would draw the keyboard away from the client
        // area, where the game's keys arrive.
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    }
}

TEST(PanelButton, CaptionOfFiftyCharactersDoesNotFit)
{
    // 49 characters is the longest caption kept. One more and the whole caption is replaced, not
    // cut, by a fixed text whose spelling is part of the expectation.
    const QString fits(49, 'a');
    EXPECT_EQ(PanelButton(fits, 1, 0, 0, 10, 10).text(), fits);
    EXPECT_EQ(PanelButton(QString(50, 'a'), 1, 0, 0, 10, 10).text(), "caption to long");
}

// The size a caption gets is the first, from the desktop's size down in half points, at
// which it fits the button less its margins; the scan stops at 6 points times the scale.
qreal firstSizeThatFits(const QString& caption, int width, int scale)
{
    QFont font = QApplication::font("QPushButton");
    font.setPointSizeF(font.pointSizeF() * scale);
    // Margins and lower limit grow with the scale: a button of 101 at scale 2 is 202 wide and
    // leaves 186 for the text. The limit is tested before the step, so the result can end up to
    // half a point below it. With an empty rectangle and no flags the text is laid out line by
    // line, so a caption with a line break is measured by its widest line.
    while (font.pointSizeF() > 6.0 * scale &&
           QFontMetrics(font).boundingRect(QRect(), 0, caption).width() > width - 8 * scale) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    return font.pointSizeF();
}

TEST(PanelButton, CaptionGetsTheLargestHalfPointSizeThatFits)
{
    const char* captions[] = {"Spelregler",
                              "www.example.com",
                              "Registrera\nhigh-score",
                              "www.a-rather-long-host-name.example.org",
                              "W",
                              ""};
    for (const char* caption : captions) {
        // The narrow widths push long captions towards the lower limit: 24 at scale 1 leaves only
        // 16 pixels for the text. The empty caption has no width and keeps the starting size.
        for (int width : {101, 60, 24}) {
            for (int scale : {1, 2, 3}) {
                SCOPED_TRACE(std::string(caption) + " in " + std::to_string(width) + " at " +
                             std::to_string(scale));
                PanelButton button(QString::fromUtf8(caption), 1, 0, 0, width, 30);
                button.place(QPoint(0, 0), scale);
                EXPECT_EQ(button.font().pointSizeF(),
                          firstSizeThatFits(QString::fromUtf8(caption), width * scale, scale));
            }
        }
    }
}

TEST_F(GameWindow, OnlyTheLaterOfTwoCommandsIsTaken)
{
    // The window holds one pending command, not a queue. The button's 40004 replaces the menu's
    // 40011, and taking it leaves 0 behind, so the second call reports nothing. The next pair goes
    // the other way round, button first, to show that the order counts and not the source.
    menuAction(40011)->trigger();
    window.buttons()[1]->click();
    EXPECT_EQ(window.takeCommand(), 40004);
    EXPECT_EQ(window.takeCommand(), 0);

    window.buttons()[5]->click();
    menuAction(40001)->trigger();
    EXPECT_EQ(window.takeCommand(), 40001);

    // A spacer is an ordinary action with a command of its own, so triggering it is reported like
    // any other entry.
    menuAction(MainWindow::kSpacerCommand)->trigger();
    EXPECT_EQ(window.takeCommand(), MainWindow::kSpacerCommand);
}

TEST_F(GameWindow, PlayfieldAndPanelStayCentred)
{
    const struct
    {
        QSize client;
        QPoint origin;
    } cases[] = {
        {{424, 400}, {0, 0}},
        {{500, 460}, {38, 30}},
        {{425, 401}, {0, 0}},
        {{1024, 741}, {300, 170}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.client.width());
        EXPECT_EQ(MainWindow::paintOrigin(c.client), c.origin);
    }
    window.show();
    window.clientArea()->resize(500, 460);
    EXPECT_EQ(window.layoutOrigin(), QPoint(38, 30));
    // The panel moves with the playfield: the first button's (322, 2) plus the origin (38, 30) is
    // (360, 32), at an unchanged size.
    EXPECT_EQ(window.buttons()[0]->geometry(), QRect(360, 32, 101, 30));
    window.clientArea()->resize(424, 400);
    EXPECT_EQ(window.buttons()[0]->pos(), QPoint(322, 2));
}

// Fills the frame with a pattern that uses every colour in use.
void drawPattern(FrameBuffer& frame)
{
    // Each row starts three indices further on than the one above, so a picture shifted by a row
    // or a column does not match. The index wraps below 236: x = 319 in row 0 gives 83.
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            frame.pixels[y * frame.width + x] = static_cast<std::uint8_t>((x + 3 * y) % 236);
        }
    }
}

TEST_F(GameWindow, ShowsTheFrameBufferThroughThePaletteAtEveryScale)
{
    window.show();
    Palette palette;
    palette.setGradient(0, 236, {10, 200, 30, 0}, {250, 5, 90, 0});
    FrameBuffer& frame = window.frameBuffer();
    frame.showPalette(&palette);
    window.repaintPlayfield();
    // A changed palette starts a white frame: every pixel is index 0.
    ASSERT_NE(frame.pixels, nullptr);
    for (int i = 0; i < frame.pixelCount; ++i) {
        ASSERT_EQ(frame.pixels[i], 0);
    }
    // Drawn only after the palette has been taken over, since that change has just reset the whole
    // frame to index 0 and would have wiped the pattern.
    drawPattern(frame);
    // Fully opaque, so the premultiplied format stores it unchanged and it can be compared bit for
    // bit after the painting.
    constexpr QRgb kUntouched = 0xFF123456;
    for (int scale = 1; scale <= 3; ++scale) {
        SCOPED_TRACE(scale);
        window.setScale(scale);
        // A client area bigger than the picture: it is centred with black around it.
        window.clientArea()->resize(QSize(500, 460) * scale);
        window.repaintPlayfield();
        ASSERT_EQ(window.shownScale(), scale);
        const QPoint origin = window.layoutOrigin();
        ASSERT_EQ(origin, QPoint(38, 30) * scale);
        // Pixels of the window at (x, y) inside area, the picture's corner at corner in shot.
        const auto expectPlayfield = [&](const QImage& shot, QPoint corner, const QRect& area) {
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    // Integer division maps a window pixel back to its frame pixel: at scale 3 the
                    // columns 6, 7 and 8 all come from column 2. The alpha byte is masked out
                    // below, so only the colour is compared.
                    const PaletteEntry& entry =
                        palette.entry(frame.pixels[(y / scale) * frame.width + x / scale]);
                    const QRgb want = qRgb(entry.red, entry.green, entry.blue);
                    const QRgb got = shot.pixel(corner.x() + x, corner.y() + y);
                    ASSERT_EQ(got & 0xFFFFFF, want & 0xFFFFFF) << "at " << x << "," << y;
                }
            }
        };
        const QRect whole(QPoint(0, 0), QSize(frame.width, frame.height) * scale);
        // A grab paints on a pixmap, which gets the converted image drawn one to one.
        const QImage shot = window.clientArea()->grab().toImage();
        expectPlayfield(shot, origin, whole);
        EXPECT_EQ(shot.pixel(origin.x() - 1, origin.y()) & 0xFFFFFF, 0u) << "black around it";
        EXPECT_EQ(shot.pixel(origin.x(), origin.y() + frame.height * scale) & 0xFFFFFF, 0u);
        // Painting on a 32-bit image, as on the window's own, writes the colours into it, at
        // any offset and for a part that cuts through the squares, and nowhere else.
        for (const QImage::Format format :
             {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
            SCOPED_TRACE(static_cast<int>(format));
            QImage image(window.clientArea()->size() + QSize(9, 4), format);
            image.fill(kUntouched);
            window.clientArea()->render(&image, QPoint(9, 4));
            expectPlayfield(image, origin + QPoint(9, 4), whole);
            // The extra (1, 2) moves the part off the grid of enlarged pixels. At scale 3 it
            // starts at (13, 17), one pixel into column 4 and two into row 5, so the painting has
            // to begin in the middle of a square.
            const QRect part(QPoint(4, 5) * scale + QPoint(1, 2), QSize(10, 7) * scale);
            const QRect other(QPoint(200, 300) * scale, QSize(3, 2));
            // render() puts the corner of the region's bounds at the offset.
            const QRegion region =
                QRegion(part.translated(origin)) + QRegion(other.translated(origin));
            // The bounds start at the part's corner, as the other rectangle lies further right and
            // down. At scale 1 that is (38, 30) + (5, 7) = (43, 37), so the picture's corner falls
            // at (-5, -7) in the image and the part's first pixel at (0, 0).
            const QPoint corner = origin - region.boundingRect().topLeft();
            QImage partly(window.clientArea()->size(), format);
            partly.fill(kUntouched);
            window.clientArea()->render(&partly, QPoint(), region);
            expectPlayfield(partly, corner, part);
            expectPlayfield(partly, corner, other);
            int touched = 0;
            for (int y = 0; y < partly.height(); ++y) {
                for (int x = 0; x < partly.width(); ++x) {
                    touched += partly.pixel(x, y) != kUntouched ? 1 : 0;
                }
            }
            // The rectangles do not overlap, so their areas add up: 10 * 7 + 3 * 2 = 76 at scale
            // 1. A larger count means that the gap between them, inside the region's bounds, was
            // painted too.
            EXPECT_EQ(touched, part.width() * part.height() + other.width() * other.height());
        }
        EXPECT_EQ(window.buttons()[0]->geometry(),
                  QRect(origin + QPoint(322, 2) * scale, QSize(101, 30) * scale));
    }
}

// Counts the paint events of the client area and of the panel buttons and keeps the region
// of the last one.
class PaintCounter : public QObject
{
public:
    // Returns false so that the widget still gets its paint event; the filter only watches. The
    // region is copied here because the event exists only during its delivery.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints[watched];
            lastRegion[watched] = static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
    std::map<QObject*, int> paints;
    std::map<QObject*, QRegion> lastRegion;
};

TEST_F(GameWindow, RepaintsOnlyThePlayfieldAndOnlyAfterADrawnTickOrAPaletteChange)
{
    window.show();
    window.present();
    // Lets the paints caused by showing the window run out before the counter is installed, or
    // they would be counted against the first case.
    QCoreApplication::processEvents();
    PaintCounter counter;
    QWidget* client = window.clientArea();
    client->installEventFilter(&counter);
    for (PanelButton* button : window.buttons()) {
        button->installEventFilter(&counter);
    }
    FrameBuffer& frame = window.frameBuffer();
    const struct
    {
        const char* what;
        bool drawn;
        bool paletteChanged;
        int clientPaints;
    } cases[] = {
        {"a drawn tick", true, false, 1},
        {"a late tick that did not draw", false, false, 0},
        {"a palette change without drawing", false, true, 1},
        {"another tick without drawing", false, false, 0},
    };
    Palette other;
    other.setGradient(0, 236, {0, 0, 0, 0}, {255, 255, 255, 0});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        counter.paints.clear();
        if (c.paletteChanged) {
            // Picks whichever palette is not the requested one, so the call is a real change and
            // not a repeat.
            frame.showPalette(frame.requestedPalette() == &other ? &frame.ownPalette() : &other);
        }
        // The pattern is written in all four cases, also where present() is told that nothing was
        // drawn. What decides about painting is the flag and the palette, not the act of writing
        // pixels.
        drawPattern(frame);
        window.present(c.drawn);
        // No events are processed between present() and this count, so the paint has to happen
        // within the call. A widget without paints has no entry in the map, and looking it up
        // gives 0.
        EXPECT_EQ(counter.paints[client], c.clientPaints);
        if (c.clientPaints > 0) {
            EXPECT_EQ(counter.lastRegion[client], QRegion(window.playfieldRect()));
        }
        for (PanelButton* button : window.buttons()) {
            EXPECT_EQ(counter.paints[button], 0);
        }
    }
    client->removeEventFilter(&counter);
}

// A frame counts once it is painted, not when it is handed over: a window not yet on screen
// shows nothing, and its first paint shows the frame waiting. The start-up ends once, after
// that first paint.
TEST_F(GameWindow, CountsFramesAsPaintedAndEndsTheStartUpAfterTheFirst)
{
    FrameStats stats;
    window.setFrameStats(&stats);
    int startupOvers = 0;
    QObject::connect(&window, &MainWindow::startupOver, [&startupOvers] { ++startupOvers; });
    drawPattern(window.frameBuffer());
    window.present();
    EXPECT_EQ(stats.frames(), 0u) << "not on screen yet";
    EXPECT_EQ(startupOvers, 0);

    window.show();
    QCoreApplication::processEvents();
    // The second pass delivers what the first one may have posted while painting, such as the news
    // that the start-up is over.
    QCoreApplication::processEvents();
    EXPECT_EQ(stats.frames(), 1u) << "the first paint shows the waiting frame";
    EXPECT_EQ(startupOvers, 1);

    window.present(false);
    window.clientArea()->repaint();
    EXPECT_EQ(stats.frames(), 1u) << "a repaint without a new frame is no frame";
    drawPattern(window.frameBuffer());
    window.present();
    EXPECT_EQ(stats.frames(), 2u);
    EXPECT_EQ(startupOvers, 1) << "once";
}

TEST(MainWindowStartup, EndsAfterASecondWhenNoFrameIsPainted)
{
    MainWindow hidden;
    int startupOvers = 0;
    QObject::connect(&hidden, &MainWindow::startupOver, [&startupOvers] { ++startupOvers; });
    QElapsedTimer clock;
    clock.start();
    // The bound of 5 seconds turns a signal that does not come into a failed expectation instead
    // of an endless loop.
    while (startupOvers == 0 && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    EXPECT_EQ(startupOvers, 1);
    // Less than the full second, because the clock starts after the window was built and Qt's
    // coarse timers may fire a few per cent early.
    EXPECT_GE(clock.elapsed(), 900);
}

} // namespace

#pragma once
// What the window's first frame waits for and threads can do while Qt starts: the system's
// font configuration and Qt's list of fonts, which sizing the menu bar needs; the libraries
// of the plugins Qt opens on its way to the first window; the session bus, which Qt's
// accessibility asks for as the first widgets are made; and the game's pictures. Made
// before the QApplication, and finished before it goes.

#include "game/GamePictures.h"

#include <future>
#include <thread>

class HeadStart
{
public:
    HeadStart();
    ~HeadStart();
    HeadStart(const HeadStart&) = delete;
    HeadStart& operator=(const HeadStart&) = delete;

    // Once the QApplication exists: the work that needs it. Qt's own first use of what
    // these threads prepare waits for them rather than doing it a second time.
    void applicationStarted();
    // The decoded pictures, waited for; empty on a second call.
    DecodedPictures takePictures();
    // Waits for every thread.
    void finish();

private:
    std::thread beforeApplication_;
    std::thread withApplication_;
    std::future<DecodedPictures> pictures_;
};

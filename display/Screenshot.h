#pragma once
// The player's screenshots: the playfield as the window shows it, enlarged by whole pixels
// at the window's scale, saved as a PNG picture named by the date and time it was taken.

#include <QDateTime>
#include <QImage>
#include <QString>

// A name in the folder that no file has yet: "varnesk-rescue-2026-12-21-03-59-07.png", with
// "-2", "-3" and so on added when several are taken within one second.
QString screenshotPath(const QString& folder, const QDateTime& when);

// Writes the image enlarged scale times without smoothing; creates the folder when missing.
// False when the image is empty or the file cannot be written.
bool writeScreenshot(const QImage& playfield, int scale, const QString& path);

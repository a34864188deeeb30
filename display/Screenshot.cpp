/*
 * Finds an unused file name for a screenshot and saves the enlarged picture. The name is looked up
 * but not reserved, so a second call before the save can return the same one.
 */
#include "display/Screenshot.h"

#include <QDir>
#include <QFileInfo>

QString screenshotPath(const QString& folder, const QDateTime& when)
{
    const QString stem =
        QStringLiteral("varnesk-rescue-") + when.toString(QStringLiteral("yyyy-MM-dd-HH-mm-ss"));
    const QDir dir(folder);
    QString path = dir.filePath(stem + QStringLiteral(".png"));
    for (int n = 2; QFileInfo::exists(path); ++n) {
        path = dir.filePath(stem + '-' + QString::number(n) + QStringLiteral(".png"));
    }
    return path;
}

bool writeScreenshot(const QImage& playfield, int scale, const QString& path)
{
    if (playfield.isNull() || scale < 1 || !QDir().mkpath(QFileInfo(path).absolutePath())) {
        return false;
    }
    // Fast transformation repeats pixels instead of blending them: at scale 3 each becomes a 3 x 3
    // block.
    const QImage picture = scale == 1
                               ? playfield
                               : playfield.scaled(playfield.size() * scale, Qt::IgnoreAspectRatio,
                                                  Qt::FastTransformation);
    return picture.save(path, "PNG");
}

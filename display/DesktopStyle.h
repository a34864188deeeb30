#pragma once
// The desktop's widget style as it is, but for one picture: the arrow of the menu bar's
// overflow button, which every menu bar makes and the game's never shows at its size, is
// read when it is first drawn. Reading it as the menu bar is made took a millisecond of the
// start, most of it in opening Qt's image readers.

#include <QProxyStyle>

class DesktopStyle : public QProxyStyle
{
public:
    // The style the desktop or the user (-style, QT_STYLE_OVERRIDE) chose, wrapped.
    DesktopStyle();

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

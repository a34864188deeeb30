#include "display/DesktopStyle.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QToolButton>

namespace {

QImage picture(const QIcon& icon, int side, QIcon::Mode mode)
{
    return icon.pixmap(QSize(side, side), mode).toImage();
}

} // namespace

// The overflow arrow comes later but must be the very one the wrapped style gives, in
// every size and state it is asked for, and drawn the same on a button.
TEST(DesktopStyle, OverflowArrowIsTheWrappedStylesOwn)
{
    DesktopStyle style;
    QStyle* wrapped = style.baseStyle();
    const QIcon later = style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    const QIcon direct = wrapped->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    ASSERT_FALSE(direct.isNull());
    EXPECT_FALSE(later.isNull());
    for (const int side : {8, 16, 24, 32, 64}) {
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active}) {
            SCOPED_TRACE(side);
            EXPECT_EQ(later.actualSize(QSize(side, side), mode),
                      direct.actualSize(QSize(side, side), mode));
            EXPECT_EQ(picture(later, side, mode), picture(direct, side, mode));
        }
    }
    EXPECT_EQ(later.availableSizes(), direct.availableSizes());

    QToolButton withLater;
    QToolButton withDirect;
    for (QToolButton* button : {&withLater, &withDirect}) {
        button->setStyle(wrapped);
        button->setAutoRaise(true);
        button->resize(24, 24);
    }
    withLater.setIcon(later);
    withDirect.setIcon(direct);
    EXPECT_EQ(withLater.grab().toImage(), withDirect.grab().toImage());
}

// Every other standard picture is the wrapped style's, as it was.
TEST(DesktopStyle, OtherStandardIconsPassThrough)
{
    DesktopStyle style;
    for (const QStyle::StandardPixmap which :
         {QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxWarning,
          QStyle::SP_TitleBarCloseButton, QStyle::SP_ArrowDown}) {
        SCOPED_TRACE(static_cast<int>(which));
        EXPECT_EQ(picture(style.standardIcon(which), 32, QIcon::Normal),
                  picture(style.baseStyle()->standardIcon(which), 32, QIcon::Normal));
    }
}

/*
 * Answers a request for the tool bar extension icon with an icon that holds only the style and the
 * picture's number, and passes other requests on unchanged. The engine's drawing and size calls go
 * through one accessor, which asks the style at the first of them and keeps the answer.
 */
#include "display/DesktopStyle.h"

#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>

namespace {

// Stands in for a standard icon of a style until someone looks at it.
class LaterIconEngine : public QIconEngine
{
public:
    LaterIconEngine(QStyle* style, QStyle::StandardPixmap which)
        : style_(style)
        , which_(which)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }

    // The copy takes the request and not the loaded icon, so it asks the style again at its own
    // first use.
    QIconEngine* clone() const override { return new LaterIconEngine(style_, which_); }

private:
    const QIcon& icon()
    {
        // Marked as read before the style is asked, so it is asked once at most. A style destroyed
        // before then leaves the pointer null and the icon empty from then on.
        if (!read_) {
            read_ = true;
            if (style_) {
                loaded_ = style_->standardIcon(which_);
            }
        }
        return loaded_;
    }

    QPointer<QStyle> style_;
    QStyle::StandardPixmap which_;
    bool read_ = false;
    QIcon loaded_;
};

} // namespace

DesktopStyle::DesktopStyle() = default;

QIcon DesktopStyle::standardIcon(StandardPixmap which, const QStyleOption* option,
                                 const QWidget* widget) const
{
    if (which == SP_ToolBarHorizontalExtensionButton) {
        // The engine gets the base style, since asking this one would only return another deferred
        // icon, without end.
        return QIcon(new LaterIconEngine(baseStyle(), which));
    }
    return QProxyStyle::standardIcon(which, option, widget);
}

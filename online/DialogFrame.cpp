/*
 * Removes a dialog's minimise and maximise buttons and attaches an event filter that undoes a
 * minimising that happens anyway. The filter lets the state change finish, then restores the
 * game's window if needed and brings the dialog back on top.
 */
#include "online/DialogFrame.h"

#include <QDialog>
#include <QEvent>
#include <QTimer>

namespace {

class Unminimiser : public QObject
{
public:
    explicit Unminimiser(QDialog& dialog)
        : QObject(&dialog)
        , dialog_(dialog)
    {
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &dialog_ && event->type() == QEvent::WindowStateChange &&
            dialog_.isMinimized()) {
            // After the state change has been handled, not inside it.
            QTimer::singleShot(0, &dialog_, [this] {
                // The game's window comes first, so that the dialog is raised over it afterwards.
                if (QWidget* game =
                        dialog_.parentWidget() ? dialog_.parentWidget()->window() : nullptr;
                    game != nullptr && game->isMinimized()) {
                    game->showNormal();
                }
                dialog_.showNormal();
                dialog_.raise();
                dialog_.activateWindow();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QDialog& dialog_;
};

} // namespace

void keepWithGame(QDialog& dialog)
{
    // No minimise or maximise box, whatever the window manager would add by default.
    dialog.setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    dialog.setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    // The dialog is the filter's QObject parent and deletes it, so the dialog_ reference does not
    // outlive its target.
    new Unminimiser(dialog);
}

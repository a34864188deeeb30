#pragma once
// The keys of the desktop program that are not game keys: pause, volume, mute and the
// screenshot. They act only when typed into the game's window, never in a dialog, and the
// game never sees them: Ctrl with a cursor key changes the volume instead of hopping. The
// program entry owns one and gives each action its handler.

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class QKeyEvent;
class QWidget;

enum class DesktopAction
{
    TogglePause,
    VolumeDown,
    VolumeUp,
    ToggleMute,
    Screenshot
};

class DesktopKeys : public QObject
{
    Q_OBJECT

public:
    // Install it after the game's key source: the filter installed last sees a key first.
    explicit DesktopKeys(QWidget* window);
    ~DesktopKeys() override;

    // The action of a key typed with these modifiers, or nothing.
    static std::optional<DesktopAction> actionOf(int qtKey, Qt::KeyboardModifiers modifiers);

    std::function<void(DesktopAction)> onAction;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
};

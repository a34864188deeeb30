#pragma once
// What only a front end does in a pass: show the frame, hand over the command of its menu or
// panel, open the dialogs and web pages, and end the run. The window is one front end, the
// headless run another; the pass itself is the same for both.

// The two pages of the service that the menu and the panel open in the browser.
enum class WebPage
{
    Sponsor,
    Service
};

class FrontEnd
{
public:
    virtual ~FrontEnd() = default;

    // Applies a changed palette and shows the frame buffer.
    virtual void present() = 0;
    // The last command of the menu or the panel, 0 when none; the slot is emptied.
    virtual int takeCommand() = 0;
    virtual bool isClosed() const = 0;
    // Ends the run after this pass. Leaving by the menu adds the run's play to the stored
    // time; the end of a replay does not.
    virtual void quit(bool storePlayTime) = 0;
    virtual void openPage(WebPage page) = 0;

    // The dialogs, each opened modally; each returns whether it was shown, and only a shown
    // dialog is followed by a freeze. A dialog that makes the player wait has the pass
    // resync the clock, so the game skips that time instead of catching it up.
    // "Ja/Yes" in the prompt sets registerRequested, and the login dialog follows in the
    // same pass.
    virtual bool runSubmitPrompt(bool& registerRequested) = 0;
    virtual bool runLoginDialog() = 0;
    virtual bool runInfoDialog(int textIndex) = 0;
};

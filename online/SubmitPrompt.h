#pragma once
// The question after a game that set a new best score: send it to the Internet? "Ja/Yes"
// asks the main loop for the login dialog; "Nej/No", Escape and the close box only close.
// The main loop opens it modally.

#include <QDialog>

#include <memory>

namespace Ui {
class SubmitPrompt;
}

class SubmitPrompt : public QDialog
{
    Q_OBJECT

public:
    explicit SubmitPrompt(QWidget* parent = nullptr);
    ~SubmitPrompt() override;

    // Whether "Ja/Yes" closed the dialog.
    bool registerChosen() const { return registerChosen_; }
    QString text() const;

private:
    std::unique_ptr<Ui::SubmitPrompt> ui_;
    bool registerChosen_ = false;
};

// Opens the prompt and waits for it; "Ja/Yes" sets registerRequested, nothing clears it.
void runSubmitPrompt(QWidget* parent, bool& registerRequested);

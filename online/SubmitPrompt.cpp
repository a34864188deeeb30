/*
 * Asks whether to register a new best score and passes a yes on to the caller. The dialog
 * remembers the choice in a flag, which runSubmitPrompt reads after the modal loop ends.
 */
#include "online/SubmitPrompt.h"

#include "online/DialogFrame.h"

#include "ui_SubmitPrompt.h"

#include <QPalette>
#include <QPushButton>
#include <QTextDocument>

SubmitPrompt::SubmitPrompt(QWidget* parent)
    : QDialog(parent)
    , ui_(std::make_unique<Ui::SubmitPrompt>())
{
    ui_->setupUi(this);
    // A title bar with a close box, which answers "Nej/No".
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    keepWithGame(*this);
    setFixedSize(size());
    // The question reads as part of the dialog, not as a text field.
    QPalette colours = ui_->message->palette();
    colours.setColor(QPalette::Base, colours.color(QPalette::Window));
    ui_->message->setPalette(colours);
    ui_->message->document()->setDocumentMargin(0);
    connect(ui_->yesButton, &QPushButton::clicked, this, [this] {
        // Set before accept(), which ends the dialog; every other way of closing leaves it false.
        registerChosen_ = true;
        accept();
    });
    connect(ui_->noButton, &QPushButton::clicked, this, &QDialog::reject);
    ui_->yesButton->setFocus();
}

// Defined here because unique_ptr needs the complete Ui::SubmitPrompt to delete it.
SubmitPrompt::~SubmitPrompt() = default;

QString SubmitPrompt::text() const
{
    return ui_->message->toPlainText();
}

void runSubmitPrompt(QWidget* parent, bool& registerRequested)
{
    SubmitPrompt prompt(parent);
    prompt.exec();
    // A request already pending survives a "Nej/No".
    if (prompt.registerChosen()) {
        registerRequested = true;
    }
}

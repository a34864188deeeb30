#include "online/InfoDialog.h"

#include "online/InfoTexts.h"

#include "ui_InfoDialog.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QTextCharFormat>
#include <QTextCursor>

InfoDialog::InfoDialog(int textIndex, std::function<void()> onOk, QWidget* parent,
                       const QString& webHost)
    : QDialog(parent)
    , ui_(std::make_unique<Ui::InfoDialog>())
    , onOk_(std::move(onOk))
{
    ui_->setupUi(this);
    // A title bar without a close box: only "OK" ends the dialog.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(size());
    const InfoText info = infoText(textIndex, webHost);
    setWindowTitle(info.title);
    ui_->text->setPlainText(info.text);
    // The stock light-grey control, with black text on white bands behind the text of each
    // line only, whatever the desktop's colours.
    QPalette colours = ui_->text->palette();
    colours.setColor(QPalette::Base, kControlGrey);
    colours.setColor(QPalette::Text, Qt::black);
    ui_->text->setPalette(colours);
    QTextCharFormat onWhite;
    onWhite.setBackground(Qt::white);
    onWhite.setForeground(Qt::black);
    QTextCursor all(ui_->text->document());
    all.select(QTextCursor::Document);
    all.mergeCharFormat(onWhite);
    connect(ui_->okButton, &QPushButton::clicked, this, &InfoDialog::confirm);
    ui_->okButton->setFocus();
}

InfoDialog::~InfoDialog() = default;

QString InfoDialog::text() const
{
    return ui_->text->toPlainText();
}

void InfoDialog::reject()
{
}

void InfoDialog::closeEvent(QCloseEvent* event)
{
    event->ignore();
}

void InfoDialog::confirm()
{
    if (onOk_) {
        onOk_();
    }
    done(QDialog::Accepted);
}

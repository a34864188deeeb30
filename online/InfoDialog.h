#pragma once
// The information dialog: one of the five texts (rules, competition rules, about the service,
// in Swedish and English), chosen by the main loop's text index. Only "OK" closes it, and it
// tells the game to skip the time the dialog was open. The main loop opens it modally.

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

namespace Ui {
class InfoDialog;
}

class InfoDialog : public QDialog
{
    Q_OBJECT

public:
    // The stock light-grey of the text box around its lines of text.
    static constexpr QRgb kControlGrey = 0xFFC0C0C0;

    // onOk runs when "OK" is pressed, before the dialog closes. The texts name the service's
    // web site on webHost.
    InfoDialog(int textIndex, std::function<void()> onOk, QWidget* parent = nullptr,
               const QString& webHost = QStringLiteral(VARNESK_WEB_HOST));
    ~InfoDialog() override;

    QString text() const;

    // Escape asks to reject the dialog; it stays open.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Sizes the text view and the dialog to the text at the desktop's font.
    void fitToText();
    void placeView(int viewWidth, int viewHeight);
    void confirm();

    std::unique_ptr<Ui::InfoDialog> ui_;
    std::function<void()> onOk_;
    // The tallest the text view may grow on this screen.
    int highestView_ = 0;
};

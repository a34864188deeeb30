#include "online/InfoDialog.h"

#include "online/DialogFrame.h"
#include "online/InfoTexts.h"

#include "ui_InfoDialog.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// Room for the title bar and the window frame that the window manager adds.
constexpr int kFrameAllowance = 64;
// A line of about this many characters reads comfortably.
constexpr int kLineCharacters = 62;

} // namespace

InfoDialog::InfoDialog(int textIndex, std::function<void()> onOk, QWidget* parent,
                       const QString& webHost)
    : QDialog(parent)
    , ui_(std::make_unique<Ui::InfoDialog>())
    , onOk_(std::move(onOk))
{
    ui_->setupUi(this);
    // A title bar without a close box: only "OK" ends the dialog.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    keepWithGame(*this);
    const InfoText info = infoText(textIndex, webHost);
    setWindowTitle(info.title);
    ui_->text->setPlainText(info.text);
    fitToText();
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

void InfoDialog::fitToText()
{
    // The text at the desktop's font, wrapped at a comfortable width, decides the size; only
    // a text taller than the screen gets a scroll bar.
    QPlainTextEdit& view = *ui_->text;
    const QFontMetrics metrics(view.font());
    const QScreen* screen = parentWidget() != nullptr && parentWidget()->screen() != nullptr
                                ? parentWidget()->screen()
                                : QGuiApplication::primaryScreen();
    const QRect available = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    const int frame = 2 * view.frameWidth();
    const int margin = ui_->text->x();
    const int lineWidth =
        std::clamp(metrics.averageCharWidth() * kLineCharacters, ui_->text->width() - frame,
                   available.width() * 4 / 5 - 2 * margin - frame);

    // Measured line by line as the view lays the text out: each paragraph wrapped at the
    // width inside the document's margins, leading included.
    const QTextDocument& document = *view.document();
    const qreal margin2 = document.documentMargin();
    qreal measured = 2 * margin2;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextLayout lines(block.text(), view.font());
        lines.setTextOption(document.defaultTextOption());
        lines.beginLayout();
        for (QTextLine line = lines.createLine(); line.isValid(); line = lines.createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(lineWidth - 2 * margin2);
            measured += line.height();
        }
        lines.endLayout();
    }
    const int textHeight = static_cast<int>(std::ceil(measured)) + metrics.lineSpacing() / 2;

    const int top = ui_->text->y();
    const int gap = ui_->okButton->y() - (ui_->text->y() + ui_->text->height());
    const QSize button = ui_->okButton->size();
    const int bottom = height() - (ui_->okButton->y() + button.height());
    const int chrome = top + gap + button.height() + bottom;
    const int highest = available.height() - kFrameAllowance - chrome;
    const bool fits = textHeight + frame <= highest;
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    const int scrollWidth = fits ? 0 : view.verticalScrollBar()->sizeHint().width();
    const int viewHeight = fits ? textHeight + frame : highest;
    const int viewWidth = lineWidth + frame + scrollWidth;

    highestView_ = highest;
    placeView(viewWidth, viewHeight);
}

void InfoDialog::placeView(int viewWidth, int viewHeight)
{
    QPlainTextEdit& view = *ui_->text;
    const int margin = view.x();
    const int top = view.y();
    const int gap = ui_->okButton->y() - (view.y() + view.height());
    const QSize button = ui_->okButton->size();
    const int bottom = height() - (ui_->okButton->y() + button.height());
    view.setGeometry(margin, top, viewWidth, viewHeight);
    const int width = viewWidth + 2 * margin;
    ui_->okButton->move((width - button.width()) / 2, top + viewHeight + gap);
    setFixedSize(width, top + viewHeight + gap + button.height() + bottom);
}

void InfoDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Shown, the view has laid the text out itself; a line the measure missed, as fonts may
    // wrap a word differently, is made room for here rather than scrolled to.
    QPlainTextEdit& view = *ui_->text;
    const int step = view.fontMetrics().lineSpacing();
    while (view.verticalScrollBar()->maximum() > 0 && view.height() + step <= highestView_) {
        placeView(view.width(), view.height() + step);
    }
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

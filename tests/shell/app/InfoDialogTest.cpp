/*
 * Checks the information texts and the dialog that shows them. An index picks the title and the
 * text, and the dialog is then tried for how it closes, how it fits the screen, how it comes back
 * from being minimised and what colours it paints. The tests reach the text box and the button by
 * the object names "text" and "okButton", so these names have to stay. Sizes and colours are taken
 * from shown widgets, after Qt has had the chance to lay them out.
 */
#include "online/InfoDialog.h"

#include "online/InfoTexts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>

namespace {

TEST(InfoTexts, TitlesFollowTheIndexAndTextsNameTheService)
{
    // The place in this list is the index that the menu commands and the dialog use, so the order
    // must not change.
    const char* titles[] = {"Spelregler", "Tävlingsregler", "Om " VARNESK_SERVICE_NAME,
                            "About " VARNESK_SERVICE_NAME, "How to play"};
    for (int i = 0; i < kInfoTextCount; ++i) {
        SCOPED_TRACE(i);
        const InfoText info = infoText(i);
        EXPECT_EQ(info.title, QString::fromUtf8(titles[i]));
        EXPECT_TRUE(info.text.contains("\n\n")) << "paragraphs are separated by an empty line";
        // A percent sign left over would be a placeholder that was never replaced, so the texts
        // cannot use one for anything else.
        EXPECT_FALSE(info.text.contains('%')) << "every name is filled in";
    }
    EXPECT_TRUE(infoText(1).text.contains(VARNESK_SPONSOR_NAME));
    EXPECT_TRUE(infoText(1).text.contains(VARNESK_WEB_HOST));
    // A host given by the caller takes the place of the built-in one.
    EXPECT_TRUE(infoText(1, "games.example.org").text.contains("games.example.org"));
    EXPECT_TRUE(infoText(2).text.contains(VARNESK_CONTACT_ADDRESS));
    // An index past the end gives the first text instead of failing.
    EXPECT_EQ(infoText(7).title, "Spelregler");
}

TEST(InfoDialog, OnlyOkClosesItAndOkResyncsTheClock)
{
    int resyncs = 0;
    InfoDialog dialog(4, [&resyncs] { ++resyncs; });
    EXPECT_EQ(dialog.windowTitle(), "How to play");
    EXPECT_EQ(dialog.text(), infoText(4).text);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    auto* text = dialog.findChild<QPlainTextEdit*>("text");
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isReadOnly());

    bool stillOpenAfterEscapeAndClose = false;
    // exec() does not return while the dialog is open, so the attempts have to come from inside
    // its event loop. The timer is set before and fires as soon as that loop runs.
    QTimer::singleShot(0, &dialog, [&] {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&dialog, &escape);
        dialog.close();
        // Noted here and checked after exec(), when the dialog has closed and can no longer tell.
        stillOpenAfterEscapeAndClose = dialog.isVisible();
        // Without this click the dialog would stay open and the test would never end.
        dialog.findChild<QPushButton*>("okButton")->click();
    });
    dialog.exec();
    EXPECT_TRUE(stillOpenAfterEscapeAndClose);
    // The clock is set right once, by OK; Escape and the close attempt add nothing.
    EXPECT_EQ(resyncs, 1);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(InfoDialog, SizedToItsTextWithAScrollBarOnlyWhenTheScreenIsTooSmall)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (int i = 0; i < kInfoTextCount; ++i) {
        SCOPED_TRACE(i);
        InfoDialog dialog(i, [] {});
        dialog.show();
        // Lets Qt finish showing and laying out the dialog before its sizes are read.
        QCoreApplication::processEvents();
        auto* text = dialog.findChild<QPlainTextEdit*>("text");
        ASSERT_NE(text, nullptr);
        const QScrollBar* scroll = text->verticalScrollBar();
        // A dialog within 124 pixels of the usable screen height counts as filling it: on a screen
        // 1080 high, from 956 up.
        const bool atScreenHeight = dialog.height() >= screen.height() - 64 - 60;
        if (!atScreenHeight) {
            EXPECT_EQ(scroll->maximum(), 0) << "the whole text shows";
            EXPECT_FALSE(scroll->isVisible());
            // No half-empty box either: the text fills all but the last line's slack.
            const int lines = text->document()->lineCount();
            // A text of 20 lines has to show in a box lower than 23 lines.
            EXPECT_LT(text->viewport()->height(), (lines + 3) * text->fontMetrics().lineSpacing());
        } else {
            EXPECT_GT(scroll->maximum(), 0);
        }
        EXPECT_EQ(text->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        EXPECT_LE(dialog.width(), screen.width());
        EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
        const QPushButton* ok = dialog.findChild<QPushButton*>("okButton");
        EXPECT_GT(ok->y(), text->geometry().bottom()) << "OK lies below the text";
        EXPECT_LE(ok->geometry().bottom(), dialog.height());
        dialog.findChild<QPushButton*>("okButton")->click();
    }
}

TEST(InfoDialog, AMinimisedDialogComesBack)
{
    QWidget game;
    game.show();
    InfoDialog dialog(
        4, [] {}, &game);
    dialog.show();
    dialog.setWindowState(Qt::WindowMinimized);
    QCoreApplication::processEvents();
    // The second round carries out what the first one may have queued.
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialog.isMinimized());
    EXPECT_FALSE(game.isMinimized());
    EXPECT_TRUE(dialog.isVisible());
}

// The stock light-grey control, with white bands behind the text of each line only.
TEST(InfoDialog, TextSitsOnWhiteBandsInALightGreyBox)
{
    InfoDialog dialog(4, [] {});
    dialog.show();
    auto* text = dialog.findChild<QPlainTextEdit*>("text");
    ASSERT_NE(text, nullptr);
    // The box is painted into an image, so other windows on the screen cannot cover it.
    const QImage shown = text->viewport()->grab().toImage();
    ASSERT_FALSE(shown.isNull());
    int grey = 0;
    int white = 0;
    int black = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            // The alpha bits are set so that a pixel equals the opaque constants whatever alpha
            // the image holds. Each comparison below adds 1 or 0.
            const QRgb pixel = shown.pixel(x, y) | 0xFF000000;
            grey += pixel == InfoDialog::kControlGrey;
            white += pixel == 0xFFFFFFFF;
            black += pixel == 0xFF000000;
        }
    }
    // Grey and white each have to cover more than a tenth: in a box of 400 by 300, more than 12000
    // pixels.
    const int all = shown.width() * shown.height();
    // The grey of the box, the white of the bands and the black of the letters all show.
    EXPECT_GT(grey, all / 10);
    EXPECT_GT(white, all / 10);
    EXPECT_GT(black, 0);
    // The box's margin is grey; the first line's band is white between its letters.
    EXPECT_EQ(shown.pixel(1, 1) | 0xFF000000, InfoDialog::kControlGrey);
    // A cursor at the start of the document stands on the first line, and the middle of its
    // rectangle is a row of pixels that runs through that line's letters.
    const int firstLineY = text->cursorRect(QTextCursor(text->document())).center().y();
    int whiteOnFirstLine = 0;
    for (int x = 0; x < shown.width(); ++x) {
        whiteOnFirstLine += (shown.pixel(x, firstLineY) | 0xFF000000) == 0xFFFFFFFF;
    }
    EXPECT_GT(whiteOnFirstLine, 10);
}

} // namespace

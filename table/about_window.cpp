/*
 * Builds a black window of fixed size with a logo, a caption and a button, and closes it on that
 * button or on a left click. The constructor makes the children from back to front and decodes the
 * stored logo. Each showing goes through run, which completes the caption. Button and mouse both
 * end in Button1Click, so there is one way of closing to maintain.
 */
#include "table/about_window.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>

#include "controls/colour.h"
#include "controls/fonts.h"
#include "controls/vlm_panel.h"
#include "platform/jpeg.h"
#include "resources/artwork.h"

namespace korvane {

namespace {
const QString kVersionCaption = QStringLiteral("KORVANE Version ");
const QString kVersion = QStringLiteral("2.41");
} // namespace

TForm2::TForm2(QWidget* parent) : ModalForm(parent)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("A propos de Korvane...."));
    // Dialog frame with only the close box, above the other windows.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setFixedSize(606, 243);
    setFont(faceFont(QStringLiteral("MS Sans Serif"), 17));
    setAutoFillBackground(true);
    {
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::black);
        setPalette(p);
    }

    // Created first, so the logo, caption and button made after it are stacked above it.
    vlmTexture1 = new TvlmTexture(this);
    vlmTexture1->setObjectName(QStringLiteral("vlmTexture1"));
    vlmTexture1->setAlign(alClient);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    loadLogo(korvane::korvaneArtData(QStringLiteral("Logo")));

    Label1 = new QLabel(kVersionCaption, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(faceFont(QStringLiteral("Georgia"), 44));
    {
        QPalette p = Label1->palette();
        // The caption has its own palette entry, because the window's palette only sets the black
        // background.
        p.setColor(QPalette::WindowText, resolveColour(clRed, p));
        Label1->setPalette(p);
    }
    Label1->setAttribute(Qt::WA_TranslucentBackground);
    Label1->setAutoFillBackground(false);
    Label1->move(49, 125);
    // Sized for the caption without the number; run sizes it again once the text is longer.
    Label1->adjustSize();

    Button1 = new QPushButton(QStringLiteral("RETOUR AU JEU"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(189, 185, 211, 38);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TForm2::loadLogo(const QByteArray& jpeg)
{
    // A missing or broken picture leaves the image empty; the window works the same.
    const QImage logo = decodeJpeg(jpeg);
    if (!logo.isNull()) {
        Image1->setPixmap(QPixmap::fromImage(logo));
        Image1->setGeometry(135, 25, logo.width(), logo.height());
    } else {
        // Clears a logo loaded earlier and returns to the place and size of the usual 200 x 53
        // picture.
        Image1->setPixmap(QPixmap());
        Image1->setGeometry(135, 25, 200, 53);
    }
}

void TForm2::setSky(TImage* ImageCiel) { vlmTexture1->setTexture(ImageCiel); }

void TForm2::run()
{
    // The text is set whole rather than appended to, so repeated showings do not add the number
    // twice.
    Label1->setText(kVersionCaption + kVersion);
    Label1->adjustSize();
}

void TForm2::Button1Click()
{
    // Closing answers "cancel", as closing by the frame's box does.
    setModalResult(2);
    // Inside a modal loop setting the result is all that is done here; otherwise the window is
    // hidden directly.
    if (!inModalLoop())
        hide();
}

void TForm2::mousePressEvent(QMouseEvent* event)
{
    // Taken here so that the release, which clicks, comes here too.
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        ModalForm::mousePressEvent(event);
}

void TForm2::mouseReleaseEvent(QMouseEvent* event)
{
    // A press that is dragged out of the window before the release does not close it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Button1Click();
    else
        ModalForm::mouseReleaseEvent(event);
}

} // namespace korvane

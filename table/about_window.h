#pragma once
// TForm2, the about window: the logo, the version and a button back to the game.
#include <QByteArray>

#include "platform/modal.h"

class QLabel;
class QPushButton;

namespace korvane {

class TImage;
class TvlmTexture;

class TForm2 : public ModalForm {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    // The texture is the main window's sky picture.
    void setSky(TImage* ImageCiel);
    // Image1 from JPEG data (the artwork's "Logo" at creation); an empty image
    // when the data does not decode.
    void loadLogo(const QByteArray& jpeg);

    TvlmTexture* vlmTexture1 = nullptr;
    QLabel* Image1 = nullptr;       // the logo, sized to its picture
    QLabel* Label1 = nullptr;       // "KORVANE Version 2.41", set at each showing
    QPushButton* Button1 = nullptr; // "RETOUR AU JEU"

    // The show event.
    void run();
    void FormShow() override { run(); }
    // "RETOUR AU JEU", and a click anywhere on the window.
    void Button1Click();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace korvane

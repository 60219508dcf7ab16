#pragma once
// The small windows of the bidding and the notices: TForm3 (a one-line notice),
// TForm4 (take the turned card?), TForm7 (second round: choose a suit) and TForm8
// (who took, and the trump). Each answers by its modal result; TForm7 also sets
// choixcouleur.
#include <functional>

#include "cards/cards.h"
#include "game/game_state.h"
#include "platform/modal.h"

class QFrame;
class QLabel;
class QPushButton;

namespace korvane {

class TForm6;
class TGradBtn;
class TImage;
class TvlmTexture;

// Common look: no title bar, a 2-pixel grey border, the sky texture over the client
// area, Times New Roman 22 bold labels, grey-to-white gradient buttons.
class BidWindow : public ModalForm {
    Q_OBJECT
public:
    BidWindow(const char* name, const QString& caption, int clientWidth, int clientHeight, QWidget* parent);

    QWidget* client() const { return client_; }
    TvlmTexture* vlmTexture1 = nullptr;
    void setSky(TImage* ImageCiel);

protected:
    QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, int x, int y);
    TGradBtn* makeButton(QWidget* parent, const char* name, const QString& caption, int x, int y, int w, int h,
                         bool bold, bool raised);

private:
    QWidget* client_ = nullptr;
};

// The notice ("ANNONCE").
class TForm3 : public BidWindow {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);
    QLabel* Label1 = nullptr;
    TGradBtn* GradBtn1 = nullptr; // "Ok"
    void GradBtn1Click() { setModalResult(1); }
};

// First round: "Voulez vous prendre ..." with OUI / NON.
class TForm4 : public BidWindow {
    Q_OBJECT
public:
    explicit TForm4(const korvane::CardModel& cards, QWidget* parent = nullptr);
    QLabel* Label1 = nullptr;
    TGradBtn* GradBtn1 = nullptr; // "OUI"
    TGradBtn* GradBtn2 = nullptr; // "NON"
    void FormShow() override;
    void GradBtn1Click() { setModalResult(1); }
    void GradBtn2Click() { setModalResult(2); }

private:
    const korvane::CardModel& cards_;
};

// Second round: the four suit buttons (the turned suit's hidden by the bidding)
// and "Ne pas Prendre".
class TForm7 : public BidWindow {
    Q_OBJECT
public:
    explicit TForm7(korvane::GameState& state, QWidget* parent = nullptr);
    QFrame* Panel3 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* BitBtn1 = nullptr; // coeur
    QPushButton* BitBtn2 = nullptr; // carreau
    QPushButton* BitBtn3 = nullptr; // pique
    QPushButton* BitBtn4 = nullptr; // trèfle
    TGradBtn* GradBtn1 = nullptr;   // "Ne pas Prendre"
    QPushButton* suitButton(int suit) const;

    void FormShow() override;
    void BitBtn1Click() { choose(1); }
    void BitBtn2Click() { choose(2); }
    void BitBtn3Click() { choose(3); }
    void BitBtn4Click() { choose(4); }
    void GradBtn1Click() { setModalResult(1); }

private:
    void choose(int suit);
    korvane::GameState& state_;
};

// Who took and the trump, after a computer's take.
class TForm8 : public BidWindow {
    Q_OBJECT
public:
    // onCreate runs at the end of the construction (the settings are loaded then).
    TForm8(const korvane::CardModel& cards, const korvane::GameState& state, TForm6& options,
           std::function<void()> onCreate = {}, QWidget* parent = nullptr);
    QLabel* vlmscroll1 = nullptr; // taker line
    QLabel* Vlmscroll2 = nullptr; // trump line
    QFrame* panel4 = nullptr;
    QLabel* Image3 = nullptr;     // coeur
    QLabel* Image1 = nullptr;     // carreau
    QLabel* Image2 = nullptr;     // pique
    QLabel* Image4 = nullptr;     // trèfle
    TGradBtn* GradBtn1 = nullptr; // "Ok"

    void FormShow() override { ratout(); }
    void ratout();
    void GradBtn1Click() { setModalResult(1); }

private:
    const korvane::CardModel& cards_;
    const korvane::GameState& state_;
    TForm6& options_;
};

// Lowers the letters A to Z only, leaving accented letters as they are.
QString lowerAsciiOnly(const QString& text);

} // namespace korvane

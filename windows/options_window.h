#pragma once
// TForm6, the options window. Its controls are the program's live settings:
// every reader takes the checked state, value, position or text of the control
// at the moment it needs it, so there is no separate settings record. The game
// reads them through GameOptions, answered from the controls at each call.
#include <QHash>
#include <QString>

#include "game/game_options.h"
#include "platform/modal.h"

class QCheckBox;
class QEvent;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;
class QSpinBox;
class QWidget;

namespace korvane {

class TGradBtn;
class TImage;
class TvlmPanel;
class TvlmTexture;

class TForm6 : public ModalForm, public korvane::GameOptions {
    Q_OBJECT
public:
    explicit TForm6(QWidget* parent = nullptr);

    // The background panel and the texture over it (the main window's sky picture).
    TvlmPanel* vlmPanel1 = nullptr;
    TvlmTexture* vlmTexture1 = nullptr;
    void setSky(TImage* ImageCiel);

    // Visible settings.
    QCheckBox* CheckBox4 = nullptr;  // "Activer le Son dans le jeu"
    QCheckBox* CheckBox14 = nullptr; // full screen, at the next start
    QLineEdit* Joueur1_Nom = nullptr;
    QFrame* Panel1 = nullptr; // seat 2 (right)
    QFrame* Panel3 = nullptr; // seat 3 (partner)
    QFrame* Panel4 = nullptr; // seat 4 (left)
    QLineEdit* Joueur2_Nom = nullptr;
    QLineEdit* Joueur3_nom = nullptr;
    QLineEdit* Joueur4_nom = nullptr;
    QLabel* Label3 = nullptr; // "Niveau de jeu Joueur droite"
    QLabel* Label5 = nullptr; // "Niveau de jeu Partenaire"
    QLabel* Label6 = nullptr; // "Niveau de jeu Joueur Gauche"
    // Levels: Débutant / intermediaire / Expert of seat 2, 3 and 4.
    QRadioButton* RadioButton4 = nullptr;
    QRadioButton* RadioButton7 = nullptr;
    QRadioButton* RadioButton8 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QRadioButton* RadioButton5 = nullptr;
    QRadioButton* RadioButton6 = nullptr;
    QRadioButton* RadioButton9 = nullptr;
    QCheckBox* CheckBox1 = nullptr;    // "Mélange à chaque donne"
    QCheckBox* CheckBox3 = nullptr;    // "Debut sous donne"
    QCheckBox* CheckBox5 = nullptr;    // "Montrer l'atout à chaque prise"
    QCheckBox* CheckBox6 = nullptr;    // "Jouer les litiges"
    QCheckBox* CheckBox9 = nullptr;    // "Proposer la coupe" (stored only)
    QCheckBox* melangecheck = nullptr; // "Mélange au donneur"
    QCheckBox* Belotecheck = nullptr;  // "Belote imprenable"
    QCheckBox* CheckBox12 = nullptr;   // "Activer les conseils"
    QCheckBox* CheckBox11 = nullptr;   // "Archiver les scores"
    QLabel* Label1 = nullptr;          // "Points maxi par partie"
    QSpinBox* SpinEdit1 = nullptr;     // points target 200..5000
    QCheckBox* CheckBox13 = nullptr;   // "Partie en 12 donnes"
    QLabel* Label2 = nullptr;          // "Ordinateur prend avec jeu"
    QSlider* Valeurprise = nullptr;    // take threshold 35..120
    QLabel* Label4 = nullptr;          // "Jeu tres faible"
    QLabel* Label7 = nullptr;          // "Jeu  tres fort"
    QCheckBox* CheckBox10 = nullptr;   // 5000-point mode
    TGradBtn* GradBtn1 = nullptr;      // "Revenir au jeu"

    // Settings that are never shown.
    QCheckBox* CheckBox7 = nullptr;  // "Affichage de Prends et Passe"
    QCheckBox* CheckBox8 = nullptr;  // "Doubler vitesse d'animation des cartes"
    QCheckBox* CheckBox2 = nullptr;  // "Musiques"
    QCheckBox* CheckBox15 = nullptr; // "Activer les annonces"
    QLabel* Scroll = nullptr;        // receives the hover texts, never visible

    // The main window's "Conseil" button, enabled or disabled at every close.
    void setAdviceButton(QWidget* button) { adviceButton_ = button; }

    void CheckBox10Click();
    void CheckBox13Click();
    void basculecontroles();
    void GradBtn1Click();
    void FormClose() override;

    // --- GameOptions ---
    QString playerName(int seat) const override;
    bool startUnderDealer() const override;
    int pointsTarget() const override;
    int level(int seat) const override;
    bool showTrumpAtEachTake() const override;
    bool shuffleAtDealer() const override;
    int takeThreshold() const override;
    bool announcementsOn() const override;

    // The hover text written into Scroll for a control ("" when it has none).

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setHover(QWidget* control, const QString& text);

    QWidget* adviceButton_ = nullptr;
    QHash<QWidget*, QString> hover_;
};

} // namespace korvane

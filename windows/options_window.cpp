/*
 * Builds the options form, whose controls are themselves the store of the settings: the accessors
 * at the end read them live, with no separate copy. The constructor sets the defaults first and
 * connects the handlers afterwards. Turning on CheckBox10 imposes a preset and locks nine controls
 * through basculecontroles(), while CheckBox13 governs whether the points target can be edited.
 * Help texts are kept per control in hover_ and picked up by the event filter. When the form
 * closes, the advice option is passed on to the button that depends on it.
 */
#include "windows/options_window.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>

#include "controls/fonts.h"
#include "controls/grad_btn.h"
#include "controls/vlm_panel.h"
#include "windows/spin_edit.h"

namespace korvane {

namespace {

const QString kCommonTip = QStringLiteral("Cochez  les options choisies");
const QString kNamesTip = QStringLiteral("Entrez ici les noms des joueurs");

QFont designFont(int pixels, bool bold = false) { return faceFont(QStringLiteral("MS Sans Serif"), pixels, bold); }

// The state is set before anyone can connect to the box, so the default triggers no handler. An
// empty tip leaves the box without a tooltip.
QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption, int x, int y, int w, int h, bool checked,
                    const QString& tip = kCommonTip)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(x, y, w, h);
    c->setChecked(checked);
    if (!tip.isEmpty())
        c->setToolTip(tip);
    return c;
}

// Upper case and at most 11 characters, whether typed or set by code.
QLineEdit* nameEdit(QWidget* parent, const char* name, const QString& text, int x, int y)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(x, y, 120, 32);
    // Limits typing, but upper-casing can lengthen a text, so the handler below cuts it again.
    e->setMaxLength(11);
    e->setFont(designFont(18));
    e->setToolTip(kNamesTip);
    // setText inside the handler emits textChanged again; the second pass finds the text already
    // in upper case and stops there.
    QObject::connect(e, &QLineEdit::textChanged, e, [e](const QString& t) {
        // Cut after the conversion, not before: "ß" becomes "SS", so 11 characters with one "ß"
        // turn into 12 and lose the last.
        const QString up = t.toUpper().left(11);
        if (up != t) {
            // setText moves the cursor to the end. Restoring it lets the user type in the middle
            // of a name, and qMin keeps it within the new text.
            const int pos = e->cursorPosition();
            e->setText(up);
            e->setCursorPosition(qMin(pos, static_cast<int>(up.size())));
        }
    });
    // Set after the connection, so the initial name goes through the same conversion as a typed
    // one.
    e->setText(text);
    return e;
}

// A width of 0 means the label sizes itself to its text, as Label4 and Label7 do. The font is
// chosen first because adjustSize() measures with it.
QLabel* label(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h, bool bold18)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    if (bold18)
        l->setFont(designFont(18, true));
    if (w > 0)
        l->setGeometry(x, y, w, h);
    else {
        l->move(x, y);
        l->adjustSize();
    }
    return l;
}

// Radio buttons with the same parent exclude each other, so the parent passed here also decides
// the group.
QRadioButton* radio(QWidget* parent, const char* name, const QString& caption, int x, int w, const QColor& colour)
{
    auto* r = new QRadioButton(caption, parent);
    r->setObjectName(QString::fromLatin1(name));
    r->setGeometry(x, 2, w, 32);
    // Needed for the Window colour to be painted behind the button.
    r->setAutoFillBackground(true);
    QPalette p = r->palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::Button, colour);
    r->setPalette(p);
    return r;
}

} // namespace

TForm6::TForm6(QWidget* parent) : ModalForm(parent)
{
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("Options"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(830, 572);
    // Set on the form before its children exist, so those without a font of their own inherit it.
    setFont(designFont(17));
    setAutoFillBackground(true);
    {
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
        setPalette(p);
    }

    vlmPanel1 = new TvlmPanel(this);
    vlmPanel1->setObjectName(QStringLiteral("vlmPanel1"));
    vlmPanel1->setGeometry(2, 2, 820, 567);
    // The first child of the panel, so it stays beneath all the controls created after it.
    vlmTexture1 = new TvlmTexture(vlmPanel1);
    vlmTexture1->setObjectName(QStringLiteral("vlmTexture1"));
    vlmTexture1->setAlign(alClient);
    QWidget* p = vlmPanel1;

    CheckBox4 = checkBox(p, "CheckBox4", QStringLiteral("Activer le Son dans le jeu"), 8, 20, 227, 26, false);
    CheckBox14 = checkBox(p, "CheckBox14", QStringLiteral("Affichage plein écran (redemarrage du jeu nécessaire)"), 8,
                          72, 449, 22, true);
    Joueur1_Nom = nameEdit(p, "Joueur1_Nom", QStringLiteral("1"), 6, 109);

    // One panel per computer player keeps the three level choices independent: directly on
    // vlmPanel1, all nine radio buttons would form a single group. The 711-pixel width holds the
    // row, whose last button ends at 618 + 90 = 708.
    auto makePanel = [p](const char* name, int y, int h) {
        auto* f = new QFrame(p);
        f->setObjectName(QString::fromLatin1(name));
        f->setGeometry(6, y, 711, h);
        return f;
    };
    Panel1 = makePanel("Panel1", 146, 36);
    Panel3 = makePanel("Panel3", 186, 36);
    Panel4 = makePanel("Panel4", 225, 35);

    const QColor green(0x00, 0x80, 0x00), yellow(0xFF, 0xFF, 0x00), red(0xFF, 0x00, 0x00);
    const QString beginner = QStringLiteral("Débutant"), inter = QStringLiteral("intermediaire"),
                  exp = QStringLiteral("Expert");

    // Positions are now relative to the row's panel, which is why the three rows use the same
    // numbers.
    Joueur2_Nom = nameEdit(Panel1, "Joueur2_Nom", QStringLiteral("2"), 2, 2);
    Label3 = label(Panel1, "Label3", QStringLiteral("Niveau de jeu Joueur droite"), 122, 2, 270, 32, true);
    // No level is checked here, so level() gives 0 for a player until a button is chosen or set by
    // code.
    RadioButton4 = radio(Panel1, "RadioButton4", beginner, 392, 102, green);
    RadioButton7 = radio(Panel1, "RadioButton7", inter, 494, 124, yellow);
    RadioButton8 = radio(Panel1, "RadioButton8", exp, 618, 90, red);

    Joueur3_nom = nameEdit(Panel3, "Joueur3_nom", QStringLiteral("3"), 2, 2);
    Label5 = label(Panel3, "Label5", QStringLiteral("Niveau de jeu Partenaire"), 122, 2, 270, 32, true);
    RadioButton1 = radio(Panel3, "RadioButton1", beginner, 392, 102, green);
    RadioButton2 = radio(Panel3, "RadioButton2", inter, 494, 124, yellow);
    RadioButton3 = radio(Panel3, "RadioButton3", exp, 618, 90, red);

    Joueur4_nom = nameEdit(Panel4, "Joueur4_nom", QStringLiteral("4"), 2, 2);
    Label6 = label(Panel4, "Label6", QStringLiteral("Niveau de jeu Joueur Gauche"), 122, 2, 270, 32, true);
    RadioButton5 = radio(Panel4, "RadioButton5", beginner, 392, 102, green);
    RadioButton6 = radio(Panel4, "RadioButton6", inter, 494, 124, yellow);
    RadioButton9 = radio(Panel4, "RadioButton9", exp, 618, 90, red);

    CheckBox1 = checkBox(p, "CheckBox1", QStringLiteral("Mélange à chaque donne"), 8, 274, 218, 26, false);
    CheckBox3 = checkBox(p, "CheckBox3", QStringLiteral("Debut sous donne"), 8, 302, 218, 24, false);
    CheckBox5 = checkBox(p, "CheckBox5", QStringLiteral("Montrer l'atout à chaque prise"), 8, 328, 252, 23, false);
    CheckBox6 = checkBox(p, "CheckBox6", QStringLiteral("Jouer les litiges"), 8, 352, 218, 25, false);
    CheckBox9 = checkBox(p, "CheckBox9", QStringLiteral("Proposer la coupe"), 8, 378, 218, 25, false);
    melangecheck = checkBox(p, "melangecheck", QStringLiteral("Mélange au donneur"), 8, 405, 218, 26, false);
    Belotecheck = checkBox(p, "Belotecheck", QStringLiteral("Belote imprenable"), 8, 432, 218, 26, false);
    CheckBox12 = checkBox(p, "CheckBox12", QStringLiteral("Activer les conseils"), 8, 488, 218, 26, true);
    CheckBox11 = checkBox(p, "CheckBox11", QStringLiteral("Archiver les scores"), 8, 515, 218, 27, true);

    Label1 = label(p, "Label1", QStringLiteral("Points maxi par partie"), 286, 274, 271, 32, true);
    SpinEdit1 = new TSpinEdit(p);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setGeometry(555, 272, 160, 35);
    SpinEdit1->setFont(designFont(18, true));
    // The range comes before the value because a spin box forces its value into the range. The
    // upper bound must stay at 5000 or more, or the value set by CheckBox10Click() would be cut.
    SpinEdit1->setRange(200, 5000);
    SpinEdit1->setSingleStep(100);
    SpinEdit1->setValue(1000);
    SpinEdit1->setToolTip(QStringLiteral("Choisir de 500 à 5000 Pts par parties"));

    CheckBox13 = checkBox(p, "CheckBox13", QStringLiteral("Partie en 12 donnes"), 557, 317, 178, 26, true,
                          QStringLiteral("Mode concours partie de 12 donnes sans points maxi."));

    Label2 = label(p, "Label2", QStringLiteral("Ordinateur prend avec jeu"), 286, 366, 271, 32, true);
    Valeurprise = new QSlider(Qt::Horizontal, p);
    Valeurprise->setObjectName(QStringLiteral("Valeurprise"));
    Valeurprise->setGeometry(552, 366, 183, 32);
    // These bounds are also the limits of what takeThreshold() can return.
    Valeurprise->setRange(35, 120);
    Valeurprise->setValue(75);
    Valeurprise->setToolTip(QStringLiteral("Faites glisser la barre pour choisir"));
    Label4 = label(p, "Label4", QStringLiteral("Jeu tres faible"), 480, 406, 0, 0, false);
    Label7 = label(p, "Label7", QStringLiteral("Jeu  tres fort"), 654, 405, 0, 0, false);

    CheckBox10 = checkBox(p, "CheckBox10", QStringLiteral("Mode grande partie 5000 points et score en ligne"), 283, 455,
                          502, 27, false,
                          QStringLiteral("Dans ce mode vous jouez une partie en 5000 points d'une traite, et votre "
                                         "score sera publié sur le site de KORVANE"));
    CheckBox10->setFont(designFont(18, true));

    GradBtn1 = new TGradBtn(p);
    GradBtn1->setObjectName(QStringLiteral("GradBtn1"));
    GradBtn1->setGeometry(638, 505, 169, 50);
    GradBtn1->setCaption(QStringLiteral("Revenir au jeu"));
    GradBtn1->setFont(designFont(18));
    GradBtn1->setGradientStyle(gsHorizCenter);
    GradBtn1->setBeginColor(clGray);
    GradBtn1->setEndColor(clWhite);
    GradBtn1->setHint(QStringLiteral("Les modifications prendront effet lors d'une nouvelle partie"));
    GradBtn1->setShowHint(true);
    GradBtn1->OnClick = [this](TGradBtn*) { GradBtn1Click(); };

    // Never visible.
    CheckBox7 = checkBox(p, "CheckBox7", QStringLiteral("Affichage de Prends et Passe"), 0, 0, 218, 26, true);
    CheckBox8 = checkBox(p, "CheckBox8", QStringLiteral("Doubler vitesse d'animation des cartes"), 0, 0, 218, 26,
                         false);
    CheckBox2 = checkBox(p, "CheckBox2", QStringLiteral("Musiques"), 0, 0, 218, 26, false, QString());
    CheckBox15 = checkBox(p, "CheckBox15", QStringLiteral("Activer les annonces"), 0, 0, 218, 26, false);
    // Hidden explicitly, so they stay out of sight when the form is shown, yet code can still set
    // and read them.
    for (QCheckBox* c : {CheckBox7, CheckBox8, CheckBox2, CheckBox15})
        c->setVisible(false);
    Scroll = new QLabel(p);
    Scroll->setObjectName(QStringLiteral("Scroll"));
    Scroll->setVisible(false);

    // A click handler also runs when code changes the state, never when it stays.
    connect(CheckBox10, &QCheckBox::toggled, this, [this] { CheckBox10Click(); });
    // Both connections come after the initial setChecked calls, so building the form runs neither
    // handler.
    connect(CheckBox13, &QCheckBox::toggled, this, [this] { CheckBox13Click(); });

    setHover(CheckBox4, QStringLiteral("   Désactive le son des cartes qui sont posées sur la table.    "));
    setHover(CheckBox1, QStringLiteral("   A chaque nouvelle donne, le jeu sera mélangé.     "));
    setHover(CheckBox3, QStringLiteral("  Lors de la première donne vous serez dessous.   "));
    setHover(CheckBox5, QStringLiteral("  permet de montrer la carte retournée ainsi que l'atout choisi à chaque "
                                       "prise.     "));
    setHover(CheckBox6, QStringLiteral("Si vous jouez les litiges alors en cas d'égalité de point, 81 à 81 les "
                                       "defenseurs marquent 81 points et les gagants de la mêne suivante gagneront "
                                       "les 81 points restants.    "));
    setHover(CheckBox9, QStringLiteral("  Vous propose de couper à votre tour.                    "));
    setHover(melangecheck, QStringLiteral("  proposera au donneur de battre le jeu en cours de partie  "));
    const QString help2 = QStringLiteral("  En cas de dedans ou capot la belote ( +20 points) ne sera pas perdue    ");
    // The casts give the list one element type, since it mixes controls with different classes.
    for (QWidget* w :
         {static_cast<QWidget*>(Belotecheck), static_cast<QWidget*>(CheckBox11), static_cast<QWidget*>(CheckBox12),
          static_cast<QWidget*>(CheckBox13), static_cast<QWidget*>(CheckBox10), static_cast<QWidget*>(CheckBox15)})
        setHover(w, help2);
    setHover(SpinEdit1, QStringLiteral("   Vous pouvez jouer une partie de 200 à 1500 pts.  Le Changement en cours "
                                       "de partie ne s'appliquera qu'à la suivante.   "));
    const QString takePassHint = QStringLiteral("  Les animations PRENDS et PASSE ne s'afficheront plus.      ");
    setHover(CheckBox7, takePassHint);
    setHover(CheckBox14, takePassHint);
    setHover(CheckBox8, QStringLiteral("  Active ou désactive l'animation des cartes.    "));
    const QString levelHint = QStringLiteral(
        "  Vous propose de sélectionner le niveau de jeu des adversaires et du partenaire     ");
    for (QRadioButton* r : {RadioButton4, RadioButton7, RadioButton8, RadioButton1, RadioButton2, RadioButton3,
                            RadioButton5, RadioButton6, RadioButton9})
        setHover(r, levelHint);
}

void TForm6::setSky(TImage* ImageCiel) { vlmTexture1->setTexture(ImageCiel); }

// Registers one text per control; a second call for the same control replaces the first. The form
// filters the control's events, so the control needs no subclass.
void TForm6::setHover(QWidget* control, const QString& text)
{
    hover_.insert(control, text);
    control->installEventFilter(this);
}

bool TForm6::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
        // The pointer serves only as a key and is not dereferenced, so an object that was never
        // registered simply finds no entry.
        auto it = hover_.constFind(static_cast<QWidget*>(watched));
        if (it != hover_.constEnd())
            Scroll->setText(it.value());
    }
    // The event is passed on to the base class, so the control still reacts to the mouse as usual.
    return ModalForm::eventFilter(watched, event);
}

// Runs once per change of CheckBox10, which the inversion at the end depends on. Turning it off
// sets the target back to 1000 and unlocks the controls, but the levels, the slider and CheckBox13
// keep their preset values; what they held before is not restored.
void TForm6::CheckBox10Click()
{
    if (CheckBox10->isChecked()) {
        SpinEdit1->setValue(5000);
        // Must come before basculecontroles(). If CheckBox13 was checked and SpinEdit1 disabled,
        // this enables SpinEdit1 again, and the inversion then disables it with the others. In the
        // other order SpinEdit1 would end up enabled.
        CheckBox13->setChecked(false); // runs CheckBox13Click when it was checked
        // Checking Expert unchecks the other two of its panel. It is also the only level left
        // enabled in each row once the others are locked.
        RadioButton8->setChecked(true);
        RadioButton9->setChecked(true);
        RadioButton3->setChecked(true);
        Valeurprise->setValue(75);
    } else {
        SpinEdit1->setValue(1000);
    }
    basculecontroles();
}

// Only blocks editing: the number stays in SpinEdit1 and pointsTarget() still returns it.
void TForm6::CheckBox13Click() { SpinEdit1->setEnabled(!CheckBox13->isChecked()); }

// Inverts, rather than sets from CheckBox10: with every control enabled at rest
// the nine end up disabled exactly while the 5000-point mode is on.
void TForm6::basculecontroles()
{
    // WA_Disabled is true for a disabled widget, so passing it to setEnabled flips the state. Two
    // calls in a row cancel out, so an extra call would leave the lock reversed.
    for (QWidget* w :
         {static_cast<QWidget*>(RadioButton4), static_cast<QWidget*>(RadioButton1), static_cast<QWidget*>(RadioButton5),
          static_cast<QWidget*>(RadioButton7), static_cast<QWidget*>(RadioButton2), static_cast<QWidget*>(RadioButton6),
          static_cast<QWidget*>(SpinEdit1), static_cast<QWidget*>(CheckBox13), static_cast<QWidget*>(Valeurprise)})
        w->setEnabled(w->testAttribute(Qt::WA_Disabled));
}

void TForm6::GradBtn1Click()
{
    // Taking the focus brings a value typed outside the range back into it.
    SpinEdit1->interpretText();
    // Set after the typed text has been interpreted, so the target is settled before the form
    // closes.
    setModalResult(1);
}

// The advice button follows CheckBox12 only when the form closes, not at each click. Nothing
// happens while no button has been set.
void TForm6::FormClose()
{
    if (adviceButton_)
        adviceButton_->setEnabled(CheckBox12->isChecked());
}

// Seats run from 1 to 4, and any other seat gives an empty string. The names come back in upper
// case with at most 11 characters, as nameEdit enforces.
QString TForm6::playerName(int seat) const
{
    switch (seat) {
    case 1: return Joueur1_Nom->text();
    case 2: return Joueur2_Nom->text();
    case 3: return Joueur3_nom->text();
    case 4: return Joueur4_nom->text();
    default: return {};
    }
}

bool TForm6::startUnderDealer() const { return CheckBox3->isChecked(); }

// Readable even while SpinEdit1 is disabled: it is 5000 after CheckBox10 is turned on and 1000
// after it is turned off.
int TForm6::pointsTarget() const { return SpinEdit1->value(); }

// Gives 1 to 3 for seats 2 to 4, and 0 for other seats or when nothing is checked.
int TForm6::level(int seat) const
{
    // Indexed by seat number, so rows 0 and 1 are empty and hold null pointers. The range check
    // below has to come before any access.
    QRadioButton* const buttons[5][3] = {{},
                                         {},
                                         {RadioButton4, RadioButton7, RadioButton8},
                                         {RadioButton1, RadioButton2, RadioButton3},
                                         {RadioButton5, RadioButton6, RadioButton9}};
    if (seat < 2 || seat > 4)
        return 0;
    // Débutant, intermediaire, Expert: the strongest one checked counts.
    int level = 0;
    // The loop does not stop at the first hit, so a later button overrides an earlier one. For
    // seat 3 with only RadioButton2 checked, i = 1 matches and the result is 2.
    for (int i = 0; i < 3; ++i)
        if (buttons[seat][i]->isChecked())
            level = i + 1;
    return level;
}

bool TForm6::showTrumpAtEachTake() const { return CheckBox5->isChecked(); }

bool TForm6::shuffleAtDealer() const { return melangecheck->isChecked(); }

// Between 35 and 120, the slider's range, with 75 as the default and as the value the 5000-point
// mode imposes.
int TForm6::takeThreshold() const { return Valeurprise->value(); }

// CheckBox15 starts hidden and unchecked, so this is false until code checks the box.
bool TForm6::announcementsOn() const { return CheckBox15->isChecked(); }

} // namespace korvane

/*
 * Builds the SCORES window and, each time it is shown, refreshes its header and the previous
 * trick; when donnefinie is set it also counts the finished deal. The count runs in two steps
 * around the drawing: workOutCount gathers the cards, game state and option controls into one
 * input and gets a result, then applyCount writes that result back into the state, the score
 * columns and the archive. Because applyCount clears donnefinie, showing the sheet again does not
 * add the same deal twice. Closing after the end of a game resets the totals, so whatever needs
 * the final figures must read them before that.
 */
#include "windows/score_sheet.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QSpinBox>
#include <QCheckBox>
#include <QEvent>

#include <algorithm>
#include <vector>

#include "controls/colour.h"
#include "controls/fonts.h"
#include "controls/grad_btn.h"
#include "controls/vlm_panel.h"
#include "windows/options_window.h"

namespace korvane {

namespace {

const QColor kRed(0xFF, 0x00, 0x00);
const QColor kNavy(0x00, 0x00, 0x80);
const QColor kBlack(0x00, 0x00, 0x00);
const QColor kSilver(0xC0, 0xC0, 0xC0);
const QColor kGray(0x80, 0x80, 0x80);

// The previous trick's lines: the names of cards 0 (none) to 32, built once.
const QString& cardLine(int card)
{
    // Filled on the first call and kept for the life of the program, so the returned reference
    // stays valid. There is no range check here: the caller must pass 0 to kCards, as FormShow
    // does before it chooses this path.
    static const std::vector<QString> names = [] {
        std::vector<QString> v;
        for (int c = 0; c <= kCards; ++c)
            v.push_back(QString::fromStdString(cardName(c)));
        return v;
    }();
    return names[static_cast<std::size_t>(card)];
}

// Runs its work once, when the window is first shown or drawn.
class FirstSight : public QObject {
public:
    // The window becomes the parent, so if it is destroyed without ever being shown or drawn, this
    // object and its pending work go with it.
    FirstSight(QWidget* window, std::function<void()> work) : QObject(window), work_(std::move(work))
    {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Show || e->type() == QEvent::Paint) {
            // Removed before the work runs, because the work changes labels and can cause further
            // events on the window; left in place, the filter could start again with an already
            // emptied function.
            watched->removeEventFilter(this);
            const std::function<void()> work = std::move(work_);
            // Deletion is deferred because this object is still executing its own eventFilter. The
            // work was moved to a local first and no longer depends on the member.
            deleteLater();
            work();
        }
        // The event is passed on, so the window still handles its own show or paint after the work
        // is done.
        return false;
    }

private:
    std::function<void()> work_;
};

} // namespace

// The cards, state, options and the two edits are kept as references and not owned, so they must
// outlive the sheet.
TForm5::TForm5(CardModel& cards, GameState& state, TForm6& options, QLineEdit& Edit_Nous, QLineEdit& Edit_Eux,
               QWidget* parent)
    : ModalForm(parent), cards_(cards), state_(state), options_(options), editNous_(Edit_Nous), editEux_(Edit_Eux)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("SCORES"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // The 2-pixel grey border is the window's own background around the client area.
    setFixedSize(kClientWidth + 4, kClientHeight + 4);
    setFont(faceFont(QStringLiteral("MS Sans Serif"), 11));
    setAutoFillBackground(true);
    {
        QPalette p = palette();
        p.setColor(QPalette::Window, kGray);
        setPalette(p);
    }

    vlmPanel1 = new TvlmPanel(this);
    vlmPanel1->setObjectName(QStringLiteral("vlmPanel1"));
    vlmPanel1->setGeometry(2, 2, kClientWidth, kClientHeight);
    vlmTexture1 = new TvlmTexture(vlmPanel1);
    vlmTexture1->setObjectName(QStringLiteral("vlmTexture1"));
    vlmTexture1->setAlign(alClient);

    const QString arial = QStringLiteral("Arial"), black = QStringLiteral("Arial Black");
    vlmscroll1 = makeLabel("vlmscroll1", QStringLiteral("."), 11, 6, arial, 13, false, kRed);
    Label8 = makeLabel("Label8", QStringLiteral("NOUS"), 35, 31, black, 13, true, kNavy);
    Label9 = makeLabel("Label9", QStringLiteral("EUX"), 131, 31, black, 13, true, kNavy);
    // The list numbers run against the layout: ListBox2 is the left column, under NOUS, and
    // ListBox1 the right one, under EUX. Both start with a blank row, so the first line added
    // after construction lands in row 1.
    ListBox2 = makeList("ListBox2", 8, 49, 105, 304);
    ListBox1 = makeList("ListBox1", 118, 49, 107, 304);
    ListBox2->addItem(QString());
    ListBox1->addItem(QString());
    Vlmscroll2 = makeLabel("Vlmscroll2", QStringLiteral("."), 234, 28, arial, 12, false, kBlack);
    Label11 = makeLabel("Label11", QStringLiteral("Donne :"), 233, 47, arial, 12, false, kBlack);
    Label2 = makeLabel("Label2", QStringLiteral("Points réalisés:"), 232, 68, black, 13, true, kNavy);
    Label4 = makeLabel("Label4", QStringLiteral("eux:"), 235, 89, arial, 12, false, kBlack);
    Label3 = makeLabel("Label3", QStringLiteral("nous:"), 235, 109, arial, 12, false, kBlack);
    Label7 = makeLabel("Label7", QStringLiteral("Dix de der:"), 235, 133, arial, 12, false, kBlack);
    Label5 = makeLabel("Label5", QStringLiteral("Belote :"), 234, 154, arial, 12, false, kBlack);
    Label6 = makeLabel("Label6", QStringLiteral("Rebelote :"), 235, 173, arial, 12, false, kBlack);
    Label1 = makeLabel("Label1", QStringLiteral("Dernier pli joué:"), 234, 234, black, 13, true, kNavy);
    ListBox3 = makeList("ListBox3", 235, 256, 197, 65);
    Label10 = makeLabel("Label10", QStringLiteral("Meilleurs Scores enregistrés en partie locale"), 233, 334, black, 13,
                        true, kNavy);
    ListBoxScore = makeList("ListBoxScore", 7, 367, 602, 56);
    GradBtn2 = makeButton("GradBtn2", QStringLiteral("Supprimer ligne"), 6, 435);
    GradBtn1 = makeButton("GradBtn1", QStringLiteral("Fermer"), 525, 434);
    GradBtn2->OnClick = [this](TGradBtn*) { GradBtn2Click(); };
    GradBtn1->OnClick = [this](TGradBtn*) { GradBtn1Click(); };
    // Not when the main window's show polishes every window with it.
    new FirstSight(this, [this] { sizeLabels(); });
}

// Creates the label at its position without measuring it. The label and its caption are queued in
// unsized_, and sizeLabels gives them their size later.
QLabel* TForm5::makeLabel(const char* name, const QString& text, int x, int y, const QString& face, int px,
                          bool underline, QColor colour)
{
    auto* l = new QLabel(text, vlmPanel1);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(faceFont(face, px, true, underline));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->setAutoFillBackground(false);
    l->move(x, y);
    unsized_.emplace_back(l, text);
    return l;
}

void TForm5::sizeLabels()
{
    // Sized once to reach the panel's right edge: a transparent label shows the
    // same as one that follows its text, and the count never measures text.
    for (auto& [l, caption] : unsized_) {
        // The design caption is put back just for the measurement, so the size does not depend on
        // any text already written; the current text is then restored.
        const QString shown = l->text();
        l->setText(caption);
        l->adjustSize();
        // Example: a label at x = 233 becomes at least 626 - 4 - 233 = 389 pixels wide. A caption
        // that needs more keeps its own measured width.
        l->setGeometry(l->x(), l->y(), std::max(l->width(), kClientWidth - 4 - l->x()), l->height());
        l->setText(shown);
    }
    unsized_.clear();
}

QListWidget* TForm5::makeList(const char* name, int x, int y, int w, int h)
{
    auto* l = new QListWidget(vlmPanel1);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(x, y, w, h);
    l->setFont(faceFont(QStringLiteral("Arial"), 11, true));
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setFrameShape(QFrame::StyledPanel);
    l->setFrameShadow(QFrame::Sunken);
    QPalette p = l->palette();
    p.setColor(QPalette::Base, kSilver);
    p.setColor(QPalette::Text, kBlack);
    l->setPalette(p);
    return l;
}

TGradBtn* TForm5::makeButton(const char* name, const QString& caption, int x, int y)
{
    auto* b = new TGradBtn(vlmPanel1);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(x, y, 87, 25);
    b->setCaption(caption);
    b->setFont(faceFont(QStringLiteral("MS Sans Serif"), 11));
    b->setFontColor(clBlack);
    b->setGradientStyle(gsHorizCenter);
    b->setBeginColor(clGray);
    b->setEndColor(clWhite);
    b->setTextStyle(tsNormal);
    return b;
}

void TForm5::setSky(TImage* ImageCiel) { vlmTexture1->setTexture(ImageCiel); }

void TForm5::setLabel(QLabel* label, const QString& text)
{
    // QLabel re-lays out even an unchanged text; most shows change few labels.
    if (label->text() != text)
        label->setText(text);
}

// Leaves the archive list and the totals in the state untouched. ListBox3 drops to no items, which
// makes the next FormShow create its four rows again.
void TForm5::clearScoreLists()
{
    ListBox1->clear();
    ListBox2->clear();
    ListBox3->clear();
}

// The order matters: the result is worked out while the state still describes the finished deal,
// the labels and trick are drawn, and only then does applyCount change the state. Without a
// finished deal, the points labels are emptied and nothing is counted.
void TForm5::FormShow()
{
    // The count is worked out first so that each label is written once; the
    // sheet looks the same as if they were emptied and then filled.
    const bool counting = state_.donnefinie;
    DealCountResult r;
    if (counting)
        r = workOutCount();

    setLabel(Label3, counting ? QString::fromStdString(r.Label3) : QString());
    setLabel(Label4, counting ? QString::fromStdString(r.Label4) : QString());
    setLabel(Label5, counting ? QString::fromStdString(r.Label5) : QString());
    setLabel(Label6, counting ? QString::fromStdString(r.Label6) : QString());
    setLabel(Label7, counting ? QString::fromStdString(r.Label7) : QString());

    if (options_.CheckBox13->isChecked())
        setLabel(Vlmscroll2, QStringLiteral("Partie en 12 Donnes "));
    else
        setLabel(Vlmscroll2, QStringLiteral("Partie en %1 Pts        ").arg(state_.pointspartie));
    setLabel(vlmscroll1, counting ? QString::fromStdString(r.result) : QStringLiteral("Jeu en cours          "));

    // Emptied and given four lines; the four items are reused from show to show.
    if (ListBox3->count() != 4) {
        ListBox3->clear();
        for (int i = 1; i <= 4; ++i)
            ListBox3->addItem(QString());
    }
    for (int i = 1; i <= 4; ++i) {
        QListWidgetItem* item = ListBox3->item(i - 1);
        // lastTrick is read from index 1 to 4 while the list rows run from 0 to 3, hence the i - 1
        // above.
        const int card = cards_.lastTrick[i];
        // Values outside 0 to kCards bypass the cached table, which would be indexed out of
        // bounds, and go straight to cardName.
        const QString name = card >= 0 && card <= kCards ? cardLine(card) : QString::fromStdString(cardName(card));
        if (item->text() != name)
            item->setText(name);
    }
    ListBox3->repaint();
    repaint();

    if (counting)
        applyCount(r);

    // Written after applyCount, which may have replaced numerodonne, so the label shows the number
    // the count left in the state.
    setLabel(Label11, QStringLiteral("Donne : %1").arg(state_.numerodonne));
}

// Changes neither the game state nor the controls; the one member it writes is archiveLine_, and
// that only when the result asks for an archive line.
DealCountResult TForm5::workOutCount()
{
    DealCountInput in;
    in.wonCardsNous = cards_.wonCardsNous;
    in.wonCardsEux = cards_.wonCardsEux;
    in.trump = cards_.trump;
    in.campdernierpli = state_.campdernierpli;
    in.detenteurbelote = state_.detenteurbelote;
    in.quiprend = state_.quiprend;
    in.litigeenattente = state_.litigeenattente;
    in.findepartie = state_.findepartie;
    in.totalnous = state_.totalnous;
    in.totaleux = state_.totaleux;
    in.numerodonne = state_.numerodonne;
    in.pointspartie = state_.pointspartie;
    in.level2 = state_.niveaux[2];
    in.level4 = state_.niveaux[4];
    in.Belotecheck = options_.Belotecheck->isChecked();
    in.CheckBox6 = options_.CheckBox6->isChecked();
    in.CheckBox13 = options_.CheckBox13->isChecked();
    in.CheckBox11 = options_.CheckBox11->isChecked();
    // Slot 0 is left empty so that a seat number indexes its name directly; names[1], used for the
    // archive line below, is the name from Joueur1_Nom.
    in.names = {std::string(), options_.Joueur1_Nom->text().toStdString(), options_.Joueur2_Nom->text().toStdString(),
                options_.Joueur3_nom->text().toStdString(), options_.Joueur4_nom->text().toStdString()};
    // When readPoints is set it replaces the edit's text, since the running points may not have
    // been written to the edit yet.
    in.editNous = (readPoints ? readPoints(editNous_) : editNous_.text()).toStdString();
    in.editEux = (readPoints ? readPoints(editEux_) : editEux_.text()).toStdString();

    const DealCountResult r = korvane::countDeal(in);
    // Reading the clock and the time zone costs more than the whole count: the
    // date is taken only for a line that goes into the archive.
    if (r.archive) {
        const QDate date = today ? today() : QDate::currentDate();
        const std::string shown = dateLocale.toString(date, QLocale::ShortFormat).toStdString();
        // Uses the totals from the result, which include this deal; state_ still holds the earlier
        // ones at this point.
        archiveLine_ = QString::fromStdString(archiveLine(in.names[1], shown, r.totalnous, r.totaleux, in.CheckBox13,
                                                          in.pointspartie, in.level2, in.level4));
    }
    return r;
}

// Must follow workOutCount for the same deal, because it resets values that the count takes as
// input, such as campdernierpli and detenteurbelote.
void TForm5::applyCount(const DealCountResult& r)
{
    counted_ = true;
    const QString nous = QString::fromStdString(r.editNous), eux = QString::fromStdString(r.editEux);
    if (writePoints) {
        writePoints(nous, eux);
    } else {
        if (nous != editNous_.text())
            editNous_.setText(nous);
        if (eux != editEux_.text())
            editEux_.setText(eux);
    }

    state_.campdernierpli = 0;
    // Marks the deal as counted: the next FormShow takes the "Jeu en cours" path unless the flag
    // is set again.
    state_.donnefinie = false;
    state_.quiprend = static_cast<Byte>(r.quiprend);
    state_.litigeenattente = r.litigeenattente;
    state_.totalnous = r.totalnous;
    state_.totaleux = r.totaleux;
    state_.evenementbelote = 0;
    state_.detenteurbelote = 0;
    state_.findepartie = r.findepartie;
    state_.numerodonne = static_cast<Byte>(r.numerodonne);

    // Each deal adds one line to both columns, which keeps them level; a winning side gets GAGNE
    // as an extra row below its line.
    ListBox1->addItem(QString::fromStdString(r.lineEux));
    ListBox2->addItem(QString::fromStdString(r.lineNous));
    if (r.gameWonNous)
        ListBox2->addItem(QStringLiteral("GAGNE"));
    if (r.gameWonEux)
        ListBox1->addItem(QStringLiteral("GAGNE"));
    // The newest row becomes the current one: with 5 rows, row 4 is chosen, which is the GAGNE row
    // in a column that has just received it.
    ListBox1->setCurrentRow(ListBox1->count() - 1);
    ListBox2->setCurrentRow(ListBox2->count() - 1);
    if (r.archive)
        ListBoxScore->insertItem(0, archiveLine_);
    repaint();
}

// findepartie is left set here, so the code that showed the sheet can still read it after the
// window closes.
void TForm5::GradBtn1Click()
{
    if (state_.findepartie) {
        // Only a won 5000-point game (target control locked by that mode) is published.
        if (!options_.SpinEdit1->isEnabled() && state_.pointspartie == 5000 && state_.totalnous > 5000
            && state_.totalnous > state_.totaleux && PublicationWeb)
            PublicationWeb(state_.totalnous, state_.totaleux);
        state_.totalnous = 0;
        state_.totaleux = 0;
    }
    if (PlayClouc)
        PlayClouc();
    // Closing a modal window answers "cancel".
    setModalResult(2);
}

// The click sound plays even when no line is selected; the deletion itself needs a selected line.
void TForm5::GradBtn2Click()
{
    if (PlayClouc)
        PlayClouc();
    const auto selected = ListBoxScore->selectedItems();
    if (selected.isEmpty())
        return;
    // takeItem removes the row and hands ownership of the item to the caller, so it has to be
    // deleted here.
    delete ListBoxScore->takeItem(ListBoxScore->row(selected.first()));
    // As after any deletion, no line stays selected: a second press deletes nothing.
    ListBoxScore->clearSelection();
    ListBoxScore->setCurrentRow(-1);
}

} // namespace korvane

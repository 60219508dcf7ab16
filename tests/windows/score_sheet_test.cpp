// The score sheet window: what every show refreshes, the count of a finished
// deal written into the sheet and the game state, the archive line, "Fermer"
// and "Supprimer ligne", and a picture of the sheet after a count.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <memory>
#include <utility>
#include <vector>

#include "controls/grad_btn.h"
#include "controls/image.h"
#include "controls/vlm_panel.h"
#include "windows/options_window.h"
#include "windows/score_sheet.h"
#include "platform/modal.h"
#include "resources/artwork.h"
#include "score_recorded_deals.h"

using namespace korvane;

namespace {

// Runs the TForm5 score sheet against a card model, a game state and an options window that the
// tests fill in, then checks what it wrote into its labels, its lists and the state. A test
// usually loads a recorded deal, which marks the deal as finished, and then shows the sheet; the
// show handler does the count and clears the mark. A show without that mark only refreshes the
// display. Pressing GradBtn1 closes the sheet, publishes certain won games and zeroes the totals
// once a game is over. Totals, deal number and waiting litige points live in the shared state, so
// the order of deals within a test matters.
QStringList lines(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Wires one sheet to the models, options and edits it works on. Tests change those objects between
// shows and the sheet sees the changes. Its two hooks are replaced by recorders, so a test can
// tell which scores were published and how many times PlayClouc ran.
class ScoreSheet : public ::testing::Test {
protected:
    void SetUp() override
    {
        options.Belotecheck->setChecked(true);
        options.CheckBox6->setChecked(true);
        // With the 12-deal mode off the game runs to a points target, here the 1000 set in
        // pointspartie.
        options.CheckBox13->setChecked(false);
        options.CheckBox11->setChecked(true);
        // A disabled target control is one of the conditions for publishing, so an enabled one
        // makes this an ordinary game.
        options.SpinEdit1->setEnabled(true);
        options.Joueur1_Nom->setText(QStringLiteral("JOUEUR"));
        options.Joueur2_Nom->setText(QStringLiteral("J-DROITE"));
        options.Joueur3_nom->setText(QStringLiteral("PARTENAIRE"));
        options.Joueur4_nom->setText(QStringLiteral("J-GAUCHE"));
        state.pointspartie = 1000;
        state.numerodonne = 1;
        // Players are numbered from 1 to 4. Level 3 for all of them is what makes the archive line
        // end in EXPERT/EXPERT.
        state.niveaux[1] = 3;
        state.niveaux[2] = 3;
        state.niveaux[3] = 3;
        state.niveaux[4] = 3;
        // A fixed date and locale make the archive line the same on every machine: 17/12/2026.
        sheet.today = [] { return QDate(2026, 12, 17); };
        sheet.dateLocale = QLocale(QLocale::French, QLocale::France);
        sheet.PublicationWeb = [this](int a, int b) { published.emplace_back(a, b); };
        sheet.PlayClouc = [this] { ++cloucs; };
        // As a new game leaves them.
        sheet.clearScoreLists();
    }

    // The end of a deal: the recorded deal's piles, taker, belote and last trick.
    void endDeal(const char* name)
    {
        const RecordedDeal* d = findRecordedDeal(name);
        // A fatal assertion leaves only this helper, not the calling test, which then goes on with
        // the state as it was.
        ASSERT_NE(d, nullptr) << name;
        const DealCountInput in = inputOf(*d);
        cards.wonCardsNous = in.wonCardsNous;
        cards.wonCardsEux = in.wonCardsEux;
        cards.trump = in.trump;
        state.campdernierpli = static_cast<Byte>(in.campdernierpli);
        state.detenteurbelote = static_cast<Byte>(in.detenteurbelote);
        // The belote event is kept as the holder plus 10, so both fields have to be set from the
        // same deal.
        state.evenementbelote = static_cast<Byte>(in.detenteurbelote + 10);
        state.quiprend = static_cast<Byte>(in.quiprend);
        // This flag makes the next show count the deal. The count clears it, so every further
        // count needs another call of this helper.
        state.donnefinie = true;
    }

    // Shows the sheet as the program does and presses "Fermer".
    int showAndClose()
    {
        // The answer has to be queued before showModal asks for it. Its -1 leaves the result set
        // by GradBtn1Click in force, which is 2.
        runner.answer(QStringLiteral("Form5"), [this](ModalForm&) {
            sheet.GradBtn1Click();
            return -1;
        });
        return runner.showModal(sheet);
    }

    // The order of these members matters: the sheet is built from the five objects above it, so
    // they must exist first, and reverse destruction removes the sheet before them.
    CardModel cards;
    GameState state;
    TForm6 options;
    QLineEdit editNous, editEux;
    TForm5 sheet{cards, state, options, editNous, editEux};
    ScriptedModalRunner runner;
    std::vector<std::pair<int, int>> published;
    int cloucs = 0;
};

TEST_F(ScoreSheet, DesignedComponents)
{
    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("SCORES"));
    EXPECT_EQ(sheet.size(), QSize(630, 468));
    EXPECT_TRUE(sheet.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(sheet.windowFlags() & Qt::WindowStaysOnTopHint);
    struct Place {
        QWidget* w;
        int x, y, width, height; // 0: not checked
    };
    const Place places[] = {
        {sheet.vlmscroll1, 11, 6, 0, 0},    {sheet.Label8, 35, 31, 0, 0},          {sheet.Label9, 131, 31, 0, 0},
        {sheet.ListBox2, 8, 49, 105, 304},  {sheet.ListBox1, 118, 49, 107, 304},   {sheet.Vlmscroll2, 234, 28, 0, 0},
        {sheet.Label11, 233, 47, 0, 0},     {sheet.Label2, 232, 68, 0, 0},         {sheet.Label4, 235, 89, 0, 0},
        {sheet.Label3, 235, 109, 0, 0},     {sheet.Label7, 235, 133, 0, 0},        {sheet.Label5, 234, 154, 0, 0},
        {sheet.Label6, 235, 173, 0, 0},     {sheet.Label1, 234, 234, 0, 0},        {sheet.ListBox3, 235, 256, 197, 65},
        {sheet.Label10, 233, 334, 0, 0},    {sheet.ListBoxScore, 7, 367, 602, 56}, {sheet.GradBtn2, 6, 435, 87, 25},
        {sheet.GradBtn1, 525, 434, 87, 25},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.w->objectName().toStdString());
        // pos() is relative to the parent, so the coordinates in the table mean something only
        // once the parent is known to be vlmPanel1.
        EXPECT_EQ(p.w->parentWidget(), static_cast<QWidget*>(sheet.vlmPanel1));
        EXPECT_EQ(p.w->pos(), QPoint(p.x, p.y));
        if (p.width) {
            EXPECT_EQ(p.w->size(), QSize(p.width, p.height));
        }
    }
    EXPECT_EQ(sheet.GradBtn1->Caption(), QStringLiteral("Fermer"));
    EXPECT_EQ(sheet.GradBtn2->Caption(), QStringLiteral("Supprimer ligne"));
    EXPECT_EQ(sheet.GradBtn1->GradientStyle(), gsHorizCenter);
    EXPECT_EQ(sheet.GradBtn1->TextStyle(), tsNormal);
    EXPECT_EQ(sheet.Label10->text(), QStringLiteral("Meilleurs Scores enregistrés en partie locale"));
    EXPECT_EQ(sheet.vlmscroll1->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(sheet.Label8->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    EXPECT_TRUE(sheet.Label8->font().underline());
    EXPECT_EQ(sheet.ListBoxScore->palette().color(QPalette::Base), QColor(0xC0, 0xC0, 0xC0));

    // A sheet that no new game has emptied shows one empty line in each column.
    TForm5 fresh(cards, state, options, editNous, editEux);
    // A second sheet is needed because SetUp has already emptied the fixture's one. The expected
    // list holds one empty string, which is not the same as an empty list.
    EXPECT_EQ(lines(fresh.ListBox1), QStringList{QString()});
    EXPECT_EQ(lines(fresh.ListBox2), QStringList{QString()});
}

TEST_F(ScoreSheet, LabelsReachThePanelsRightEdgeWhenShownOrDrawn)
{
    // A label ends at the panel's right edge, 626 - 4 = 622, or further when
    // its caption is wider; it is a line of its font high. Both when the
    // sheet is shown and when it is only drawn, whatever the count wrote.
    TForm5 drawn(cards, state, options, editNous, editEux);
    // The label is emptied first, so its width cannot come from its caption.
    drawn.Label4->setText(QString());
    QImage picture(drawn.size(), QImage::Format_RGB32);
    // render draws the form without showing it, so the labels must get their size on this path
    // too.
    drawn.render(&picture);
    sheet.Label4->setText(QString());
    sheet.show();
    sheet.hide();
    for (TForm5* f : {&drawn, &sheet})
        for (QLabel* l : {f->vlmscroll1, f->Label8, f->Label9, f->Vlmscroll2, f->Label11, f->Label2, f->Label4,
                          f->Label3, f->Label7, f->Label5, f->Label6, f->Label1, f->Label10}) {
            SCOPED_TRACE(l->objectName().toStdString());
            // For Label4, which starts at x = 235, this asks for a width of at least 622 - 235 =
            // 387 although its text is empty.
            EXPECT_GE(l->x() + l->width(), 622);
            EXPECT_GE(l->height(), QFontMetrics(l->font()).height());
        }
    EXPECT_EQ(sheet.Label4->text(), QString());
}

TEST_F(ScoreSheet, VoirScoreShowsWithoutCounting)
{
    state.numerodonne = 3;
    state.totalnous = 240;
    state.totaleux = 170;
    // With no finished deal the show must refresh the display and leave the totals, the deal
    // number and the columns alone.
    state.donnefinie = false;
    cards.lastTrick[1] = static_cast<Card>(cardOf(kCoeur, kValet));
    cards.lastTrick[2] = static_cast<Card>(cardOf(kPique, kAs));
    cards.lastTrick[3] = static_cast<Card>(cardOf(kTrefle, kSept));
    cards.lastTrick[4] = static_cast<Card>(cardOf(kCarreau, kDix));
    // The three lists get old lines that must survive the show, while the five labels below get
    // old texts that it must clear.
    sheet.ListBox2->addItem(QStringLiteral("+162 = 240"));
    sheet.ListBox1->addItem(QStringLiteral("+0 = 170"));
    sheet.ListBoxScore->addItem(QStringLiteral("old line"));
    for (QLabel* l : {sheet.Label3, sheet.Label4, sheet.Label5, sheet.Label6, sheet.Label7})
        l->setText(QStringLiteral("from the last count"));
    editNous.setText(QStringLiteral("42"));

    // Supplies the result directly, so no button is pressed and only the show handler can have
    // changed anything.
    runner.answerResult(QStringLiteral("Form5"), 2);
    runner.showModal(sheet);

    for (QLabel* l : {sheet.Label3, sheet.Label4, sheet.Label5, sheet.Label6, sheet.Label7})
        EXPECT_EQ(l->text(), QString()) << l->objectName().toStdString();
    EXPECT_EQ(sheet.vlmscroll1->text(), QStringLiteral("Jeu en cours          "));
    EXPECT_EQ(sheet.Vlmscroll2->text(), QStringLiteral("Partie en 1000 Pts        "));
    // The four cards of the last trick appear as names in the order of their slots, 1 to 4.
    EXPECT_EQ(lines(sheet.ListBox3),
              (QStringList{QStringLiteral("Le Valet de coeur"), QStringLiteral("L'As de pique"),
                           QStringLiteral("Le Sept de trèfle"), QStringLiteral("Le Dix de carreau")}));
    EXPECT_EQ(sheet.Label11->text(), QStringLiteral("Donne : 3"));
    EXPECT_FALSE(sheet.counted());
    EXPECT_EQ(state.totalnous, 240);
    EXPECT_EQ(state.totaleux, 170);
    EXPECT_EQ(state.numerodonne, 3);
    EXPECT_EQ(lines(sheet.ListBox2), QStringList{QStringLiteral("+162 = 240")});
    EXPECT_EQ(lines(sheet.ListBox1), QStringList{QStringLiteral("+0 = 170")});
    EXPECT_EQ(lines(sheet.ListBoxScore), QStringList{QStringLiteral("old line")});
    EXPECT_EQ(editNous.text(), QStringLiteral("42"));

    // In the 12-deal mode, and before the first trick of a game.
    options.CheckBox13->setChecked(true);
    // A zero card gives an empty line, so the list still has four entries instead of none.
    cards.lastTrick.fill(0);
    // Calling the handler directly repeats the refresh without another modal run.
    sheet.FormShow();
    EXPECT_EQ(sheet.Vlmscroll2->text(), QStringLiteral("Partie en 12 Donnes "));
    EXPECT_EQ(lines(sheet.ListBox3), (QStringList{QString(), QString(), QString(), QString()}));
}

TEST_F(ScoreSheet, CountsAFinishedDealIntoTheSheetAndTheState)
{
    endDeal("passed_82_80");
    // The edit holds the card points alone. The count adds the 10 for the last trick, so 72
    // becomes 82, while the other side stays at 80.
    editNous.setText(QStringLiteral("72"));
    editEux.setText(QStringLiteral("80"));
    cards.lastTrick[1] = static_cast<Card>(cardOf(kCoeur, kAs));

    EXPECT_EQ(showAndClose(), 2);

    EXPECT_TRUE(sheet.counted());
    EXPECT_EQ(sheet.vlmscroll1->text(), QStringLiteral("  Nous sommes passés.  "));
    EXPECT_EQ(sheet.Label4->text(), QStringLiteral("Nous : 82"));
    EXPECT_EQ(sheet.Label3->text(), QString());
    EXPECT_EQ(sheet.Label7->text(), QStringLiteral("10 de der pour nous"));
    EXPECT_EQ(editNous.text(), QStringLiteral("82"));
    EXPECT_EQ(editEux.text(), QStringLiteral("80"));
    // A column line shows the deal's points and then the running total; both are 82 because this
    // is the first deal.
    EXPECT_EQ(lines(sheet.ListBox2), QStringList{QStringLiteral("+82 = 82")});
    EXPECT_EQ(lines(sheet.ListBox1), QStringList{QStringLiteral("+80 = 80")});
    EXPECT_EQ(sheet.ListBox1->currentRow(), 0);
    EXPECT_EQ(sheet.ListBox2->currentRow(), 0);
    // The count moves the deal number on from 1 to 2, and the label already shows the new one.
    EXPECT_EQ(sheet.Label11->text(), QStringLiteral("Donne : 2"));
    EXPECT_EQ(lines(sheet.ListBox3).value(0), QStringLiteral("L'As de coeur"));

    EXPECT_EQ(state.totalnous, 82);
    EXPECT_EQ(state.totaleux, 80);
    EXPECT_EQ(state.numerodonne, 2);
    // The count clears the finished mark along with the last-trick and belote fields, which keeps
    // the second show below from counting again.
    EXPECT_FALSE(state.donnefinie);
    EXPECT_EQ(state.campdernierpli, 0);
    EXPECT_EQ(state.detenteurbelote, 0);
    EXPECT_EQ(state.evenementbelote, 0);
    EXPECT_EQ(state.quiprend, 1);
    EXPECT_FALSE(state.findepartie);
    EXPECT_TRUE(sheet.ListBoxScore->count() == 0);
    EXPECT_EQ(cloucs, 1);

    // Shown again by "Voir Score": the columns keep their lines, nothing is counted twice.
    runner.answerResult(QStringLiteral("Form5"), 2);
    runner.showModal(sheet);
    EXPECT_EQ(state.totalnous, 82);
    EXPECT_EQ(lines(sheet.ListBox2), QStringList{QStringLiteral("+82 = 82")});
    EXPECT_EQ(sheet.vlmscroll1->text(), QStringLiteral("Jeu en cours          "));
    EXPECT_EQ(sheet.Label4->text(), QString());
}

TEST_F(ScoreSheet, FermerEndsTheRealModalLoop)
{
    endDeal("passed_82_80");
    ExecModalRunner real;
    // Tells a close by the watchdog from a close by the click, whatever result the rejected sheet
    // leaves.
    bool watchdog = false;
    // If the click does not end the loop, the watchdog does, and the test fails.
    QTimer::singleShot(5000, &sheet, [&] {
        watchdog = true;
        sheet.reject();
    });
    // A zero delay posts the click to run once the modal loop is turning; the mouse event tests
    // the button's own wiring, not just the handler.
    QTimer::singleShot(0, &sheet,
                       [&] { QTest::mouseClick(sheet.GradBtn1, Qt::LeftButton, Qt::NoModifier, QPoint(40, 12)); });
    const int result = real.showModal(sheet);
    EXPECT_FALSE(watchdog);
    EXPECT_EQ(result, 2);
    EXPECT_FALSE(sheet.isVisible());
    // The real show has to count the deal just as the scripted one does.
    EXPECT_EQ(state.totalnous, 82);
    EXPECT_EQ(cloucs, 1);
}

TEST_F(ScoreSheet, LitigesCarriedFromDealToDeal)
{
    endDeal("litige_on");
    showAndClose();
    // The first litige gives Eux 81 and leaves 81 waiting.
    EXPECT_TRUE(state.litigeenattente);
    EXPECT_EQ(state.quiprend, 0);
    endDeal("second_litige_in_a_row");
    showAndClose();
    EXPECT_TRUE(state.litigeenattente);
    // The second litige gives Nous 81 and Eux nothing, so both totals stand at 81 while points
    // still wait.
    EXPECT_EQ(lines(sheet.ListBox2), (QStringList{QStringLiteral("+0 = 0"), QStringLiteral("+81 = 81")}));
    EXPECT_EQ(lines(sheet.ListBox1), (QStringList{QStringLiteral("+81 = 81"), QStringLiteral("+0 = 81")}));
    // With litiges switched off the 81 points keep waiting ...
    options.CheckBox6->setChecked(false);
    endDeal("passed_82_80");
    showAndClose();
    EXPECT_TRUE(state.litigeenattente);
    // 81 + 82 = 163, so none of the waiting points were added.
    EXPECT_EQ(state.totalnous, 163);
    // ... until a count made with the option on hands them to the deal's winner.
    options.CheckBox6->setChecked(true);
    endDeal("eux_passed");
    showAndClose();
    EXPECT_FALSE(state.litigeenattente);
    // The deal is worth 112 and the waiting 81 make it 193. Eux stood at 81 + 0 + 80 = 161, and
    // 161 + 193 = 354.
    EXPECT_EQ(lines(sheet.ListBox1).last(), QStringLiteral("+193 = 354"));
    // Four deals were counted, starting from number 1.
    EXPECT_EQ(state.numerodonne, 5);
}

TEST_F(ScoreSheet, GameEndWritesGagneAndTheArchiveLineOnTop)
{
    sheet.ListBoxScore->addItem(QStringLiteral("older game"));
    // Chosen so that this deal crosses the target of 1000: 919 + 82 = 1001, against 500 + 80 =
    // 580.
    state.totalnous = 919;
    state.totaleux = 500;
    state.numerodonne = 9;
    endDeal("passed_82_80");
    showAndClose();
    EXPECT_TRUE(state.findepartie);
    EXPECT_EQ(sheet.vlmscroll1->text(), QStringLiteral("JOUEUR et PARTENAIRE ont gagné"));
    EXPECT_EQ(lines(sheet.ListBox2), (QStringList{QStringLiteral("+82 = 1001"), QStringLiteral("GAGNE")}));
    EXPECT_EQ(lines(sheet.ListBox1), QStringList{QStringLiteral("+80 = 580")});
    // GAGNE is a line of its own in the winner's column, so the selected last row is 1 and not 0.
    EXPECT_EQ(sheet.ListBox2->currentRow(), 1);
    EXPECT_EQ(lines(sheet.ListBoxScore),
              (QStringList{QStringLiteral("JOUEUR le 17/12/2026 a gagné 1001 à 580 [Part: 1000 Pts] (EXPERT/EXPERT)"),
                           QStringLiteral("older game")}));
    // "Fermer" after the end of a game zeroes the totals and leaves findepartie for the caller.
    EXPECT_EQ(state.totalnous, 0);
    EXPECT_EQ(state.totaleux, 0);
    EXPECT_EQ(sheet.Label11->text(), QStringLiteral("Donne : 10"));
}

TEST_F(ScoreSheet, ArchiveDateIsTheSystemShortDate)
{
    // Uses a sheet of its own because SetUp has replaced the date source and the locale of the
    // fixture's one.
    TForm5 plain(cards, state, options, editNous, editEux);
    EXPECT_EQ(plain.dateLocale, QLocale::system());
    EXPECT_EQ(plain.today(), QDate::currentDate());

    // Another locale's short format, and the player names as typed.
    sheet.dateLocale = QLocale(QLocale::English, QLocale::UnitedStates);
    options.Joueur1_Nom->setText(QStringLiteral("ÉLISE"));
    // In the 12-deal mode the game ends with deal 12, so 82 to 80 wins although the target of 1000
    // is far away.
    options.CheckBox13->setChecked(true);
    // Players 2 and 4 now differ from each other and from level 3, so the line ends in MODE MIXTE
    // instead of a pair of levels.
    state.niveaux[2] = 1;
    state.niveaux[4] = 2;
    state.numerodonne = 12;
    endDeal("passed_82_80");
    showAndClose();
    ASSERT_EQ(sheet.ListBoxScore->count(), 1);
    // The expected date comes from the same locale call, because the short format depends on the
    // locale data and cannot be spelled out here.
    EXPECT_EQ(sheet.ListBoxScore->item(0)->text(),
              QStringLiteral("ÉLISE le ")
                  + QLocale(QLocale::English, QLocale::UnitedStates).toString(QDate(2026, 12, 17), QLocale::ShortFormat)
                  + QStringLiteral(" a gagné 82 à 80 [Part: 12 Donnes] (MODE MIXTE)"));
}

TEST_F(ScoreSheet, FermerPublishesOnlyAWon5000PointGame)
{
    struct Case {
        const char* what;
        bool finished;
        bool targetLocked;
        int target, nous, eux;
        bool published;
    };
    // The first row meets every condition: game over, target control disabled, target 5000, Nous
    // above 5000 and ahead of Eux. Each later row breaks one of them; 5000 exactly, for example,
    // is not enough.
    const Case cases[] = {
        {"won 5010 to 4990 in the 5000-point mode", true, true, 5000, 5010, 4990, true},
        {"target control enabled", true, false, 5000, 5010, 4990, false},
        {"exactly 5000", true, true, 5000, 5000, 4800, false},
        {"lost", true, true, 5000, 5010, 5020, false},
        {"another target", true, true, 4900, 5010, 4990, false},
        {"game not over", false, true, 5000, 5010, 4990, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        published.clear();
        cloucs = 0;
        options.SpinEdit1->setEnabled(!c.targetLocked);
        state.findepartie = c.finished;
        state.pointspartie = c.target;
        state.totalnous = c.nous;
        state.totaleux = c.eux;
        // The handler is called without showModal, so the result is reset here; otherwise the 2
        // checked below could come from the previous row.
        sheet.setModalResult(0);
        sheet.GradBtn1Click();
        if (c.published)
            EXPECT_EQ(published, (std::vector<std::pair<int, int>>{{c.nous, c.eux}}));
        else
            EXPECT_TRUE(published.empty());
        // The totals are cleared whenever the game is over, published or not, and kept while it
        // still runs.
        EXPECT_EQ(state.totalnous, c.finished ? 0 : c.nous);
        EXPECT_EQ(state.totaleux, c.finished ? 0 : c.eux);
        // The click leaves the end-of-game flag as it found it, so the caller can still read it
        // after the sheet has closed.
        EXPECT_EQ(state.findepartie, c.finished);
        EXPECT_EQ(cloucs, 1);
        EXPECT_EQ(sheet.modalResult(), 2);
    }
    // Without a publication hook the sheet still closes.
    sheet.PublicationWeb = nullptr;
    // Repeats the one case that publishes, so the click really reaches the missing hook. The
    // zeroed total shows that the rest of the handler still ran.
    options.SpinEdit1->setEnabled(false);
    state.findepartie = true;
    state.pointspartie = 5000;
    state.totalnous = 5010;
    state.totaleux = 4990;
    sheet.GradBtn1Click();
    EXPECT_EQ(state.totalnous, 0);
}

TEST_F(ScoreSheet, SupprimerLigneDeletesTheSelectedLineOnly)
{
    sheet.ListBoxScore->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
    // Adding items selects none of them, so this press deletes nothing, yet it still calls
    // PlayClouc.
    sheet.GradBtn2Click();
    EXPECT_EQ(lines(sheet.ListBoxScore), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(cloucs, 1);

    sheet.ListBoxScore->setCurrentRow(1);
    sheet.GradBtn2Click();
    EXPECT_EQ(lines(sheet.ListBoxScore), (QStringList{"a", "c", "d"}));
    // Nothing stays selected after a deletion.
    sheet.GradBtn2Click();
    EXPECT_EQ(lines(sheet.ListBoxScore), (QStringList{"a", "c", "d"}));

    // After the first deletion the list is a, c, d, so row 2 is now "d".
    sheet.ListBoxScore->setCurrentRow(2);
    // Goes through the button's Click instead of the handler, which also checks that the two are
    // connected.
    sheet.GradBtn2->Click();
    EXPECT_EQ(lines(sheet.ListBoxScore), (QStringList{"a", "c"}));
    // Four presses, two of which deleted nothing.
    EXPECT_EQ(cloucs, 4);
}

TEST_F(ScoreSheet, PictureOfCountedDeals)
{
    TImage sky;
    sky.setPicture(korvaneArt(QStringLiteral("ImageCiel")));
    // Without the artwork the pixel check of the sky at the end would prove nothing, so the test
    // stops here.
    ASSERT_FALSE(sky.Picture().isNull());
    sheet.setSky(&sky);
    sheet.ListBoxScore->addItem(
        QStringLiteral("JOUEUR le 16/12/2026 a perdu 880 à 1010 [Part: 1000 Pts] (EXPERT/EXPERT)"));
    // Seven deals counted one after the other from their piles; the column lines,
    // worked out by hand, must add up deal by deal.
    struct Deal {
        const char* name;
        const char* nous;
        const char* eux;
    };
    // Each text carries the running total, so the rows depend on their order: Nous go 82, 354,
    // 404, 404, 647, 647, 729.
    const Deal deals[] = {
        // Nous took: 72 card points and the dix de der against 80.
        {"passed_82_80", "+82 = 82", "+80 = 80"},
        // Capot by Nous with the belote: 162 + 20 counted first, then 182 becomes 272.
        {"capot_with_belote", "+272 = 354", "+0 = 80"},
        // Eux took: 102 and the dix de der against 50.
        {"eux_passed", "+50 = 404", "+112 = 192"},
        // 81 against 81: the defenders get 81 and 81 more wait for the next deal.
        {"litige_on", "+0 = 404", "+81 = 273"},
        // Eux took with 70 and are dedans: Nous 162 and the waiting 81.
        {"eux_dedans", "+243 = 647", "+0 = 273"},
        // Nous dedans with 70; Eux hold the belote: 92 + 20, then 162 + 20.
        {"dedans_defenders_hold_belote", "+0 = 647", "+182 = 455"},
        // Counted by the showing below, whose picture is taken.
        {"passed_82_80", "+82 = 729", "+80 = 535"},
    };
    QStringList nous, eux;
    for (const Deal& d : deals) {
        nous << QString::fromLatin1(d.nous);
        eux << QString::fromLatin1(d.eux);
    }
    // The last of the seven deals is held back, so the loop counts six.
    const int shownByTheProgram = int(std::size(deals)) - 1;
    for (int k = 0; k < shownByTheProgram; ++k) {
        endDeal(deals[k].name);
        showAndClose();
    }
    EXPECT_EQ(lines(sheet.ListBox2), nous.mid(0, shownByTheProgram));
    EXPECT_EQ(lines(sheet.ListBox1), eux.mid(0, shownByTheProgram));
    EXPECT_FALSE(state.litigeenattente) << "the litige's 81 went to the winner of the next deal";

    // The show copies the last trick into ListBox3, so the cards have to be in place before the
    // sheet is shown.
    cards.lastTrick[1] = static_cast<Card>(cardOf(kCoeur, kValet));
    cards.lastTrick[2] = static_cast<Card>(cardOf(kCoeur, kSept));
    cards.lastTrick[3] = static_cast<Card>(cardOf(kPique, kDix));
    cards.lastTrick[4] = static_cast<Card>(cardOf(kTrefle, kAs));
    endDeal(deals[shownByTheProgram].name);
    sheet.show(); // the show handler counts the deal
    ASSERT_TRUE(sheet.counted());
    // Lets pending layout and paint events run before the picture is taken.
    QApplication::processEvents();
    // Taken while the sheet is still visible; the checks after hide use this copy.
    const QImage shot = sheet.grab().toImage();
    sheet.hide();

    EXPECT_EQ(lines(sheet.ListBox2), nous);
    EXPECT_EQ(lines(sheet.ListBox1), eux);
    EXPECT_EQ(state.totalnous, 729);
    EXPECT_EQ(state.totaleux, 535);
    EXPECT_FALSE(state.findepartie);
    EXPECT_EQ(sheet.vlmscroll1->text(), QStringLiteral("  Nous sommes passés.  "));
    EXPECT_EQ(sheet.Label4->text(), QStringLiteral("Nous : 82"));
    EXPECT_EQ(sheet.Label7->text(), QStringLiteral("10 de der pour nous"));
    // Seven counts from deal 1 lead to 8.
    EXPECT_EQ(sheet.Label11->text(), QStringLiteral("Donne : 8"));
    EXPECT_EQ(lines(sheet.ListBox3),
              (QStringList{QStringLiteral("Le Valet de coeur"), QStringLiteral("Le Sept de coeur"),
                           QStringLiteral("Le Dix de pique"), QStringLiteral("L'As de trèfle")}));
    // The newest line of each column is selected and in view.
    for (QListWidget* column : {sheet.ListBox1, sheet.ListBox2}) {
        EXPECT_EQ(column->currentRow(), column->count() - 1) << column->objectName().toStdString();
        // The item's rectangle is in viewport coordinates, so containing it means that the whole
        // line is visible, not just part of it.
        const QRect last = column->visualItemRect(column->item(column->count() - 1));
        EXPECT_TRUE(column->viewport()->rect().contains(last)) << column->objectName().toStdString();
    }
    // The pixels below are read at fixed positions, which hold only for a picture of exactly this
    // size.
    ASSERT_EQ(shot.size(), QSize(630, 468));

    // The environment variable chooses the output folder, and an unset or empty one falls back to
    // the fixed path. The folder is created if needed, because saving does not create it.
    QString dir = qEnvironmentVariable("KORVANE_TEST_OUTPUT");
    if (dir.isEmpty())
        dir = QStringLiteral("/work/score-preview");
    QDir().mkpath(dir);
    EXPECT_TRUE(shot.save(dir + QStringLiteral("/score_sheet.png")));

    // The border is grey and the sky shows between the controls.
    EXPECT_EQ(shot.pixelColor(0, 0), QColor(0x80, 0x80, 0x80));
    // This point lies right of the lists, whose edge is at 235 + 197 = 432, and between the rows
    // of Label6 and Label1, so only the background can colour it.
    const QColor skyPixel = shot.pixelColor(600, 200);
    EXPECT_GT(skyPixel.blue(), skyPixel.red()) << "no sky behind the controls";
    // The list boxes are silver.
    EXPECT_EQ(shot.pixelColor(2 + 235 + 180, 2 + 256 + 55), QColor(0xC0, 0xC0, 0xC0));
}

} // namespace

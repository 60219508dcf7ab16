#include "windows/game_windows_shown.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/modal.h"
#include "windows/bid_windows.h"
#include "windows/main_controls.h"
#include "windows/score_sheet.h"

namespace korvane {

ShownGameWindows::ShownGameWindows(ModalRunner& modal, GameForms forms, MainControls& controls)
    : modal_(modal), forms_(forms)
{
    if (TForm5* sheet = forms_.form5) {
        // The sheet counts from the running points as they stand, flushed or not,
        // and its final points replace them in one write per edit.
        sheet->readPoints = [&c = controls](const QLineEdit& edit) { return c.pointsText(&edit); };
        sheet->writePoints = [&c = controls](const QString& nous, const QString& eux) {
            c.setPoints(c.Edit_Nous, nous);
            c.setPoints(c.Edit_Eux, eux);
            c.flushPoints();
        };
    }
}

bool ShownGameWindows::askTake() { return modal_.showModal(forms_.form4) == 1; }

void ShownGameWindows::askSuit(int turnedSuit)
{
    if (QPushButton* b = forms_.form7.suitButton(turnedSuit))
        b->setVisible(false);
    modal_.showModal(forms_.form7);
    for (int suit = 1; suit <= 4; ++suit)
        forms_.form7.suitButton(suit)->setVisible(true);
}

void ShownGameWindows::showTrumpTaken() { modal_.showModal(forms_.form8); }

int ShownGameWindows::notice(const QString& text)
{
    forms_.form3.Label1->setText(text);
    return modal_.showModal(forms_.form3);
}

void ShownGameWindows::showScoreSheet()
{
    if (forms_.form5) // it reads the running points and writes the final ones
        modal_.showModal(*forms_.form5);
}

void ShownGameWindows::clearScores()
{
    if (forms_.form5)
        forms_.form5->clearScoreLists();
}

} // namespace korvane

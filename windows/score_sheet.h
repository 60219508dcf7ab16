#pragma once
// TForm5, the score sheet ("SCORES"). Shown modally at the end of every deal
// with donnefinie set, it counts the deal (game/deal_count.h), adds it to the
// game totals, writes one line in each score column, decides the end of the
// game and, at the end, puts the result line at the top of the archive. Shown
// by "Voir Score" it only refreshes its header and the previous trick.
//
// Use:
//     TForm5 sheet(cards, state, *options, *controls.Edit_Nous, *controls.Edit_Eux, mainWindow);
//     sheet.setSky(mainWindow->ImageCiel);
//     sheet.PublicationWeb = [w](int us, int them) { w->PublicationWeb(us, them); };
//     sheet.PlayClouc = [w] { w->PlayClouc(); };
//     state.donnefinie = true;
//     runner.showModal(sheet);   // counts; then read state.findepartie
#include <QDate>
#include <QLocale>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "cards/cards.h"
#include "game/deal_count.h"
#include "game/game_state.h"
#include "platform/modal.h"

class QLabel;
class QLineEdit;
class QListWidget;

namespace korvane {

class TForm6;
class TGradBtn;
class TImage;
class TvlmPanel;
class TvlmTexture;

class TForm5 : public ModalForm {
    Q_OBJECT
public:
    TForm5(korvane::CardModel& cards, korvane::GameState& state, TForm6& options, QLineEdit& Edit_Nous,
           QLineEdit& Edit_Eux, QWidget* parent = nullptr);

    // Client area 626 x 464 inside a 2-pixel grey border.
    static constexpr int kClientWidth = 626;
    static constexpr int kClientHeight = 464;

    TvlmPanel* vlmPanel1 = nullptr;
    TvlmTexture* vlmTexture1 = nullptr;
    void setSky(TImage* ImageCiel);

    QLabel* vlmscroll1 = nullptr;        // result line
    QLabel* Label8 = nullptr;            // "NOUS"
    QLabel* Label9 = nullptr;            // "EUX"
    QListWidget* ListBox2 = nullptr;     // Nous column
    QListWidget* ListBox1 = nullptr;     // Eux column
    QLabel* Vlmscroll2 = nullptr;        // mode line
    QLabel* Label11 = nullptr;           // deal number
    QLabel* Label2 = nullptr;            // "Points réalisés:"
    QLabel* Label4 = nullptr;            // Nous points after the dix de der
    QLabel* Label3 = nullptr;            // Eux points after the dix de der
    QLabel* Label7 = nullptr;            // dix de der
    QLabel* Label5 = nullptr;            // belote heading
    QLabel* Label6 = nullptr;            // belote line
    QLabel* Label1 = nullptr;            // "Dernier pli joué:"
    QListWidget* ListBox3 = nullptr;     // previous trick
    QLabel* Label10 = nullptr;           // archive heading
    QListWidget* ListBoxScore = nullptr; // archive, newest first
    TGradBtn* GradBtn2 = nullptr;        // "Supprimer ligne"
    TGradBtn* GradBtn1 = nullptr;        // "Fermer"

    // The main window's services; each may be left empty.
    std::function<void(int totalnous, int totaleux)> PublicationWeb;
    std::function<void()> PlayClouc;

    // Where the count reads the running card points and writes the deal's final
    // ones; by default the two edits themselves. The game flow passes its
    // coalesced points (MainControls), so that each edit is written once at the
    // end of a deal rather than with the running points and then the final ones.
    std::function<QString(const QLineEdit&)> readPoints;
    std::function<void(const QString& nous, const QString& eux)> writePoints;

    // Where the archive line's date comes from: today, in the system's short format.
    std::function<QDate()> today = [] { return QDate::currentDate(); };
    QLocale dateLocale = QLocale::system();

    void FormShow() override;
    void GradBtn1Click(); // "Fermer"
    void GradBtn2Click(); // "Supprimer ligne"

    // A new game empties both score columns and the previous trick.
    void clearScoreLists();

    // The last count made by this sheet (valid when counted() is true).
    bool counted() const { return counted_; }

private:
    korvane::DealCountResult workOutCount();
    void applyCount(const korvane::DealCountResult& r);
    QLabel* makeLabel(const char* name, const QString& text, int x, int y, const QString& face, int px, bool underline,
                      QColor colour);
    QListWidget* makeList(const char* name, int x, int y, int w, int h);
    TGradBtn* makeButton(const char* name, const QString& caption, int x, int y);
    void setLabel(QLabel* label, const QString& text);
    // The labels sized to their design captions when the sheet is first shown
    // or drawn: measuring text loads fonts, which the start of the program
    // need not do for a window it does not show.
    void sizeLabels();
    std::vector<std::pair<QLabel*, QString>> unsized_;

    korvane::CardModel& cards_;
    korvane::GameState& state_;
    TForm6& options_;
    QLineEdit& editNous_;
    QLineEdit& editEux_;
    bool counted_ = false;
    QString archiveLine_; // the line a counted game's end puts into the archive
};

} // namespace korvane

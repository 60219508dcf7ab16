/*
 * Creates the controls the game writes to and keeps their updates cheap. Messages go into
 * messages_ first and reach List only while it can be seen; a show event, caught by
 * ListShowWatcher, makes it catch up. Points wait in a pending text per edit until the event loop
 * runs or flushPoints() is called, and pointsText() gives the newest value either way. The
 * controls may be adopted by another window and outlive this object, so the destructor works
 * through guarded pointers.
 */
#include "windows/main_controls.h"

#include "cards/cards.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMetaObject>
#include <QPalette>
#include "controls/bar_button.h"
#include "controls/fixed_rows.h"
#include "controls/fonts.h"
#include "controls/vlm_panel.h"

namespace korvane {

// Brings the message list up to date when it is about to be seen.
class MainControls::ListShowWatcher : public QObject {
public:
    explicit ListShowWatcher(MainControls& c) : c_(c) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            c_.syncMessageList();
        // Returning false lets the show event go on to the list; the filter only uses the moment.
        return false;
    }

private:
    MainControls& c_;
};

MainControls::MainControls()
{
    holder = new QWidget;
    holder->setObjectName(QStringLiteral("MainControlsHolder"));
    // A guarded pointer turns null if something else deletes the holder, which the destructor
    // checks before deleting it.
    holderGuard_ = holder;
    List = new QListWidget(holder);
    List->setObjectName(QStringLiteral("List"));
    {
        List->setFont(faceFont(QStringLiteral("Arial"), 12));
        QPalette p = List->palette();
        p.setColor(QPalette::Text, QColor(255, 0, 0));
        p.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
        List->setPalette(p);
    }
    // Hidden explicitly, so showing its parent does not reveal it; only showMessageList() does.
    List->setVisible(false); // shown by the first new game
    setFixedRows(List, kListRowHeight);

    ListBox1 = new QListView(holder);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    // Lets the view measure one row and assume the rest are alike, which keeps a long trace cheap
    // to lay out.
    ListBox1->setUniformItemSizes(true);
    setFixedRows(ListBox1, kListRowHeight);
    ListBox1->setModel(&trace);
    ListBox1->setVisible(false);

    ListBox2 = new QListWidget(holder);
    ListBox2->setObjectName(QStringLiteral("ListBox2"));
    ListBox2->setVisible(false);

    Edit_Nous = new QLineEdit(holder);
    Edit_Nous->setObjectName(QStringLiteral("Edit_Nous"));
    Edit_Nous->setReadOnly(true);
    Edit_Eux = new QLineEdit(holder);
    Edit_Eux->setObjectName(QStringLiteral("Edit_Eux"));
    Edit_Eux->setReadOnly(true);

    panelAtout = new TvlmPanel(holder);
    panelAtout->setObjectName(QStringLiteral("panelAtout"));
    panelAtout->setVisible(false);
    labelpreneur = new QLabel(panelAtout);
    labelpreneur->setObjectName(QStringLiteral("labelpreneur"));
    auto icon = [this](const char* name) {
        auto* l = new QLabel(panelAtout);
        l->setObjectName(QString::fromLatin1(name));
        l->setVisible(false);
        return l;
    };
    Image2 = icon("Image2");
    Image3 = icon("Image3");
    Image4 = icon("Image4");
    Image5 = icon("Image5");

    // Same look as the other buttons of the bar; disabled, its caption takes the
    // highlight-text colour.
    GradBtn8 = new TGradBtn(holder);
    GradBtn8->setObjectName(QStringLiteral("GradBtn8"));
    GradBtn8->setCaption(QStringLiteral("Conseil"));
    applyBarButtonLook(*GradBtn8);
    GradBtn8->setDisabledColor(clHighlightText);
    GradBtn8->setHint(QStringLiteral("Conseille le joueur"));

    traceView_ = ListBox1;
    listWatcher_ = std::make_unique<ListShowWatcher>(*this);
    List->installEventFilter(listWatcher_.get());
}

// The members, trace and listWatcher_ among them, are destroyed after this body, so the view is
// cut from the model while both still exist. A holder that has been given a parent is left for
// that parent to delete.
MainControls::~MainControls()
{
    // The trace view may outlive us in the main window: detach it from the model first.
    if (traceView_)
        traceView_->setModel(nullptr);
    // Controls still in the holder go with it; adopted ones belong to their window.
    if (holderGuard_ && !holderGuard_->parent())
        delete holderGuard_.data();
}

// Null outside the four suits. showTrumpPanel() uses the result for 1 to 4 unchecked, so each of
// those must keep an icon.
QLabel* MainControls::suitIcon(int suit) const
{
    switch (suit) {
    case kCoeur: return Image3;
    case kCarreau: return Image5;
    case kPique: return Image2;
    case kTrefle: return Image4;
    default: return nullptr;
    }
}

bool MainControls::messagesDeferred()
{
    // isVisible() is also false while a parent is hidden, so this covers the whole time the list
    // sits in the holder. Callers change messages_ before asking, so the later catch-up includes
    // their change.
    if (!List->isVisible()) {
        listStale_ = true;
        return true;
    }
    syncMessageList(); // shown without a show event reaching us: catch up first
    return false;
}

void MainControls::syncMessageList()
{
    if (!listStale_)
        return;
    listStale_ = false;
    // With equal counts only the texts that differ are rewritten. With one item and three
    // messages, for example, the list is emptied and filled again.
    if (List->count() == messages_.size()) {
        for (int i = 0; i < List->count(); ++i) {
            QListWidgetItem* item = List->item(i);
            if (item->text() != messages_[i])
                item->setText(messages_[i]);
        }
    } else {
        List->clear();
        List->addItems(messages_);
    }
}

void MainControls::clearMessages()
{
    // The stale flag matters here: messages_ may be empty while List still shows old lines.
    if (messages_.isEmpty() && !listStale_) // an empty list has nothing to reset
        return;
    messages_.clear();
    if (messagesDeferred())
        return;
    if (List->count() > 0)
        List->clear();
}

void MainControls::addMessage(const QString& line)
{
    messages_.append(line);
    if (messagesDeferred())
        return;
    List->addItem(line);
    List->repaint();
}

void MainControls::setMessage(const QString& line)
{
    // One line in place of one line: the item is reused rather than removed and inserted.
    if (messages_.size() == 1) {
        messages_[0] = line;
        if (messagesDeferred())
            return;
        // The list is in step with messages_ here, so it has a first item and needs no null check.
        QListWidgetItem* item = List->item(0);
        if (item->text() != line)
            item->setText(line);
        List->repaint();
        return;
    }
    clearMessages();
    addMessage(line);
}

// Every pointer other than Edit_Eux maps to the Edit_Nous entry, so callers must pass one of these
// two edits.
MainControls::PendingText& MainControls::pendingFor(const QLineEdit* edit)
{
    return edit == Edit_Eux ? pendingEux_ : pendingNous_;
}

const MainControls::PendingText& MainControls::pendingFor(const QLineEdit* edit) const
{
    return edit == Edit_Eux ? pendingEux_ : pendingNous_;
}

// The last text wins: "16", "27" and "41" set within one event lead to a single setText("41"). The
// flag stops each change from queuing its own flush.
void MainControls::setPoints(QLineEdit* edit, const QString& text)
{
    PendingText& p = pendingFor(edit);
    p.pending = true;
    p.text = text;
    if (!flushScheduled_) {
        flushScheduled_ = true;
        // The queued call is tied to trace, a member, so Qt drops it if this object is destroyed
        // first and the lambda never meets a dead pointer.
        QMetaObject::invokeMethod(
            &trace, [this] { flushPoints(); }, Qt::QueuedConnection);
    }
}

void MainControls::flushPoints()
{
    flushScheduled_ = false;
    for (QLineEdit* e : {Edit_Nous, Edit_Eux}) {
        PendingText& p = pendingFor(e);
        if (!p.pending)
            continue;
        // Cleared before setText, so a new value set from a textChanged handler stays pending and
        // is not lost.
        p.pending = false;
        if (e->text() != p.text)
            e->setText(p.text);
    }
}

QString MainControls::pointsText(const QLineEdit* edit) const
{
    const PendingText& p = pendingFor(edit);
    return p.pending ? p.text : edit->text();
}

void MainControls::showMessageList() { List->setVisible(true); }

void MainControls::setAdvice(const QString& line)
{
    // The list's own colour is red already: the palette is only touched when it is not.
    const QColor red(255, 0, 0);
    const QColor saved = List->palette().color(QPalette::Text);
    if (saved != red) {
        QPalette p = List->palette();
        p.setColor(QPalette::Text, red);
        List->setPalette(p);
    }
    // setMessage repaints a visible list before it returns, so the line is painted red before the
    // saved colour comes back.
    setMessage(line);
    if (saved != red) {
        QPalette p = List->palette();
        p.setColor(QPalette::Text, saved);
        List->setPalette(p);
    }
}

// Side 2 writes to Edit_Eux; every other value goes to Edit_Nous.
void MainControls::setCardPoints(int side, const QString& text) { setPoints(side == 2 ? Edit_Eux : Edit_Nous, text); }

void MainControls::hideTrumpPanel() { panelAtout->setVisible(false); }

void MainControls::showTrumpPanel(const QString& taker, int suit)
{
    // The panel's label has a fixed size: an unchanged name needs no new layout.
    if (labelpreneur->text() != taker)
        labelpreneur->setText(taker);
    // Clearing all four first leaves at most one icon on, and none for a suit outside 1 to 4. The
    // panel is shown last, already up to date.
    for (int s = 1; s <= 4; ++s)
        suitIcon(s)->setVisible(false);
    if (QLabel* icon = suitIcon(suit))
        icon->setVisible(true);
    panelAtout->setVisible(true);
}

void MainControls::clearAnnouncements() { ListBox2->clear(); }

void MainControls::addAnnouncement(const QString& line) { ListBox2->addItem(line); }

} // namespace korvane

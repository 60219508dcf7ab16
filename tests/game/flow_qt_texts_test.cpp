// Qt's own texts in the program's windows: the context menus of the text
// fields and of the points box, and the buttons of the input box, in French
// whatever the locale, with Qt's French translation installed as the program
// installs it; without the translation they stay Qt's English ones.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QSpinBox>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

#include "windows/options_window.h"
#include "platform/modal.h"
#include "platform/qt_translation.h"

using namespace korvane;

namespace {

// A menu's entries as the user reads them: separators left out, the
// accelerator marks and the shortcut after the tab taken away.
QStringList readable(const QList<QAction*>& actions)
{
    QStringList out;
    for (const QAction* a : actions)
        if (!a->isSeparator())
            out << a->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
    return out;
}

// Right-clicks the widget and reads the menu that opens; the menu is closed
// unused. A line edit's menu pops up and the click returns; a spin box runs
// its menu's own loop until the menu closes.
QStringList contextMenuOf(QWidget* w)
{
    QStringList texts;
    bool opened = false;
    const auto readOpenMenu = [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            opened = true;
            texts = readable(menu->actions());
            menu->close();
        }
    };
    QObject scope; // the case's timers go with it
    QTimer::singleShot(0, &scope, readOpenMenu);
    QTimer::singleShot(5000, &scope, [] {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), w->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(w, &event);
    if (!opened)
        readOpenMenu();
    EXPECT_TRUE(opened) << "no context menu opened";
    return texts;
}

// The input box's buttons, read while it is open; the box is then closed.
QStringList inputBoxButtons()
{
    QStringList texts;
    QObject scope;
    QTimer::singleShot(0, &scope, [&] {
        if (auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
            if (auto* buttons = box->findChild<QDialogButtonBox*>())
                for (QAbstractButton* b : buttons->buttons())
                    texts << b->text().remove(QLatin1Char('&'));
            box->done(0);
        }
    });
    QTimer::singleShot(5000, &scope, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            d->done(0);
    });
    ExecModalRunner runner;
    runner.inputBox(QStringLiteral("La partie en 5000 pts est terminée envoyez votre score."),
                    QStringLiteral("Votre nom"), QStringLiteral("JOUEUR"));
    texts.sort();
    return texts;
}

// An English desktop: the translation does not follow the locale.
class QtTexts : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(previous_); }

private:
    QLocale previous_;
};

TEST_F(QtTexts, FrenchWithQtsTranslationInstalled)
{
    const QString file = QtFrenchTexts::defaultFolder() + QStringLiteral("/qtbase_fr.qm");
    ASSERT_TRUE(QFile::exists(file)) << file.toStdString()
                                     << " is missing: install qt6-translations-l10n (scripts/install-deps.sh)";
    QtFrenchTexts texts;
    ASSERT_TRUE(texts.installed());
    EXPECT_EQ(texts.filePath(), file);

    TForm6 options;
    options.show();
    const QStringList edit = {QStringLiteral("Annuler"),          QStringLiteral("Rétablir"),
                              QStringLiteral("Couper"),           QStringLiteral("Copier"),
                              QStringLiteral("Coller"),           QStringLiteral("Supprimer"),
                              QStringLiteral("Tout sélectionner")};
    EXPECT_EQ(readable(std::unique_ptr<QMenu>(options.Joueur1_Nom->createStandardContextMenu())->actions()), edit);
    EXPECT_EQ(contextMenuOf(options.Joueur2_Nom), edit);
    const QStringList steps = {QStringLiteral("Augmenter"), QStringLiteral("Diminuer")};
    EXPECT_EQ(contextMenuOf(options.SpinEdit1), edit + steps);
    EXPECT_EQ(inputBoxButtons(), (QStringList{QStringLiteral("Annuler"), QStringLiteral("OK")}));
}

// Without the file the program starts as before, with Qt's English texts.
TEST_F(QtTexts, QtsOwnEnglishWithoutTheTranslation)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    QtFrenchTexts texts(empty.path());
    EXPECT_FALSE(texts.installed());
    EXPECT_EQ(texts.filePath(), empty.path() + QStringLiteral("/qtbase_fr.qm"));

    TForm6 options;
    options.show();
    const QStringList edit = {QStringLiteral("Undo"),      QStringLiteral("Redo"),  QStringLiteral("Cut"),
                              QStringLiteral("Copy"),      QStringLiteral("Paste"), QStringLiteral("Delete"),
                              QStringLiteral("Select All")};
    EXPECT_EQ(contextMenuOf(options.Joueur2_Nom), edit);
    const QStringList steps = {QStringLiteral("Step up"), QStringLiteral("Step down")};
    EXPECT_EQ(contextMenuOf(options.SpinEdit1), edit + steps);
    EXPECT_EQ(inputBoxButtons(), (QStringList{QStringLiteral("Cancel"), QStringLiteral("OK")}));
}

// The translation goes with its loader: once that ends, Qt's texts are its
// English ones again.
TEST_F(QtTexts, TheTranslationGoesWithItsLoader)
{
    QLineEdit edit;
    {
        QtFrenchTexts texts;
        ASSERT_TRUE(texts.installed());
        EXPECT_EQ(readable(std::unique_ptr<QMenu>(edit.createStandardContextMenu())->actions()).value(0),
                  QStringLiteral("Annuler"));
    }
    EXPECT_EQ(readable(std::unique_ptr<QMenu>(edit.createStandardContextMenu())->actions()).value(0),
              QStringLiteral("Undo"));
}

} // namespace

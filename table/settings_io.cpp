#include "table/settings_io.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>

#include <vector>

#include "game/game_state.h"
#include "windows/options_window.h"
#include "platform/modal.h"
#include "platform/settings_store.h"

namespace korvane {

namespace {

QString archiveKey(int i) { return QStringLiteral("rang_") + QString::number(i); }

// One yes/no setting. The loader asks for some of them with another letter
// case than the writer; the store does not mind.
struct YesNo {
    const char* writeName;
    const char* readName; // nullptr: written, never loaded
    QAbstractButton* control;
    bool def;
};

// In the order in which they are written and loaded.
std::vector<YesNo> yesNoSettings(const TForm6& f)
{
    return {
        {"Sound", "sound", f.CheckBox4, true},
        {"Music", "music", f.CheckBox2, true},
        {"battu", "battu", f.CheckBox1, false},
        // Written from "Debut sous donne" as it always was, so that an older
        // version reading the store finds what it expects; the box itself is
        // loaded from its own value (see chargeIni).
        {"donneur", "donneur", f.CheckBox3, true},
        {"preneur", "preneur", f.CheckBox5, true},
        {"litige", "litige", f.CheckBox6, true},
        {"anims", "anims", f.CheckBox7, true},
        {"animscarte", "animscarte", f.CheckBox8, true},
        {"coupe", "coupe", f.CheckBox9, true},
        // The archive option lives under "Conseils", the advice under "SauveScore".
        {"Conseils", "conseils", f.CheckBox11, true},
        {"annonces", "annonces", f.CheckBox15, true},
        {"SauveScore", "SauveScore", f.CheckBox12, true},
        {"Douze", "Douze", f.CheckBox13, false},
        // The 5000-point mode always starts off: loading it would run its
        // switch, which overwrites the stored target, levels and strength.
        {"concours", nullptr, f.CheckBox10, false},
        {"fullscreen", "fullscreen", f.CheckBox14, true},
        {"RB1", "RB1", f.RadioButton1, false},
        {"RB2", "RB2", f.RadioButton2, false},
        {"RB3", "RB3", f.RadioButton3, true},
        {"RB4", "RB4", f.RadioButton4, false},
        {"RB5", "RB5", f.RadioButton5, false},
        {"RB6", "RB6", f.RadioButton6, false},
        {"RB7", "RB7", f.RadioButton7, false},
        {"RB8", "RB8", f.RadioButton8, true},
        {"RB9", "RB9", f.RadioButton9, true},
        {"Belote", "belote", f.Belotecheck, true},
        // Written last, so "donneur" ends up holding "Mélange au donneur".
        {"donneur", "donneur", f.melangecheck, false},
    };
}

struct Name {
    const char* name;
    QLineEdit* edit;
    const char* def;
};

std::vector<Name> names(const TForm6& f)
{
    return {
        {"JOUEUR 1", f.Joueur1_Nom, "JOUEUR"},
        {"JOUEUR 2", f.Joueur2_Nom, "J-DROITE"},
        {"JOUEUR 3", f.Joueur3_nom, "PARTENAIRE"},
        {"JOUEUR 4", f.Joueur4_nom, "J-GAUCHE"},
    };
}

// A radio button takes the stored state as it stands: unchecking the checked
// button of its panel leaves the panel with none, and checking one unchecks
// the others. (Qt refuses to uncheck the checked member of an exclusive
// group, so the group's exclusivity is lifted for that one change.)
void setChecked(QAbstractButton* b, bool on)
{
    if (!on && b->isChecked() && b->autoExclusive()) {
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
        return;
    }
    b->setChecked(on);
}

QString withoutTrailingSlash(QString s)
{
    while (s.endsWith(QLatin1Char('/')))
        s.chop(1);
    return s;
}

} // namespace

void chargeIni(SettingsStore& store, TForm6& f, QListWidget& ListBoxScore, GameState& state, QWidget* panelAtout)
{
    if (panelAtout)
        panelAtout->hide();

    for (int i = 0; i < ini::kArchiveLines; ++i) {
        const QString line = store.readString(ini::kScore, archiveKey(i), QString());
        if (!line.isEmpty())
            ListBoxScore.addItem(line);
    }

    // Each change runs the box's click handler; only CheckBox13's has an effect.
    for (const YesNo& s : yesNoSettings(f)) {
        if (!s.readName)
            continue;
        bool on;
        if (s.control == f.CheckBox3) {
            // Stores written before the two options were kept apart only have "donneur".
            on = store.readBool(ini::kOptions, ini::kDealerFourFirst,
                                store.readBool(ini::kOptions, QStringLiteral("donneur"), s.def));
        } else {
            on = store.readBool(ini::kOptions, QString::fromLatin1(s.readName), s.def);
        }
        setChecked(s.control, on);
    }

    // The track bar and the spin edit bring a stored value outside their range
    // to the nearer bound.
    f.Valeurprise->setValue(store.readInt(QStringLiteral("options"), QStringLiteral("ValeurPrise"), 50));
    const int pointspartie = store.readInt(QStringLiteral("options"), QStringLiteral("Pointspartie"), 500);

    for (const Name& n : names(f))
        n.edit->setText(store.readString(ini::kNames, QString::fromLatin1(n.name), QString::fromLatin1(n.def)));

    f.SpinEdit1->setValue(pointspartie);

    state.sonactif = f.CheckBox4->isChecked();
    state.melangechaquedonne = f.CheckBox1->isChecked();

    // Whatever was stored: the 12-deal lock shows again only at the next click.
    for (QWidget* w :
         {static_cast<QWidget*>(f.SpinEdit1), static_cast<QWidget*>(f.Belotecheck),
          static_cast<QWidget*>(f.melangecheck), static_cast<QWidget*>(f.CheckBox6),
          static_cast<QWidget*>(f.Valeurprise), static_cast<QWidget*>(f.CheckBox9), static_cast<QWidget*>(f.Label3),
          static_cast<QWidget*>(f.Label4), static_cast<QWidget*>(f.Label7)})
        w->setEnabled(true);
}

bool saveIni(SettingsStore& store, const TForm6& f, const QListWidget& ListBoxScore)
{
    // Some fifty values: the file is written once, at the end.
    SettingsBatch batch(store);
    bool ok = true;
    auto keep = [&ok](bool written) { ok = written && ok; };

    // Newest first: the ten newest lines are kept and stale values emptied.
    for (int i = 0; i < ini::kArchiveLines; ++i) {
        const QString line = ListBoxScore.count() > i ? ListBoxScore.item(i)->text() : QString();
        keep(store.writeString(ini::kScore, archiveKey(i), line));
    }

    for (const YesNo& s : yesNoSettings(f)) {
        keep(store.writeBool(ini::kOptions, QString::fromLatin1(s.writeName), s.control->isChecked()));
        if (s.control == f.CheckBox3)
            keep(store.writeBool(ini::kOptions, ini::kDealerFourFirst, f.CheckBox3->isChecked()));
    }

    for (const Name& n : names(f))
        keep(store.writeString(ini::kNames, QString::fromLatin1(n.name), n.edit->text()));

    keep(store.writeInt(ini::kOptions, QStringLiteral("valeurprise"), f.Valeurprise->value()));
    keep(store.writeInt(ini::kOptions, QStringLiteral("pointspartie"), f.SpinEdit1->value()));

    // Written back so that the user finds them in the file and can change them.
    keep(store.writeString(ini::kOptions, ini::kHelpServer, helpServerAddress(store)));
    keep(store.writeString(ini::kOptions, ini::kScoreServer, scoreServerAddress(store)));

    keep(store.writeString(ini::kVersion, QStringLiteral("V"), ini::kVersionText));
    keep(batch.commit());
    return ok;
}

QString cannotSaveMessage(const SettingsStore& store)
{
    const QString file = store.filePath();
    if (file.isEmpty())
        return QStringLiteral("Les réglages n'ont pas pu être enregistrés.");
    if (store.damagedFileLeftAlone())
        return QStringLiteral("Le fichier des réglages n'est pas un fichier ordinaire, ou il est illisible "
                              "ou trop grand :\n%1\n"
                              "Il a été laissé tel quel et les réglages de cette partie n'ont pas été "
                              "enregistrés. Déplacez-le ou supprimez-le pour que le jeu en crée un nouveau.")
            .arg(file);
    return QStringLiteral("Les réglages n'ont pas pu être enregistrés dans le fichier :\n%1\n"
                          "Vérifiez que ce chemin mène à un fichier que vous pouvez modifier.")
        .arg(file);
}

bool saveIniOnClose(SettingsStore& store, const TForm6& options, const QListWidget& ListBoxScore, ModalRunner& modal,
                    bool& warned)
{
    const bool saved = saveIni(store, options, ListBoxScore);
    if (!saved && !warned) {
        warned = true;
        modal.messageBox(cannotSaveMessage(store));
    }
    return saved;
}

QString helpServerAddress(SettingsStore& store)
{
    const QString s = store.readString(ini::kOptions, ini::kHelpServer, QString()).trimmed();
    return withoutTrailingSlash(s);
}

QString scoreServerAddress(SettingsStore& store)
{
    const QString s = store.readString(ini::kOptions, ini::kScoreServer, QString()).trimmed();
    return withoutTrailingSlash(s);
}

bool hiddenViewUnlocked(SettingsStore& store)
{
    const QString triche = store.readString(ini::kOptions, ini::kCheatName, QString());
    return !triche.isEmpty() && store.readString(ini::kOptions, ini::kUserName, QString()) == triche;
}

} // namespace korvane

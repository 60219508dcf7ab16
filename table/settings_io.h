#pragma once
// The options, the player names and the newest score-archive lines in the
// per-user settings store: chargeIni fills the options window, the score
// sheet's archive list and the two flags at start; saveIni writes it all back
// when the main window closes.
#include <QString>

class QListWidget;
class QWidget;

namespace korvane {

class ModalRunner;
class SettingsStore;
class TForm6;
struct GameState;

// Sections and values of the store. Names compare without regard to case.
namespace ini {
inline const QString kScore = QStringLiteral("Score");
inline const QString kOptions = QStringLiteral("Options");
inline const QString kNames = QStringLiteral("NOMS");
inline const QString kVersion = QStringLiteral("Version");

// The full-screen choice, also read alone before the other windows exist.
inline const QString kFullscreen = QStringLiteral("fullscreen");

inline const QString kVersionText = QStringLiteral("2.41");
constexpr int kArchiveLines = 10; // "rang_0" .. "rang_9", newest first

// "donneur" holds "Mélange au donneur" (written last, as always); "Debut sous
// donne" has a value of its own so that the two options no longer overwrite
// each other.
inline const QString kDealerFourFirst = QStringLiteral("debutsousdonne");

// Addresses of the help server and of the score server (scheme and host). No server
// is known by default: while an address is empty the help pane shows its offline page
// and the publication its offline notice, rather than a browser error page.
inline const QString kHelpServer = QStringLiteral("serveuraide");
inline const QString kScoreServer = QStringLiteral("serveurscore");

// The hidden show-all-hands view: unlocked when nomtriche is not empty and
// nomutilisateur equals it exactly. Both are set by hand in the store.
inline const QString kUserName = QStringLiteral("nomutilisateur");
inline const QString kCheatName = QStringLiteral("nomtriche");
} // namespace ini

// Loads every setting but the 5000-point mode into the options window, the
// stored archive lines (in their order, empty ones skipped) at the end of
// ListBoxScore, and sonactif / melangechaquedonne from the loaded boxes.
// Hides panelAtout first when given.
void chargeIni(SettingsStore& store, TForm6& options, QListWidget& ListBoxScore, GameState& state, QWidget* panelAtout);

// Writes the archive's ten newest lines (stale values emptied), the options,
// the names, the take strength, the points target and the version. Every
// value is attempted; returns false when any of them could not be stored.
// The values go to the store as one batch.
bool saveIni(SettingsStore& store, const TForm6& options, const QListWidget& ListBoxScore);

// The message shown when the settings could not be saved: it names the
// store's file, and says when a damaged file was left as it is.
QString cannotSaveMessage(const SettingsStore& store);

// The save of the main window's closing. When the store refuses, the player
// is told in a message box, once: warned is set then, and no later failure
// shows it again. The run goes on with the values in memory. Returns whether
// they were stored.
bool saveIniOnClose(SettingsStore& store, const TForm6& options, const QListWidget& ListBoxScore, ModalRunner& modal,
                    bool& warned);

// The two server addresses, without a trailing '/': the stored value or the default.
QString helpServerAddress(SettingsStore& store);
QString scoreServerAddress(SettingsStore& store);

// Whether the hidden show-all-hands view is unlocked, read now.
bool hiddenViewUnlocked(SettingsStore& store);

} // namespace korvane

/*
 * Puts off loading the sound module until a timer fires or a sound is first asked for, then passes
 * each sound on to the player it made.
 */
#include "platform/sound_module.h"

#include "platform/run_time_module.h"

#include <QApplication>
#include <QObject>
#include <QTimer>

namespace korvane {

QString soundModulePath() { return besideProgramModule(kSoundModuleFile); }

ModuleSoundPlayer::ModuleSoundPlayer(QString modulePath, int preloadDelayMs)
    : modulePath_(std::move(modulePath)), timerContext_(std::make_unique<QObject>())
{
    // The timer is tied to timerContext_, so destroying this object drops a pending load that
    // would otherwise use a dead pointer.
    if (preloadDelayMs >= 0)
        QTimer::singleShot(preloadDelayMs, timerContext_.get(), [this] { load(); });
}

// The player goes before the module's code could; the module stays loaded.
ModuleSoundPlayer::~ModuleSoundPlayer() = default;

void ModuleSoundPlayer::load()
{
    // A failure is final for this object: later sounds don't try the module again or repeat the
    // warning.
    if (inner_ || failed_)
        return;
    const auto create = reinterpret_cast<SoundPlayerFactory>(
        resolveModuleFunction(modulePath_, kSoundFactory, &failure_));
    if (create)
        inner_.reset(create([] { QApplication::beep(); }));
    if (inner_)
        return;
    failed_ = true;
    if (failure_.isEmpty())
        failure_ = QStringLiteral("%1 made no player").arg(modulePath_);
    qWarning("korvane: no sound (%s)", qPrintable(failure_));
}

void ModuleSoundPlayer::play(const QString& file)
{
    load();
    if (inner_)
        inner_->play(file);
}

} // namespace korvane

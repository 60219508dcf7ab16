#include "platform/sound_module.h"

#include "platform/program_folder.h"

#include <QLibrary>
#include <QObject>
#include <QTimer>

QString soundModulePath() {
  return programFolder() + QLatin1String(kSoundModuleFile);
}

ModuleSoundPlayer::ModuleSoundPlayer(QString modulePath, int preloadDelayMs)
    : modulePath_(std::move(modulePath)), timerContext_(std::make_unique<QObject>()) {
  if (preloadDelayMs >= 0)
    QTimer::singleShot(preloadDelayMs, timerContext_.get(), [this] { load(); });
}

// The player goes before the module's code could; the module stays loaded.
ModuleSoundPlayer::~ModuleSoundPlayer() = default;

void ModuleSoundPlayer::load() {
  if (inner_ || failed_)
    return;
  QLibrary library(modulePath_);
  SoundPlayerFactory create = nullptr;
  if (library.load())
    create = reinterpret_cast<SoundPlayerFactory>(library.resolve(kSoundFactory));
  if (create)
    inner_.reset(create());
  if (inner_)
    return;
  failed_ = true;
  failure_ = library.isLoaded() ? QStringLiteral("%1 has no %2").arg(modulePath_, QLatin1String(kSoundFactory))
                                : library.errorString();
  qWarning("korvane: no sound (%s)", qPrintable(failure_));
}

void ModuleSoundPlayer::play(const QString& file) {
  load();
  if (inner_)
    inner_->play(file);
}

#include "platform/sound.h"

#include <QSoundEffect>
#include <QUrl>

QSoundEffectPlayer::QSoundEffectPlayer() = default;
QSoundEffectPlayer::~QSoundEffectPlayer() = default;

void QSoundEffectPlayer::play(const QString& file) {
  auto& effect = effects_[file];
  if (!effect) {
    effect = std::make_unique<QSoundEffect>();
    // Loading is asynchronous; a play() asked before it is ready starts once
    // the file is loaded.
    effect->setSource(QUrl::fromLocalFile(file));
  }
  if (effect->isPlaying())
    effect->stop();
  effect->play();
}

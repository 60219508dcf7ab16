#pragma once
// Playing a sound file without waiting for it (the card laid on the table).

#include <QString>
#include <QStringList>

#include <map>
#include <memory>

class QSoundEffect;

class SoundPlayer {
public:
  virtual ~SoundPlayer() = default;
  // Starts the sound and returns at once; a sound of the same file still
  // playing starts again from the beginning.
  virtual void play(const QString& file) = 0;
};

// Qt Multimedia, one QSoundEffect per file, kept for the run. The program
// reaches it through its module (sound_module.h); its tests link it directly
// (korvane_qtsound).
// Nothing here waits on the effect's state: without a sound server the
// effect may report "playing" for ever while nothing is heard.
class QSoundEffectPlayer : public SoundPlayer {
public:
  QSoundEffectPlayer();
  ~QSoundEffectPlayer() override;
  void play(const QString& file) override;

  int effectCount() const { return static_cast<int>(effects_.size()); }

private:
  std::map<QString, std::unique_ptr<QSoundEffect>> effects_;
};

// Tests: remembers what would have been played.
class RecordingSoundPlayer : public SoundPlayer {
public:
  void play(const QString& file) override { played_ << file; }
  QStringList played() const { return played_; }
  void clear() { played_.clear(); }

private:
  QStringList played_;
};

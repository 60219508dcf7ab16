#pragma once
// Playing a sound file without waiting for it (the card laid on the table).

#include <QString>
#include <QStringList>

namespace korvane {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Starts the sound and returns at once, whatever the sound device does.
    virtual void play(const QString& file) = 0;
};

// The program's player is PulseSoundPlayer (sound_pulse.h), reached through
// its module (sound_module.h).

// Tests: remembers what would have been played.
class RecordingSoundPlayer : public SoundPlayer {
public:
    void play(const QString& file) override { played_ << file; }
    QStringList played() const { return played_; }
    void clear() { played_.clear(); }

private:
    QStringList played_;
};

} // namespace korvane

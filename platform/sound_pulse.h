#pragma once
// The card sound through the PulseAudio protocol (PulseAudio or PipeWire),
// played by a thread of its own: play() only leaves a note for it, so no
// state of the sound server (gone, busy, stopped) can hold the caller.

#include "platform/sound.h"
#include "platform/sound_file.h"

#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class PulseSoundPlayer : public SoundPlayer {
public:
  // bell: called on the thread of the application's event loop when neither
  // the file nor the desktop's default sound can be used.
  explicit PulseSoundPlayer(std::function<void()> bell = {},
                            QStringList defaultSounds = desktopDefaultSounds());
  ~PulseSoundPlayer() override;

  // Returns at once. Each file is read and decoded once, by the player's
  // thread. A sound laid over one still playing mixes with it (cutting the
  // first would lose it on a sink that starts late); notes left while the
  // server does not answer come to one sound.
  void play(const QString& file) override;

  // Tests: sounds handed whole to the server, and sounds it has played out.
  int soundsWritten() const { return written_; }
  int soundsPlayed() const { return played_; }
  // The source of a file's sound, once the player's thread has loaded it.
  std::optional<CardSound::Source> sourceOf(const QString& file) const;

  struct Worker;

private:
  std::unique_ptr<Worker> worker_;
  std::thread thread_;
  std::atomic<int> written_{0};
  std::atomic<int> played_{0};
};

#pragma once
// The card sound through the PulseAudio protocol (PulseAudio or PipeWire),
// played by a thread of its own: play() only leaves a note for it, so no
// state of the sound server (gone, busy, stopped) can hold the caller.

#include "platform/sound.h"
#include "platform/sound_file.h"

#include <QByteArray>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace korvane {

class PulseSoundPlayer : public SoundPlayer {
public:
    // bell: called on the thread of the application's event loop when neither
    // the file nor the desktop's default sound can be used. server: the sound
    // server to reach ("unix:/path"); empty for the desktop's own.
    explicit PulseSoundPlayer(std::function<void()> bell = {}, QStringList defaultSounds = desktopDefaultSounds(),
                              QByteArray server = {});
    // Never waits on the sound server.
    ~PulseSoundPlayer() override;

    // Returns at once. Each file is read and decoded once, by the player's
    // thread. A sound laid over ones still playing mixes with them, at most
    // four at a time: a fifth cuts the oldest. Notes left while the server does
    // not answer come to one sound.
    void play(const QString& file) override;

    // Tests: sounds whose samples have begun to reach the server, sounds played
    // out to their end, and sounds cut to make room for a newer one.
    int soundsStarted() const { return started_; }
    int soundsPlayed() const { return played_; }
    int soundsCut() const { return cut_; }
    // The source of a file's sound, once the player's thread has loaded it.
    std::optional<CardSound::Source> sourceOf(const QString& file) const;

    struct Worker;

private:
    std::unique_ptr<Worker> worker_;
    std::thread thread_;
    std::atomic<int> started_{0};
    std::atomic<int> played_{0};
    std::atomic<int> cut_{0};
};

} // namespace korvane

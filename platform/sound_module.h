#pragma once
// The program's sound player, without linking the sound server's libraries:
// the player (sound_pulse.h) lives in a module beside the program
// (libkorvane_sound.so), loaded a moment after the start or at the first
// sound, whichever comes first. Linking them into the program costs its
// start several milliseconds for a sound that is first heard when the first
// card is laid.

#include "platform/sound.h"

#include <QString>

#include <memory>

class QObject;

namespace korvane {

// The module's file name and the one function it exports:
//   extern "C" SoundPlayer* korvaneCreateSoundPlayer(void (*bell)());
// bell is rung, on the event loop's thread, when there is no sound to play.
// The caller owns the player.
inline constexpr const char* kSoundModuleFile = "libkorvane_sound.so";
inline constexpr const char* kSoundFactory = "korvaneCreateSoundPlayer";
using SoundPlayerFactory = SoundPlayer* (*)(void (*bell)());

// The module beside the running program.
QString soundModulePath();

class ModuleSoundPlayer : public SoundPlayer {
public:
    static constexpr int kPreloadDelayMs = 1000;

    // The module is loaded preloadDelayMs after the event loop starts (never
    // when negative), or at the first play(). A module that cannot be loaded
    // leaves the program silent.
    explicit ModuleSoundPlayer(QString modulePath = soundModulePath(), int preloadDelayMs = kPreloadDelayMs);
    ~ModuleSoundPlayer() override;

    void play(const QString& file) override;

    // Tests: whether the module has been tried, and why it could not be used.
    bool loaded() const { return inner_ != nullptr; }
    bool failed() const { return failed_; }
    QString failure() const { return failure_; }

private:
    void load();

    QString modulePath_;
    std::unique_ptr<QObject> timerContext_;
    std::unique_ptr<SoundPlayer> inner_;
    bool failed_ = false;
    QString failure_;
};

} // namespace korvane

// The entry point of libkorvane_sound.so, the module that holds the sound
// player over the PulseAudio protocol; the program finds it by this name
// (see sound_module.h).
#include "platform/sound_module.h"
#include "platform/sound_pulse.h"

#include <QtGlobal>

#include <type_traits>

extern "C" Q_DECL_EXPORT korvane::SoundPlayer* korvaneCreateSoundPlayer(void (*bell)())
{
    return new korvane::PulseSoundPlayer(bell ? std::function<void()>(bell) : std::function<void()>());
}

// The loader looks the factory up by name: keep the two in step.
static_assert(std::is_same_v<korvane::SoundPlayerFactory, decltype(&korvaneCreateSoundPlayer)>);

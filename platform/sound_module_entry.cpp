// The entry point of libkorvane_sound.so, the module that holds the sound
// player over Qt Multimedia; the program finds it by this name (see sound_module.h).
#include "platform/sound.h"
#include "platform/sound_module.h"

#include <QtGlobal>

#include <type_traits>

extern "C" Q_DECL_EXPORT SoundPlayer* korvaneCreateSoundPlayer() { return new QSoundEffectPlayer(); }

// The loader looks the factory up by name: keep the two in step.
static_assert(std::is_same_v<SoundPlayerFactory, decltype(&korvaneCreateSoundPlayer)>);

#pragma once
// The SDL_mixer functions the audio device uses, from the library opened when a sound device is
// first opened (see SharedLibrary): a silent or headless run never loads it.
#include <SDL_mixer.h>

#include <string>

namespace Engine {

struct MixerLibrary {
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_GetChunk) GetChunk = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
};

// The library with every function found, loaded on the first call; null when it cannot be
// loaded, with `why` naming the file or the missing function.
const MixerLibrary* LoadMixer(std::string& why);

}  // namespace Engine

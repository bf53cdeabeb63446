/*
 * Fills a table of SDL_mixer function pointers from the shared library at run time. The library is
 * opened and its functions bound on the first call to LoadMixer, and later calls reuse that
 * result.
 */
#include "engine/audio/MixerLibrary.h"

#include "engine/core/SharedLibrary.h"

namespace Engine {

const MixerLibrary* LoadMixer(std::string& why) {
    // Never closed: channels may still play while statics are torn down at exit.
    static SharedLibrary* file = new SharedLibrary("libSDL2_mixer-2.0.so.0");
    static MixerLibrary mixer = [] {
        MixerLibrary m;
        file->Bind(m.OpenAudio, "Mix_OpenAudio");
        file->Bind(m.CloseAudio, "Mix_CloseAudio");
        file->Bind(m.QuerySpec, "Mix_QuerySpec");
        file->Bind(m.AllocateChannels, "Mix_AllocateChannels");
        file->Bind(m.QuickLoad_RAW, "Mix_QuickLoad_RAW");
        file->Bind(m.FreeChunk, "Mix_FreeChunk");
        file->Bind(m.GetChunk, "Mix_GetChunk");
        file->Bind(m.HaltChannel, "Mix_HaltChannel");
        file->Bind(m.Playing, "Mix_Playing");
        file->Bind(m.Volume, "Mix_Volume");
        file->Bind(m.PlayChannelTimed, "Mix_PlayChannelTimed");
        return m;
    }();
    // Tested on each call, so after a failed load later callers also get null and a reason. `why`
    // is left untouched on success.
    if (!file->Ok()) {
        why = file->Error();
        return nullptr;
    }
    return &mixer;
}

}  // namespace Engine

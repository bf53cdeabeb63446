// The game's sounds join the engine's clip library when the program starts; none is
// synthesised until something needs its samples.
#include "Code/Sounds/SoundRecipes.h"
#include "Code/Sounds/SynthKit.h"
#include "engine/audio/ClipLibrary.h"

namespace Code::Sounds {
namespace {

const bool registered = [] {
    for (const Recipe& recipe : Recipes())
        Engine::ClipLibrary::Register(recipe.name, kSampleRate, recipe.sampleCount, recipe.make);
    return true;
}();

}  // namespace
}  // namespace Code::Sounds

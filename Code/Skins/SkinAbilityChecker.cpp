/*
 * Check walks the scene in four passes and gathers messages rather than stopping at the first
 * problem: add-ons against the fighter that names them, add-ons that no fighter names, then Thor
 * and Freeman powers. It reads fields and changes nothing in the scene. The later passes mirror
 * the guards in the components themselves, so a change to those guards should be matched here.
 */
#include "Code/Skins/SkinAbilityChecker.h"

#include "Code/Skins/Freeman.h"
#include "Code/Skins/Garland.h"
#include "Code/Skins/Jetpack.h"
#include "Code/Skins/KickScream.h"
#include "Code/Skins/Kolobok.h"
#include "Code/Skins/Thor.h"
#include "Code/Skins/Wings.h"
#include "Code/Stickman.h"
#include "engine/core/Scene.h"

namespace Code::SkinAbilityChecker {

namespace {
std::string Name(const Engine::Component* c) { return "'" + c->gameObject()->name + "'"; }

// Whether an add-on is one the ball cannot carry: it has no back to wear a pack, wings or a
// garland on, and it never kicks, so a kick scream would never sound.
bool NeedsAFullBody(const Inputable* addOn) {
    // The casts also match derived classes, so a MrSpeed is caught as a KickScream. A new add-on
    // type that needs a back or kicks has to be added to this list.
    return dynamic_cast<const Jetpack*>(addOn) || dynamic_cast<const Wings*>(addOn) ||
           dynamic_cast<const Garland*>(addOn) || dynamic_cast<const KickScream*>(addOn);
}
}  // namespace

std::vector<std::string> Check(const Engine::Scene& scene) {
    std::vector<std::string> problems;
    for (const Stickman* man : scene.FindAll<Stickman>(true)) {
        const Inputable* addOn = man->InputableAddOn.Get();
        if (addOn && dynamic_cast<const Kolobok*>(man) && NeedsAFullBody(addOn))
            problems.push_back("Stickman " + Name(man) + ": field 'Inputable': a " + addOn->gameObject()->name +
                               " add-on needs a torso and kicks, which a Kolobok does not have");
    }
    for (const Inputable* addOn : scene.FindAll<Inputable>(true)) {
        bool used = false;
        // Ownership is recorded on the fighter's side alone, so each add-on is compared with the
        // add-on field of each fighter.
        for (const Stickman* man : scene.FindAll<Stickman>(true)) used |= man->InputableAddOn.Get() == addOn;
        if (!used)
            problems.push_back(Name(addOn) + ": an add-on that no fighter's 'Inputable' field names never starts");
    }
    for (const Thor* thor : scene.FindAll<Thor>(true)) {
        // Without Man, Thor's main routine ends at once and no strike comes.
        if (!thor->Man) problems.push_back("Thor on " + Name(thor) + ": field 'Man': no fighter to strike for");
        if (thor->LightningTemplate.name.empty())
            problems.push_back("Thor on " + Name(thor) + ": field 'LightningTemplate': no strike effect");
        // A strike whose index has no clip still lands but is silent: with two clips, the third
        // makes no sound.
        if (thor->Sounds.size() < 3)
            problems.push_back("Thor on " + Name(thor) + ": field 'Sounds': expected a clip for each of 3 strikes");
    }
    for (const Freeman* beam : scene.FindAll<Freeman>(true)) {
        if (!beam->Man) problems.push_back("Freeman on " + Name(beam) + ": field 'Man': no fighter to fire for");
        // Without Ray the beam routine ends before its first shot, whereas without Head the beam
        // fires and just the recoil is lost.
        if (!beam->Ray) problems.push_back("Freeman on " + Name(beam) + ": field 'Ray': no beam to fire");
        if (!beam->Head) problems.push_back("Freeman on " + Name(beam) + ": field 'Head': nothing recoils");
    }
    return problems;
}

}  // namespace Code::SkinAbilityChecker

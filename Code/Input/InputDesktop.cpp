/*
 * Gives the keyboard input sources their key tables and adjusted pad tables, returned from the
 * Layout and PadLayout overrides. Each table is a function-local static, built on the first call
 * and then shared by reference between the instances of a class, so it holds nothing that belongs
 * to one player. The tutorial objects are optional, and showing or hiding an unset one does
 * nothing.
 */
#include "Code/Input/InputDesktop.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"

namespace Code {

using K = Engine::Key;

void InputDesktop::VisitFields(Engine::FieldVisitor& v) {
    InputBase::VisitFields(v);
    v("GrabTutor", GrabTutor);
    v("KeysTutor", KeysTutor);
}

void InputDesktop::ActivateGrabTutor() {
    if (GrabTutor) GrabTutor->SetActive(true);
}
void InputDesktop::ActivateKeysTutor() {
    // Hints already on screen end the call here, so repeated calls log one line per showing, not
    // one per call.
    if (!KeysTutor || KeysTutor->ActiveSelf()) return;
    KeysTutor->SetActive(true);
    Engine::Log::Info("key hints shown");
}
void InputDesktop::DeactivateKeysTutor() {
    if (KeysTutor) KeysTutor->SetActive(false);
}

const KeyboardLayout::Keys& InputDesktop::Layout() const {
    static const Keys keys{{K::D, K::Right},
                           {K::A, K::Left},
                           {K::W, K::Up},
                           {K::S, K::Down},
                           {K::Space},
                           {K::R},
                           {K::W, K::A, K::S, K::D, K::Up, K::Left, K::Down, K::Right, K::Space}};
    return keys;
}

const KeyboardLayout::PadButtons& InputDesktop::PadLayout() const {
    // The lambda runs once and edits its own copy, so StandardPad keeps its buttons for the other
    // layouts.
    static const PadButtons pad = [] {
        PadButtons p = StandardPad();
        p.restart = {Engine::PadButton::Back};  // as R
        return p;
    }();
    return pad;
}

const KeyboardLayout::Keys& InputDesktop_Tutor_S::Layout() const {
    // The empty sixth list leaves the lesson without a restart key. The last one, the start keys,
    // shrinks to S and Down, so a movement key cannot start the fight.
    static const Keys keys{{K::D, K::Right}, {K::A, K::Left}, {K::W, K::Up}, {K::S, K::Down}, {K::Space}, {},
                           {K::S, K::Down}};
    return keys;
}

const KeyboardLayout::PadButtons& InputDesktop_Tutor_S::PadLayout() const {
    static const PadButtons pad = [] {
        PadButtons p = StandardPad();
        p.restart.clear();
        p.start = {Engine::PadButton::B};  // the kick starts the lesson, as S does
        return p;
    }();
    return pad;
}

const KeyboardLayout::Keys& InputDesktopLeft::Layout() const {
    static const Keys keys{{K::D}, {K::A}, {K::W}, {K::S}, {K::LeftShift}, {}, {K::W, K::A, K::S, K::D, K::LeftShift}};
    return keys;
}

const KeyboardLayout::Keys& InputDesktopRight::Layout() const {
    // Left stands first, where the left player's table has D, and Right second, where it has A:
    // the same role sits on the opposite side.
    static const Keys keys{{K::Left},
                           {K::Right},
                           {K::Up},
                           {K::Down},
                           {K::RightShift},
                           {},
                           {K::Up, K::Left, K::Down, K::Right, K::RightShift}};
    return keys;
}

BRAWLICK_REGISTER_COMPONENT(InputDesktop, "InputDesktop");
BRAWLICK_REGISTER_COMPONENT(InputDesktop_Tutor_S, "InputDesktop_Tutor_S");
BRAWLICK_REGISTER_COMPONENT(InputDesktopLeft, "InputDesktopLeft");
BRAWLICK_REGISTER_COMPONENT(InputDesktopRight, "InputDesktopRight");

}  // namespace Code

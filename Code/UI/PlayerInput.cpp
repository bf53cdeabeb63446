/*
 * Takes the touch input only on a mobile build that was given one, so a missing touch source falls
 * back to the keyboard.
 */
#include "Code/UI/PlayerInput.h"

#include "Code/Input/InputBase.h"
#include "Code/SDK.h"

namespace Code {

InputBase* PlayerInput::Choose(InputBase* keyboard, InputBase* touch) {
    const bool mobile = SDK::IsMobile() && touch;
    InputBase* chosen = mobile ? touch : keyboard;
    InputBase* other = mobile ? keyboard : touch;
    // Off comes before on: if both components share one game object, it ends up active.
    if (other && other != chosen) other->gameObject()->SetActive(false);
    if (chosen) chosen->gameObject()->SetActive(true);
    return chosen;
}

}  // namespace Code

#pragma once
// Chooses the live input source of a scene: the touch controls on a phone build (--touch), the
// keyboard otherwise. The other one is switched off.
namespace Code {

class InputBase;

struct PlayerInput {
    static InputBase* Choose(InputBase* keyboard, InputBase* touch);
};

}  // namespace Code

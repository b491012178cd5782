/*
 * Exposes the motor's inputs as described fields and reports how fast the character controller
 * beside it moves.
 */
#include "game/player/character_motor.h"

#include "engine/describe.h"
#include "engine/physics/character_controller.h"

void CharacterMotor::describe(eng::Describe<CharacterMotor>& d) {
    d.field("inputMoveDirection", &CharacterMotor::inputMoveDirection);
    d.field("inputJump", &CharacterMotor::inputJump);
    d.field("boostMults", &CharacterMotor::boostMults);
}

float CharacterMotor::controller_speed() const {
    const eng::CharacterController* controller = get_component<eng::CharacterController>();
    // The whole velocity vector counts, so falling raises the speed as well.
    return controller ? eng::magnitude(controller->velocity()) : 0.0f;
}

MM_COMPONENT(CharacterMotor)

/*
 * Registers a component without fields, whose presence alone marks a label.
 */
#include "game/localisation/fixed_text.h"

#include "engine/describe.h"

void fixed_text::describe(eng::Describe<fixed_text>&) {}
MM_COMPONENT(fixed_text)

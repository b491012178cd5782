// Marks a label that reads the same in every language (a number, a price, the
// game's name, a language's own name): it carries no Language_Changer on purpose,
// and the content checks accept it as it is. It does nothing in play.
#pragma once
#include "engine/component.h"

namespace eng {
template <class T>
class Describe;
}

class fixed_text : public eng::Component {
public:
    static void describe(eng::Describe<fixed_text>& d);
};

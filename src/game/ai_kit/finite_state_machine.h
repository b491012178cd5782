// A tiny state machine holding one state: a method of its owner that
// UpdateState() calls each time it is asked to.
#pragma once

namespace Korvane {

template <class Owner>
class FiniteStateMachine {
public:
    using ActiveState = void (Owner::*)();

    explicit FiniteStateMachine(Owner& owner) : owner_(&owner) {}

    void SetState(ActiveState state) { activeState = state; }
    void UpdateState() {
        if (activeState) (owner_->*activeState)();
    }
    ActiveState GetActiveState() const { return activeState; }
    bool StateEquals(ActiveState state) const { return activeState == state; }

    ActiveState activeState = nullptr;

private:
    Owner* owner_;
};

}  // namespace Korvane

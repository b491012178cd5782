/*
 * Steps through a list of panels, hiding them all before showing the one at panelIndex and moving
 * the index on. The index never wraps, so the sequence runs once.
 */
#include "game/mission/tutorial/main_menu_forced_tutorial.h"

#include <string>

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/object.h"

void MainMenuForcedTutorial::describe(eng::Describe<MainMenuForcedTutorial>& d) {
    d.field("panels", &MainMenuForcedTutorial::panels);
    d.field("panelIndex", &MainMenuForcedTutorial::panelIndex);
    d.method<&MainMenuForcedTutorial::SwitchNext>("SwitchNext");
    d.method<&MainMenuForcedTutorial::CloseAll>("CloseAll");
}

void MainMenuForcedTutorial::awake() {
    // A negative index would make every SwitchNext return early and no panel would ever show.
    if (panelIndex >= 0) return;
    eng::log_warning("MainMenuForcedTutorial on " + game_object().name() + ": panelIndex " +
                     std::to_string(panelIndex) + " is negative; starting from the first panel");
    panelIndex = 0;
}

void MainMenuForcedTutorial::SwitchNext() {
    CloseAll();
    const int count = static_cast<int>(panels.size());
    if (panelIndex < 0 || panelIndex >= count) return;  // past the last: all stay hidden
    if (eng::GameObject* panel = panels[static_cast<std::size_t>(panelIndex)].get()) panel->set_active(true);
    // With 3 panels, presses show 0, 1 and 2; the fourth hides them all and the index stays at 3.
    // An empty slot still uses up a press.
    ++panelIndex;
}

void MainMenuForcedTutorial::CloseAll() {
    for (const eng::ObjectRef& p : panels)
        if (eng::GameObject* o = p.get()) o->set_active(false);
}

MM_COMPONENT(MainMenuForcedTutorial)

// The scrolling mission list: when shown it glides the newest unlocked
// mission towards the centre marker, then follows the player's drags, kept
// between its two end markers.
#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/ui/pointer.h"

namespace eng {
template <class T>
class Describe;
class RectTransform;
}  // namespace eng

enum class selectType { HORIZONTAL = 0, VERTICAL = 1 };

// On the list's viewport, which takes the drags (also those that begin on a mission button).
class levelSelection_Scroll : public eng::Component, public eng::PointerTarget {
public:
    static void describe(eng::Describe<levelSelection_Scroll>& d);
    void on_enable() override;
    void update() override;

    void StartDrag() { dragging = true; }
    void EndDrag() { dragging = false; }
    // Moves the list along its axis towards `position`, by speed x frame time.
    void LerpToBttn(float position);

    bool wants_drag() const override { return true; }
    // The player's first drag ends the glide.
    void begin_drag(const eng::PointerEvent&) override;
    void drag(const eng::PointerEvent& e) override;
    void end_drag(const eng::PointerEvent&) override { EndDrag(); }

    selectType Scroll_Type = selectType::HORIZONTAL;
    eng::ObjectRef panel;   // the moving content
    eng::ObjectRef center;  // the centre marker
    eng::ObjectRef mid_coll;
    std::vector<eng::ObjectRef> unlocked;  // the mission buttons, by mission number
    std::vector<eng::ObjectRef> bttn;      // the list's first and last end markers
    bool dragging = false;
    int unlocked_level_number = 1;
    float coll_size_x = 0.0f;
    float coll_size_y = 0.0f;
    float speed = 1.0f;
    bool start = false;

    static constexpr float glide_speed = 0.2f;
    static constexpr float free_speed = 10.0f;
    static constexpr float touch_distance = 0.2f;  // canvas units between the two rectangles

    // The newest mission's button, with the stored progress clamped to the list.
    eng::ObjectRef newest_button() const;

private:
    int axis() const { return Scroll_Type == selectType::VERTICAL ? 1 : 0; }
    eng::RectTransform* panel_rect() const;
    bool touches_center(const eng::ObjectRef& button) const;
    // Canvas units that bring the end markers back to the viewport's edges.
    float shift_into_ends() const;
    void move_panel(float by);
    void stop_glide();
};

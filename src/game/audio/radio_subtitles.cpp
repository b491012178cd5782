/*
 * Shows the text of a callout in a caption built in code. say() finds the component or adds it to
 * the HUD, awake() builds the hidden band, and show() fills it and sets the time at which update()
 * hides it again.
 */
#include "game/audio/radio_subtitles.h"

#include "engine/describe.h"
#include "engine/platform/store.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_shaping.h"
#include "engine/world.h"
#include "game/audio/subtitle_lines.h"
#include "game/common/find_tagged.h"
#include "game/common/tags.h"
#include "game/state/accessibility.h"
#include "game/state/stored_keys.h"

void radio_subtitles::describe(eng::Describe<radio_subtitles>&) {}

// A dark band low in the middle of the screen, clear of the corner buttons, with the line on it.
void radio_subtitles::awake() {
    eng::World& w = eng::world();
    eng::GameObject& band = w.create_object("Subtitle", &game_object());
    band.set_layer(game_object().layer());
    auto& r = band.add_component<eng::RectTransform>();
    r.anchor_min = r.anchor_max = eng::Vec2(0.5f, 0.0f);
    r.pivot = eng::Vec2(0.5f, 0.0f);
    // Above the bottom row of buttons, which grow with the HUD's scale.
    r.anchored_position = eng::Vec2(0.0f, 190.0f * accessibility::current().hud_scale);
    r.size_delta = eng::Vec2(760.0f, 56.0f);
    auto& back = band.add_component<eng::Image>();
    back.color = eng::Color{0.0f, 0.0f, 0.0f, 0.6f};
    // Lets touches pass through the band to whatever lies under it.
    back.raycast_target = false;

    eng::GameObject& line = w.create_object("Line", &band);
    line.set_layer(game_object().layer());
    auto& lr = line.add_component<eng::RectTransform>();
    lr.anchor_min = eng::Vec2(0.0f);
    lr.anchor_max = eng::Vec2(1.0f);
    // The text area is the band less a margin: 760 - 24 = 736 wide and 56 - 8 = 48 high.
    lr.size_delta = eng::Vec2(-24.0f, -8.0f);
    auto& t = line.add_component<eng::Text>();
    t.color = eng::Color{1.0f, 1.0f, 1.0f, 1.0f};
    t.font_size = 30.0f;
    t.alignment = eng::Text::Alignment::middle_center;
    caption_ = eng::ObjectRef(&band);
    text_ = eng::Ref<eng::Text>(&t);
    band.set_active(false);
}

void radio_subtitles::update() {
    eng::GameObject* band = caption_.get();
    if (band && band->active_self() && eng::world().time().unscaled_time >= hide_at_) band->set_active(false);
}

void radio_subtitles::say(std::string_view cue) {
    if (!accessibility::current().subtitles) return;
    radio_subtitles* s = eng::world().find_object_of_type<radio_subtitles>();
    if (!s) {
        eng::GameObject* hud = common::tagged(tags::ingamegui);
        // A callout without a line does not add the component, so the HUD stays as it is until
        // there is something to show.
        if (!hud || !voice::has_subtitle(cue)) return;
        s = &hud->add_component<radio_subtitles>();
    }
    // show() gives up when it has no caption, so a newly added component must have run awake() by
    // now.
    s->show(cue);
}

void radio_subtitles::show(std::string_view cue) {
    // Read for each callout, so a changed language applies from the next line on.
    const int language = keys::get(eng::store(), keys::language_selected);
    const std::optional<voice::Subtitle> line = voice::subtitle_line(cue, language);
    eng::GameObject* band = caption_.get();
    eng::Text* t = text_.get();
    if (!line || !band || !t) return;
    t->right_to_left = line->right_to_left;
    // Right-to-left text is stored in reading order and has to be shaped for display first.
    t->set_text(line->right_to_left ? eng::shape_rtl(line->text) : line->text);
    band->set_active(true);
    // A line shown at 10.0 hides at 13.5. Another at 12.0 replaces it and moves the end to 15.5.
    hide_at_ = eng::world().time().unscaled_time + seconds_shown;
}

std::string_view radio_subtitles::shown() const {
    const eng::GameObject* band = caption_.get();
    const eng::Text* t = text_.get();
    // The view points into the text component, so it should not be kept past the next change of
    // the line.
    return band && band->active_self() && t ? std::string_view(t->text) : std::string_view();
}

MM_COMPONENT(radio_subtitles)

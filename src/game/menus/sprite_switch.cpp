/*
 * Picks one of two sprites for the image on the same object from the stored music or sound volume.
 * The swap methods only read the store, so the new volume must be stored before they are called.
 */
#include "game/menus/sprite_switch.h"

#include "engine/describe.h"
#include "engine/platform/store.h"
#include "engine/ui/graphic.h"
#include "engine/world.h"
#include "game/menus/menu_common.h"
#include "game/state/stored_keys.h"

void sprite_switch::describe(eng::Describe<sprite_switch>& d) {
    d.field("is_music", &sprite_switch::is_music);
    d.field("image_1", &sprite_switch::image_1);
    d.field("image_2", &sprite_switch::image_2);
    d.field("spriteRenderer", &sprite_switch::spriteRenderer);
    d.field("text", &sprite_switch::text);
    d.method<&sprite_switch::sprite_swap>("sprite_swap");
    d.method<&sprite_switch::sprite_swap2>("sprite_swap2");
}
MM_COMPONENT(sprite_switch)

void sprite_switch::start() {
    // Must come before set_sprite(), which does nothing while image_com is empty.
    image_com = eng::Ref<eng::Image>(get_component<eng::Image>());
    // Only the two exact values pick an icon; anything between keeps the authored one.
    const float v = keys::get(eng::store(), is_music ? keys::music_value : keys::sound_value);
    if (v == 0.0f) set_sprite(image_2);
    else if (v == 1.0f) set_sprite(image_1);
}

void sprite_switch::set_sprite(const eng::AssetId& sprite) {
    if (eng::Image* image = image_com.get()) image->sprite = sprite;
}

void sprite_switch::show_for(const keys::FloatKey& key) {
    // Here each value other than 0 counts as on: a volume of 0.3 gives image_1, while start()
    // would leave the icon as it was.
    set_sprite(keys::get(eng::store(), key) != 0.0f ? image_1 : image_2);
}

void sprite_switch::sprite_swap() { show_for(keys::music_value); }
void sprite_switch::sprite_swap2() { show_for(keys::sound_value); }

// The on/off icon of the music or sound setting: shows its "on" sprite while
// the stored volume is not 0 and its "off" sprite when it is.
#pragma once
#include "engine/asset.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "game/state/stored_keys.h"

namespace eng {
template <class T>
class Describe;
class Image;
}  // namespace eng

class sprite_switch : public eng::Component {
public:
    static void describe(eng::Describe<sprite_switch>& d);
    void start() override;

    void sprite_swap();   // from "music_value"
    void sprite_swap2();  // from "sound_value"

    bool is_music = false;
    eng::AssetId image_1;  // on
    eng::AssetId image_2;  // off
    eng::Ref<eng::Image> image_com;
    eng::ObjectRef spriteRenderer;  // not used
    eng::ObjectRef text;            // not used

private:
    void show_for(const keys::FloatKey& key);
    void set_sprite(const eng::AssetId& sprite);
};

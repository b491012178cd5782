/*
 * Fills a ClipBook from a JSON object, using each key's slot to decide whether its value is one
 * clip or a list. A bad entry makes the result false, but the remaining entries are still read.
 */
#include "game/audio/voice_cues.h"

namespace voice {

bool read_value(const eng::Json& j, ClipBook& out, eng::FieldContext& ctx) {
    if (!j.is_object()) {
        ctx.error("an object of clip names");
        return false;
    }
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        ctx.push(it.key());
        const std::size_t s = slot(it.key());
        if (s == no_slot) {
            ctx.error("a known clip name");
            ok = false;
        } else if (clip_slots[s].kind == Kind::one) {
            eng::AssetId clip;
            // An empty id leaves the slot with no clips, not with one blank entry.
            if (eng::read_value(it.value(), clip, ctx)) out[s] = clip.empty() ? std::vector<eng::AssetId>{} : std::vector{clip};
            else ok = false;
        } else if (!eng::read_value(it.value(), out[s], ctx)) {
            ok = false;
        }
        ctx.pop();
    }
    return ok;
}

}  // namespace voice

/*
 * Moves one image's opacity up or down by speed times game time. FadeIn and FadeOut only pick the
 * direction through two flags, and update then takes one step a frame. Each step starts from the
 * opacity read back from the image, so a change made elsewhere carries over into the fade.
 */
#include "game/effects/fade_manager.h"

#include <algorithm>

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/world.h"
#include "game/common/messages.h"

void FadeManager::describe(eng::Describe<FadeManager>& d) {
    d.field("fadeImage", &FadeManager::fadeImage);
    d.field("speed", &FadeManager::speed);
    d.field("is_changed", &FadeManager::is_changed);
    d.field("is_fade_out", &FadeManager::is_fade_out);
    d.field("is_fade_in", &FadeManager::is_fade_in);
    d.method<&FadeManager::FadeIn>(msg::FadeIn);
    d.method<&FadeManager::FadeOut>(msg::FadeOut);
    d.method<&FadeManager::Fade_In_Out>(msg::Fade_In_Out);
}

void FadeManager::start() {
    // A negative speed would run both fades backwards; zero is accepted and simply holds the
    // opacity.
    if (speed < 0.0f) {
        eng::log_warning("FadeManager on " + game_object().name() + ": speed " + std::to_string(speed) +
                         " is negative; using 0.5");
        speed = 0.5f;
    }
    if (eng::Image* image = fadeImage.get()) {
        color = image->color;
    } else {
        warned_no_image_ = true;
        eng::log_warning("FadeManager on " + game_object().name() + ": no fadeImage; the screen fades do nothing");
    }
}

void FadeManager::FadeIn() {
    is_fade_in = true;
    is_fade_out = false;
}

void FadeManager::FadeOut() {
    is_fade_out = true;
    is_fade_in = false;
}

void FadeManager::Fade_In_Out() {
    // speed keeps this value afterwards, so a later FadeIn or FadeOut also runs at 0.15, about 6.7
    // seconds for a full fade.
    speed = 0.15f;
    is_changed = true;
    apply_opacity(1.0f);
    FadeOut();
}

float FadeManager::opacity() const {
    const eng::Image* image = fadeImage.get();
    return image ? image->color.a : 0.0f;
}

void FadeManager::update() {
    if (!fadeImage.get()) return;
    const float step = speed * eng::delta_time();
    // If both flags are set through their fields, the fade-in wins and clears is_fade_out when it
    // finishes.
    if (is_fade_in)
        fade_in_step(step);
    else if (is_fade_out)
        fade_out_step(step);
}

// The fade-in stays on once the screen is covered, so the image stays opaque.
void FadeManager::fade_in_step(float step) {
    const float alpha = opacity() + step;
    if (alpha < 1.0f) {
        apply_opacity(alpha);
        return;
    }
    apply_opacity(1.0f);
    is_fade_out = false;
}

// The fade-out stays on once the screen is clear, except after a flash.
void FadeManager::fade_out_step(float step) {
    const float alpha = opacity() - step;
    if (alpha > 0.0f) {
        apply_opacity(alpha);
        return;
    }
    apply_opacity(0.0f);
    if (is_changed) {
        is_changed = false;
        // With both flags off, update stops writing to the image.
        is_fade_out = false;
    }
}

void FadeManager::apply_opacity(float alpha) {
    eng::Image* image = fadeImage.get();
    if (!image) {
        if (!warned_no_image_) {
            warned_no_image_ = true;
            eng::log_warning("FadeManager on " + game_object().name() + ": no fadeImage; the screen fades do nothing");
        }
        return;
    }
    // Starting from the image's current colour keeps its red, green and blue, even if they changed
    // since start.
    color = image->color;
    color.a = std::clamp(alpha, 0.0f, 1.0f);
    image->color = color;
}

MM_COMPONENT(FadeManager)

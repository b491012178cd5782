// Test helpers for the localisation: a probe that records the word tables'
// answers, labels built from a small prefab, and the UTF-8 of code points.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/describe.h"
#include "engine/object.h"
#include "engine/platform/store.h"
#include "engine/runner.h"
#include "engine/scene_loader.h"
#include "engine/ui/graphic.h"
#include "engine/world.h"
#include "support/utf8.h"

namespace loctest {

// Records every "translated_text_is" it receives.
class AnswerProbe : public eng::Component {
public:
    static void describe(eng::Describe<AnswerProbe>& d) { d.method<&AnswerProbe::translated_text_is>("translated_text_is"); }
    void translated_text_is(std::string text) { got.push_back(std::move(text)); }
    std::vector<std::string> got;
};

using test::utf8;

struct LocTest : ::testing::Test {
    eng::Runner r;
    eng::World& w = r.world();

    // A label "AUTHORED" with a Language_Changer of these fields (a JSON object's
    // inside), instantiated active; with_text false leaves the text widget out.
    eng::GameObject* make_label(const std::string& changer_fields, bool with_text = true) {
        const std::string text = with_text ? R"({"type": "Text", "fields": {"text": "AUTHORED"}},)" : "";
        const std::string json = R"({"name": "Label", "layer": "UI", "components": [)" + text +
                                 R"({"type": "Language_Changer", "fields": {)" + changer_fields + "}}]}";
        eng::PrefabRef prefab = eng::parse_prefab(w, json, "test", "label");
        EXPECT_TRUE(prefab) << json;
        return prefab ? w.instantiate(prefab) : nullptr;
    }
    static std::string text_of(eng::GameObject* o) {
        eng::Text* t = o ? o->get_component<eng::Text>() : nullptr;
        return t ? t->text : std::string("<no text>");
    }
    void choose(int language) { r.store().set_int("language_selected", language); }
};

}  // namespace loctest

MM_COMPONENT_NAMED(loctest::AnswerProbe, "AnswerProbe")

// Reading animation data files (controllers, clip lists): a field context that
// keeps the JSON path for messages like "<file>: /layers/0/speed: expected a
// number", and small readers with range checks. Used by the anim module only.
#pragma once
#include "engine/text_util.h"
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/describe.h"

namespace eng::anim_json {

class ParseContext final : public FieldContext {
public:
    explicit ParseContext(std::string file) : file_(std::move(file)) {}

    void error(std::string_view expected) override;
    void push(std::string_view key) override { where_.emplace_back(key); }
    void push(std::size_t index) override { where_.push_back(std::to_string(index)); }
    void pop() override { where_.pop_back(); }
    bool resolve_object(std::string_view, ObjectId&) override;
    bool resolve_prefab(std::string_view, PrefabRef&) override;

    bool failed() const { return errors_ > 0; }
    // Logs one line, the first error and how many more there were; false when any.
    bool report(std::string_view what) const;
    // Parses JSON text; on a syntax error records it and returns false.
    bool parse(std::string_view text, Json& out);

private:
    std::string file_;
    std::vector<std::string> where_;
    std::string first_;
    int errors_ = 0;
};

// Pushes a key or index for as long as it lives.
class Scope {
public:
    Scope(FieldContext& ctx, std::string_view key) : ctx_(ctx) { ctx.push(key); }
    Scope(FieldContext& ctx, std::size_t index) : ctx_(ctx) { ctx.push(index); }
    ~Scope() { ctx_.pop(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    FieldContext& ctx_;
};

// An object whose keys are all in `allowed`; each other key is reported.
bool check_object(const Json& j, std::initializer_list<std::string_view> allowed, FieldContext& ctx);

// The value under `key`, or null when absent.
const Json* member(const Json& obj, std::string_view key);

// A required non-empty string.
bool read_name(const Json& obj, std::string_view key, std::string& out, FieldContext& ctx);
// Optional fields: absent leaves `out` as it is.
bool read_string(const Json& obj, std::string_view key, std::string& out, FieldContext& ctx);
bool read_bool(const Json& obj, std::string_view key, bool& out, FieldContext& ctx);
// A finite number in [min, max] (min_open: strictly above min); `expected` words the error.
bool read_number(const Json& obj, std::string_view key, float& out, double min, double max, bool min_open,
                 const char* expected, FieldContext& ctx);
// An array, read element by element with its index on the path.
template <class F>
bool read_array(const Json& obj, std::string_view key, FieldContext& ctx, F&& each) {
    const Json* a = member(obj, key);
    if (!a) return true;
    Scope s(ctx, key);
    if (!a->is_array()) {
        ctx.error("an array");
        return false;
    }
    bool ok = true;
    for (std::size_t i = 0; i < a->size(); ++i) {
        Scope e(ctx, i);
        ok = each((*a)[i]) && ok;
    }
    return ok;
}
using eng::read_text_file;

}  // namespace eng::anim_json

// The country lookup: once per run, and again after any scene load while the
// stored country is the excluded one, an IP-geolocation request whose reply
// names the device's country, stored in "which_country". A failed or unusable
// reply stores the excluded country, so advertising stays off until a later
// lookup succeeds. Also the country check the advertising gates share.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/routine.h"

namespace eng {
template <class T>
class Describe;
class WebRequest;
}  // namespace eng

namespace country {

// The one country excluded from advertising.
inline constexpr const char* excluded = "Pakistan";

// The stored country is the excluded one and the check has not been switched off.
bool check_excludes();

// What a lookup reply yields. The reply is split at every comma, colon and
// double quote (empty pieces dropped); the fifth piece is the country name.
struct Reply {
    enum class Kind { name, too_few_pieces, unusable };
    Kind kind = Kind::unusable;
    std::string name;  // for Kind::name: trimmed, 1..max_name_chars letters and name punctuation
    std::string why;   // for the log
};

inline constexpr std::size_t max_reply_bytes = 4096;
inline constexpr std::size_t max_name_chars = 64;

Reply read_reply(std::string_view body);

}  // namespace country

class GeoData : public eng::Component {
public:
    static void describe(eng::Describe<GeoData>& d);
    void start() override;

    eng::Routine WaitForRequest();
    // After every scene load: look up again while the stored country is the excluded one.
    void on_scene_loaded();

    bool request_pending() const;

private:
    void take_reply(const eng::WebRequest& reply);

    std::shared_ptr<eng::WebRequest> request;
};

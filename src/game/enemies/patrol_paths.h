// Path containers: one patrol path (or one list of attack positions) as a
// list of position objects, and the per-spawn-number set of them that lives on
// the object tagged "dest_wand".
#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
template <class S>
class DescribeStruct;
}  // namespace eng

struct patrol_path {
    static void describe(eng::DescribeStruct<patrol_path>& d);
    std::vector<eng::ObjectRef> trasn;
};

class patrol_path_set : public eng::Component {
public:
    static void describe(eng::Describe<patrol_path_set>& d);

    // The path of a spawn number; null (with one log line naming the owner) when
    // the number indexes no path or the path is empty.
    const std::vector<eng::ObjectRef>* path_of(int spawn_id, const char* who) const;

    std::vector<patrol_path> class_of_trans_array;
};

namespace enemies {
// The list of a spawn number in a set of lists; null with a log line when out of range or empty.
const std::vector<eng::ObjectRef>* list_of(const std::vector<patrol_path>& lists, int spawn_id, const char* who,
                                           const char* what);
}  // namespace enemies

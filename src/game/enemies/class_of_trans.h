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

struct class_of_trans {
    static void describe(eng::DescribeStruct<class_of_trans>& d);
    std::vector<eng::ObjectRef> trasn;
};

class array_class_of_trans : public eng::Component {
public:
    static void describe(eng::Describe<array_class_of_trans>& d);

    // The path of a spawn number; null (with one log line naming the owner) when
    // the number indexes no path or the path is empty.
    const std::vector<eng::ObjectRef>* path_of(int spawn_id, const char* who) const;

    std::vector<class_of_trans> class_of_trans_array;
};

namespace enemies {
// The list of a spawn number in a set of lists; null with a log line when out of range or empty.
const std::vector<eng::ObjectRef>* list_of(const std::vector<class_of_trans>& lists, int spawn_id, const char* who,
                                           const char* what);
}  // namespace enemies

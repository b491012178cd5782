/*
 * Turns a spawn number into its list of position objects, logging a warning and giving null when
 * the number indexes nothing or its list is empty. The component's path_of only forwards its own
 * lists to the shared list_of, so a caller gets either null or a list with at least one entry.
 */
#include "game/enemies/class_of_trans.h"

#include <string>

#include "engine/describe.h"
#include "engine/log.h"

void class_of_trans::describe(eng::DescribeStruct<class_of_trans>& d) { d.field("trasn", &class_of_trans::trasn); }

void array_class_of_trans::describe(eng::Describe<array_class_of_trans>& d) {
    d.field("class_of_trans_array", &array_class_of_trans::class_of_trans_array);
}

const std::vector<eng::ObjectRef>* array_class_of_trans::path_of(int spawn_id, const char* who) const {
    return enemies::list_of(class_of_trans_array, spawn_id, who, "patrol path");
}

namespace enemies {

const std::vector<eng::ObjectRef>* list_of(const std::vector<class_of_trans>& lists, int spawn_id, const char* who,
                                           const char* what) {
    if (spawn_id < 0 || spawn_id >= static_cast<int>(lists.size())) {
        eng::log_warning(std::string(who) + ": spawn number " + std::to_string(spawn_id) + " has no " + what + " (" +
                         std::to_string(lists.size()) + " defined); the soldier stays where it is");
        return nullptr;
    }
    const std::vector<eng::ObjectRef>& list = lists[spawn_id].trasn;
    if (list.empty()) {
        eng::log_warning(std::string(who) + ": the " + what + " of spawn number " + std::to_string(spawn_id) +
                         " is empty; the soldier stays where it is");
        return nullptr;
    }
    // Points into the lists passed in, so it holds only until they are changed or destroyed.
    return &list;
}

}  // namespace enemies

MM_COMPONENT(array_class_of_trans)

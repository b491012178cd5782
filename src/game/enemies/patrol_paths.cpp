/*
 * Looks up the list of positions that belongs to a spawn number. Both path_of and
 * dest_positions::attack_positions go through list_of, which differs between them only in the
 * wording of its log line.
 */
#include "game/enemies/patrol_paths.h"

#include <string>

#include "engine/describe.h"
#include "engine/log.h"

void patrol_path::describe(eng::DescribeStruct<patrol_path>& d) { d.field("trasn", &patrol_path::trasn); }

void patrol_path_set::describe(eng::Describe<patrol_path_set>& d) {
    d.field("class_of_trans_array", &patrol_path_set::class_of_trans_array);
}

const std::vector<eng::ObjectRef>* patrol_path_set::path_of(int spawn_id, const char* who) const {
    return enemies::list_of(class_of_trans_array, spawn_id, who, "patrol path");
}

namespace enemies {

const std::vector<eng::ObjectRef>* list_of(const std::vector<patrol_path>& lists, int spawn_id, const char* who,
                                           const char* what) {
    // With four lists the valid numbers are 0 to 3; the unset number -1 is refused here as well.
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
    // Points into the caller's lists, so it is valid only while they are unchanged. The list is
    // not empty, but single entries may still be unset.
    return &list;
}

}  // namespace enemies

MM_COMPONENT_NAMED(patrol_path_set, "array_class_of_trans")

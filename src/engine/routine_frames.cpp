// The free lists behind routine frames: one per 64-byte size class up to 2 KiB. A freed
// frame goes back on its class's list and the next routine of that class takes it.
#include <array>
#include <new>
#include <vector>

#include "engine/routine.h"

namespace eng {
namespace {

// Under AddressSanitizer every frame goes to the heap, so a routine used after its end is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool pooled = false;
#else
constexpr bool pooled = true;
#endif
constexpr std::size_t frame_step = 64;
constexpr std::size_t frame_classes = 32;  // up to 2 KiB

struct FrameLists {
    std::array<std::vector<void*>, frame_classes> free;
};

// Never destroyed: a routine may end in another static's destructor after this one would have gone.
FrameLists& lists() {
    static FrameLists* l = new FrameLists;
    return *l;
}

std::size_t class_of(std::size_t size) { return (size + frame_step - 1) / frame_step; }

}  // namespace

void* allocate_routine_frame(std::size_t size) {
    const std::size_t c = class_of(size);
    if (!pooled || c == 0 || c > frame_classes) return ::operator new(size);
    std::vector<void*>& list = lists().free[c - 1];
    if (list.empty()) return ::operator new(c * frame_step);
    void* p = list.back();
    list.pop_back();
    return p;
}

void free_routine_frame(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    const std::size_t c = class_of(size);
    if (!pooled || c == 0 || c > frame_classes) {
        ::operator delete(frame);
        return;
    }
    std::vector<void*>& list = lists().free[c - 1];
    try {
        list.push_back(frame);
    } catch (...) {
        ::operator delete(frame);
    }
}

}  // namespace eng

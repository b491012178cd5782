// World::step and the per-frame machinery: starts, hooks, timed calls, routines.
#include <algorithm>

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/message_log.h"
#include "engine/platform/store.h"
#include "engine/world.h"

namespace eng {

// Runs one whole frame. The numbered stages depend on their order: a component gets no update
// before run_starts has marked it started, and late_update sees what the systems' animate has
// done.
void World::step(float unscaled_dt) {
    // Kept so that a step made while another world is current can hand back to it. With no earlier
    // world, this one stays current after the frame.
    World* previous = current_world();
    set_current_world(this);
    in_frame_ = true;

    // 1. Input.
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->begin_frame();

    // 2. Time.
    TimeState& t = time_;
    ++t.frame;
    // A negative delta counts as 0 and a long stall as max_delta. Everything below, realtime
    // included, adds up this clamped value, so it can lag behind the wall clock.
    t.unscaled_delta = std::clamp(unscaled_dt, 0.0f, t.max_delta);
    t.delta = t.unscaled_delta * t.time_scale;
    t.time += t.delta;
    t.unscaled_time += t.unscaled_delta;
    t.realtime += t.unscaled_delta;

    integrate_new_components();

    // 3. Fixed steps.
    run_fixed_steps();

    // 4. start, 5. update.
    run_starts();
    // Indexing and reading size() anew each round keep the loop valid if an update lengthens the
    // list.
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        Component* c = updates_[i];
        if (c->started_ && c->enabled_ && !c->destroyed_ && c->owner_->active_in_hierarchy_) c->update();
    }

    // 6. Timed calls and routines.
    run_timers();
    run_routines(false);

    // 7. Animation.
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->animate(t.delta);

    // 8. late_update.
    for (std::size_t i = 0; i < late_updates_.size(); ++i) {
        Component* c = late_updates_[i];
        if (c->started_ && c->enabled_ && !c->destroyed_ && c->owner_->active_in_hierarchy_) c->late_update();
    }

    // 9. End of frame.
    run_routines(true);
    // Due times are in game time, so a time scale of 0 holds these back. An object already gone
    // resolves to null and its entry is simply dropped.
    for (auto it = delayed_destroys_.begin(); it != delayed_destroys_.end();) {
        if (it->second <= t.time) {
            if (GameObject* o = resolve(it->first)) destroy(*o);
            it = delayed_destroys_.erase(it);
        } else {
            ++it;
        }
    }
    run_destroys();
    compact_lists();
    finish_scene_loads();
    if (store_) store_->flush();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->end_frame();

    in_frame_ = false;
    set_current_world(previous ? previous : this);
}

// Spends the frame's game time in equal steps and carries the rest over. With a fixed_delta of
// 0.02, an empty accumulator and a delta of 0.05, two steps run and 0.01 waits for the next frame.
// While time stands still the carried rest is left as it is.
void World::run_fixed_steps() {
    TimeState& t = time_;
    if (t.time_scale <= 0.0f) return;
    fixed_accumulator_ += t.delta;
    int steps = 0;
    // The small tolerance lets a step run when rounding leaves the sum a hair under fixed_delta.
    while (fixed_accumulator_ + 1e-9 >= t.fixed_delta && steps < t.max_fixed_steps) {
        fixed_accumulator_ -= t.fixed_delta;
        ++steps;
        t.fixed_time += t.fixed_delta;
        t.in_fixed_step = true;
        // Components come before the systems' fixed_step, so what fixed_update changes is seen by
        // the systems in the same step. New components are skipped here until run_starts, later in
        // the frame, has started them.
        for (std::size_t i = 0; i < fixed_updates_.size(); ++i) {
            Component* c = fixed_updates_[i];
            if (c->started_ && c->enabled_ && !c->destroyed_ && c->owner_->active_in_hierarchy_) c->fixed_update();
        }
        for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->fixed_step(t.fixed_delta);
        t.in_fixed_step = false;
    }
    // At the limit the backlog is dropped, so one slow frame does not burden the next ones. With
    // steps of 0.02 and a limit of 5, a delta of 0.15 runs five steps and forgets 0.05; fixed_time
    // then falls behind time.
    if (steps == t.max_fixed_steps) fixed_accumulator_ = 0.0;
}

void World::run_starts() {
    // start may create components; those join next frame.
    std::size_t n = pending_start_.size();
    // Components that cannot start yet are packed to the front in their old order and tried again
    // next frame; destroyed ones drop out.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = pending_start_[i];
        if (c->destroyed_) continue;
        if (c->enabled_ && c->awoken_ && c->owner_->active_in_hierarchy_) {
            // Set even without a start hook, because the update loops test this flag, and set
            // before start() runs.
            c->started_ = true;
            if (c->type_->hooks & hook_start) c->start();
        } else {
            pending_start_[kept++] = c;
        }
    }
    // Entries appended during the loop (none expected) are kept after the survivors.
    std::move(pending_start_.begin() + n, pending_start_.end(), pending_start_.begin() + kept);
    // If one of three entries survives and one was appended meanwhile, n is 3, kept is 1 and the
    // list ends with 1 + (4 - 3) = 2 entries.
    pending_start_.resize(kept + (pending_start_.size() - n));
}

// ---------------------------------------------------------------- timed calls

void World::add_timer(Component& c, Name method, double delay, double interval) {
    // A negative delay means due at once. An interval of zero or less makes a timer that fires
    // once.
    timers_.push_back({c.id(), method, time_.time + std::max(0.0, delay), interval, false});
}

void World::cancel_timers(Component& c, Name method) {
    // Timers are only marked here, since a timed method may cancel timers while run_timers is
    // walking the list by index. An empty name matches every timer of the component.
    for (auto& t : timers_)
        if (t.component == c.id() && (method.empty() || t.method == method)) t.dead = true;
}

bool World::has_timer(const Component& c, Name method) const {
    for (const auto& t : timers_)
        if (!t.dead && t.component == c.id() && (method.empty() || t.method == method)) return true;
    return false;
}

void World::run_timers() {
    // Timers added by the calls below lie past n and wait for the next frame, even with no delay.
    // Entries are indexed afresh each time because such an addition can move the vector's storage.
    std::size_t n = timers_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (timers_[i].dead || timers_[i].due > time_.time) continue;
        Component* c = resolve(timers_[i].component);
        if (!c || c->destroyed_) {
            timers_[i].dead = true;
            continue;
        }
        Name method = timers_[i].method;
        // Counting from the old due time, not from now, keeps the average rate. A timer due at 1.0
        // with interval 0.5, run at 1.7, is next due at 1.5 and so fires again next frame: at most
        // one call a frame. A single-shot timer is dead before its call, so the method may invoke
        // itself again.
        if (timers_[i].interval > 0.0) timers_[i].due += timers_[i].interval;
        else timers_[i].dead = true;
        if (!c->call(method)) log_warning("invoke: " + c->type().name + " has no method " + method.str());
    }
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.dead; }),
                  timers_.end());
}

// ---------------------------------------------------------------- routines

RoutineHandle World::start_routine(Component& owner, Routine::Handle handle) {
    // The world owns the handle from here on, so a refused routine must have its coroutine
    // destroyed before returning.
    if (!handle) return {};
    if (!owner.owner_->active_in_hierarchy_ || owner.destroyed_) {
        log_warning("cannot start a routine on inactive object " + owner.owner_->name());
        handle.destroy();
        return {};
    }
    RoutineEntry e;
    e.id = next_routine_id_++;
    e.owner = owner.id();
    e.object = owner.owner_->id();
    e.handle = handle;
    routines_.push_back(e);
    // The routine runs at once up to its first wait, so it may already have finished when its
    // handle is returned.
    resume(routines_.size() - 1);
    return {e.id};
}

bool World::resume(std::size_t index) {
    // The stack of running ids tells resume_child_wait who is waiting, and stops run_routines from
    // erasing entries, which keeps indices valid through nested resumes.
    running_stack_.push_back(routines_[index].id);
    Routine::Handle h = routines_[index].handle;
    // Cleared first so that an old wait cannot linger; run_routines treats none like next_frame.
    h.promise().wait = WaitKind::none;
    h.resume();
    running_stack_.pop_back();
    // The vector may have grown during the resume: look the entry up again.
    RoutineEntry& e = routines_[index];
    e.suspended_frame = time_.frame;
    if (h.done()) e.dead = true;
    return !e.dead;
}

void World::resume_child_wait(Routine::Handle parent, Routine::Handle child) {
    // The parent is the routine now running, so it is on top of the stack. Its component becomes
    // the child's owner too.
    std::uint32_t parent_id = running_stack_.empty() ? 0 : running_stack_.back();
    Component* owner = nullptr;
    for (auto& r : routines_)
        if (r.id == parent_id) owner = resolve(r.owner);
    // With no owner left the child never runs: its coroutine is freed here and the parent goes on
    // next frame.
    if (!owner) {
        child.destroy();
        parent.promise().wait = WaitKind::next_frame;
        return;
    }
    RoutineHandle h = start_routine(*owner, child);
    parent.promise().wait = WaitKind::routine;
    parent.promise().child = h.id;
}

void World::stop_routine(RoutineHandle h) {
    // Only marked: the routine may be stopping itself, and a running coroutine must not be
    // destroyed. Its frame is freed at the end of a run_routines pass. Children it started are not
    // stopped with it.
    for (auto& r : routines_)
        if (r.id == h.id) r.dead = true;
}

void World::stop_routines_of(Component& c) {
    for (auto& r : routines_)
        if (r.owner == c.id()) r.dead = true;
}

// Called twice a frame: the first pass resumes ordinary waits, the second only those for the end
// of the frame. Routines started during a pass lie past n and are not visited in it.
void World::run_routines(bool end_of_frame_pass) {
    std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (routines_[i].dead) continue;
        // This refers into the coroutine's own frame, not the vector, so it survives growth of
        // routines_.
        auto& p = routines_[i].handle.promise();
        // Keeps a routine started in update, which suspends in frame 10, from being resumed by the
        // same frame's pass; it goes on in frame 11.
        bool later_frame = time_.frame > routines_[i].suspended_frame;
        bool due = false;
        switch (p.wait) {
            case WaitKind::end_of_frame: due = end_of_frame_pass; break;
            case WaitKind::none:
            case WaitKind::next_frame: due = !end_of_frame_pass && later_frame; break;
            case WaitKind::game_seconds: due = !end_of_frame_pass && later_frame && time_.time >= p.until_time; break;
            case WaitKind::real_seconds:
                due = !end_of_frame_pass && later_frame && time_.realtime >= p.until_time;
                break;
            case WaitKind::until: due = !end_of_frame_pass && later_frame && (!p.predicate || p.predicate()); break;
            case WaitKind::routine: {
                // No later-frame test here: a parent started in update whose child ended at once
                // goes on in the same frame. A stopped or already erased child counts as ended.
                due = !end_of_frame_pass;
                for (const auto& r : routines_)
                    if (r.id == p.child && !r.dead) due = false;
                break;
            }
        }
        if (due) resume(i);
    }
    // Free finished and stopped routines; none of them is running now.
    if (running_stack_.empty()) {
        for (auto& r : routines_)
            if (r.dead && r.handle) {
                r.handle.destroy();
                r.handle = {};
            }
        routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RoutineEntry& r) { return r.dead; }),
                        routines_.end());
    }
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    p.wait = kind;
    const TimeState& t = world().time();
    // The wait is turned into an absolute time at the moment of suspension. Game seconds stretch
    // with time_scale; real seconds do not.
    if (kind == WaitKind::game_seconds) p.until_time = t.time + seconds;
    if (kind == WaitKind::real_seconds) p.until_time = t.realtime + seconds;
    p.predicate = std::move(predicate);
}

void Routine::ChildAwaiter::await_suspend(Handle parent) { world().resume_child_wait(parent, child); }

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown only to learn its type. Nothing leaves this handler, so a failing routine does
        // not break the frame.
        throw;
    } catch (const std::exception& e) {
        log_error(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        log_error("routine stopped by an exception");
    }
}

// ---------------------------------------------------------------- component helpers

void Component::set_enabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    owner_->world().on_set_enabled(*this, on);
}

bool Component::is_active_and_enabled() const { return enabled_ && !destroyed_ && owner_->active_in_hierarchy(); }

bool Component::compare_tag(std::string_view tag) const { return owner_->compare_tag(Name::find(tag)); }

bool Component::call(Name method, const Arg& arg) {
    World& w = owner_->world();
    const MethodEntry* m = type_->find_method(method);
    // Noted before the missing-method return, so the log also holds calls that found no method.
    if (MessageLog* log = w.message_log()) log->note(*owner_, method, arg, m != nullptr);
    if (!m) return false;
    World::DestroyHold hold(w);
    // A false return means the argument did not fit. That is reported, yet the call still returns
    // true, which says only that the method exists.
    if (!m->thunk(*this, arg, m->fn.data())) detail::report_bad_arg(*this, *m, arg);
    return true;
}

RoutineHandle Component::start_routine(Routine routine) { return owner_->world().start_routine(*this, routine.release()); }

RoutineHandle Component::start_routine(Name method) {
    if (!call(method)) log_warning("start_routine: " + type_->name + " has no method " + method.str());
    // The handle is empty even if the method started a routine, so it cannot be used to stop it.
    return {};
}

void Component::stop_routine(RoutineHandle h) { owner_->world().stop_routine(h); }
void Component::stop_all_routines() { owner_->world().stop_routines_of(*this); }
void Component::invoke(Name method, double seconds) { owner_->world().add_timer(*this, method, seconds, -1.0); }
void Component::invoke_repeating(Name method, double seconds, double interval) {
    // add_timer would take an interval of zero or less as single-shot. The tiny one keeps it
    // repeating, in effect once a frame.
    owner_->world().add_timer(*this, method, seconds, interval > 0 ? interval : 0.0001);
}
void Component::cancel_invoke() { owner_->world().cancel_timers(*this, Name()); }
void Component::cancel_invoke(Name method) {
    // cancel_timers reads an empty name as all timers, so an empty name is ignored here.
    if (!method.empty()) owner_->world().cancel_timers(*this, method);
}
bool Component::is_invoking(Name method) const { return owner_->world().has_timer(*this, method); }

namespace detail {
void report_bad_arg(const Component& self, const MethodEntry& m, const Arg& a) {
    log_warning(self.type().name + "." + m.name.str() + " cannot take an argument of kind " +
                arg_kind_name(a.kind));
}
void start_returned_routine(Component& self, Routine routine) { self.start_routine(std::move(routine)); }
}  // namespace detail

const char* arg_kind_name(Arg::Kind kind) {
    switch (kind) {
        case Arg::Kind::none: return "none";
        case Arg::Kind::boolean: return "bool";
        case Arg::Kind::integer: return "int";
        case Arg::Kind::real: return "float";
        case Arg::Kind::string: return "string";
        case Arg::Kind::vector: return "vector";
        case Arg::Kind::object: return "object";
        case Arg::Kind::component: return "component";
    }
    return "?";
}

}  // namespace eng

#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Trace.h"

namespace Engine {
namespace {
// The worlds made current, the current one last. A world appears once for its construction and
// once more for every step or CurrentScope it is in; it leaves entirely when it is destroyed.
std::vector<World*>& CurrentStack() {
    static std::vector<World*> stack;
    return stack;
}

void PopCurrent(World* world) {
    auto& stack = CurrentStack();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if (*it == world) {
            stack.erase(std::next(it).base());
            return;
        }
    }
}
}  // namespace

World::World(std::unique_ptr<Clock> clock)
    : clock_(std::move(clock)), scheduler_(frameTime_), lastClock_(clock_->Now()) {
    CurrentStack().push_back(this);
}

World::~World() {
    {
        // Shutdown handlers and service destructors read this world's time and services.
        CurrentScope current(*this);
        Shutdown();
        // Services may still refer to each other while they go; drop them newest first.
        while (!services_.empty()) {
            ++servicesVersion_;  // a service that goes is found no more, also by the others
            services_.pop_back();
        }
    }
    std::erase(CurrentStack(), this);
}

World* World::Current() {
    auto& stack = CurrentStack();
    return stack.empty() ? nullptr : stack.back();
}

World::CurrentScope::CurrentScope(World& world) : world_(world) {
    CurrentStack().push_back(&world_);
}

World::CurrentScope::~CurrentScope() {
    PopCurrent(&world_);
}

GameObject* World::CreateGameObject(std::string name, GameObject* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(this, std::move(name)));
    GameObject* raw = owned.get();
    raw->parent_ = parent;
    raw->activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    if (parent)
        parent->children_.push_back(std::move(owned));
    else
        roots_.push_back(std::move(owned));
    NotifyHierarchy(raw);
    return raw;
}

GameObject* World::BeginConstruction(std::string name, GameObject* parent) {
    GameObject* root = CreateGameObject(std::move(name), parent);
    root->constructing_ = true;
    return root;
}

void World::FinishConstruction(GameObject* root) {
    if (!root || !root->constructing_) return;
    root->constructing_ = false;
    // Active flags were set while nothing woke; bring the cached hierarchy flags up to date
    // before waking, so every Awake sees the final tree.
    std::function<void(GameObject*, bool)> settle = [&](GameObject* o, bool parentActive) {
        o->activeInHierarchy_ = parentActive && o->activeSelf_;
        for (auto& c : o->children_)
            settle(c.get(), o->activeInHierarchy_);
    };
    settle(root, root->parent_ ? root->parent_->activeInHierarchy_ : true);
    root->AwakeTree();
}

void World::Register(Component* c) {
    c->registryIndex_ = components_.size();
    components_.push_back(c);
}

void World::AddSceneObserver(SceneObserver* observer) {
    if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

void World::RemoveSceneObserver(SceneObserver* observer) {
    std::erase(observers_, observer);
}

void World::ComponentEnabled(Component* c) {
    if (!c->started_)
        startQueue_.push_back(c->registryIndex_);
    else
        JoinUpdates(c);
    for (SceneObserver* o : observers_)
        o->OnComponentEnabledChanged(*c, true);
}

void World::ComponentDisabled(Component* c) {
    LeaveUpdates(c);
    for (SceneObserver* o : observers_)
        o->OnComponentEnabledChanged(*c, false);
}

void World::JoinUpdates(Component* c) {
    if (c->inUpdates_ || c->updateUnused_) return;
    c->inUpdates_ = true;
    // While the phase runs, one that comes after the component updating now is still reached
    // in this frame (inserting behind the current place keeps the walk valid).
    if (updating_ && c->sequence_ <= updatingSequence_) {
        joining_.push_back(c);
        return;
    }
    // Its old slot, left empty when it left, is still its place unless the list closed up or
    // moved (then the search below finds the slot by its sequence).
    if (OwnsUpdateSlot(c)) {
        updates_[c->updateSlot_].component = c;
        --deadUpdates_;
        return;
    }
    Updater u{c->sequence_, c};
    if (updates_.empty() || updates_.back().sequence < u.sequence) {
        c->updateSlot_ = updates_.size();
        updates_.push_back(u);
        return;
    }
    auto at = std::lower_bound(updates_.begin(), updates_.end(), u.sequence,
                               [](const Updater& e, uint64_t s) { return e.sequence < s; });
    const size_t from = static_cast<size_t>(at - updates_.begin());
    if (at != updates_.end() && at->sequence == u.sequence) {
        at->component = c;  // its old, empty slot, moved by an insertion before it
        c->updateSlot_ = from;
        --deadUpdates_;
        return;
    }
    updates_.insert(at, u);
    for (size_t i = from; i < updates_.size(); ++i)
        if (Component* moved = updates_[i].component) moved->updateSlot_ = i;
}

bool World::OwnsUpdateSlot(const Component* c) const {
    // Sequences are unique, so a slot with the component's sequence is the component's.
    return c->updateSlot_ < updates_.size() && updates_[c->updateSlot_].sequence == c->sequence_;
}

void World::LeaveUpdates(Component* c) {
    if (!c->inUpdates_) return;
    c->inUpdates_ = false;
    if (OwnsUpdateSlot(c) && updates_[c->updateSlot_].component == c) {
        updates_[c->updateSlot_].component = nullptr;  // the slot keeps its sequence
        ++deadUpdates_;
        return;
    }
    std::erase(joining_, c);
}

void World::MergeJoining() {
    auto joining = std::move(joining_);
    joining_.clear();
    for (Component* c : joining) {
        c->inUpdates_ = false;
        JoinUpdates(c);
    }
    if (deadUpdates_ > 64 && deadUpdates_ * 2 > updates_.size()) {
        std::erase_if(updates_, [](const Updater& u) { return u.component == nullptr; });
        for (size_t i = 0; i < updates_.size(); ++i)
            updates_[i].component->updateSlot_ = i;
        deadUpdates_ = 0;
    }
}

void World::Unregister(Component* c) {
    LeaveUpdates(c);
    if (c->registryIndex_ < components_.size() && components_[c->registryIndex_] == c) {
        components_[c->registryIndex_] = nullptr;
        ++deadComponents_;
    }
    c->registryIndex_ = SIZE_MAX;
}

size_t World::componentCount() const {
    return components_.size() - deadComponents_;
}

void World::Destroy(GameObject* object) {
    if (!object || object->destroyPending_) return;
    object->destroyPending_ = true;
    pendingObjects_.emplace_back(object);
    NotifyHierarchy(object);  // it no longer takes part in layout, drawing or hit tests
}

void World::Destroy(Component* component) {
    if (!component || component->destroyPending_) return;
    if (component == component->gameObject()->rectTransform()) {
        Log::Error("Destroy: the RectTransform of '" + component->gameObject()->Path() +
                   "' cannot be removed; destroy the object instead");
        return;
    }
    component->destroyPending_ = true;
    pendingComponents_.emplace_back(component);
    for (SceneObserver* o : observers_)
        o->OnComponentEnabledChanged(*component, false);
}

void World::DestroyImmediate(GameObject* object) {
    if (!object) return;
    DestroyTree(object);
    Detach(object).reset();
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    while (object->parent_)
        object = object->parent_;
    object->keepOnSceneChange_ = true;
}

void World::UnloadScene() {
    std::vector<Ref<GameObject>> doomed;
    for (auto& r : roots_)
        if (!r->keepOnSceneChange_) doomed.emplace_back(r.get());
    for (auto& r : doomed)
        if (r) DestroyImmediate(r.Get());
}

void World::Shutdown() {
    CurrentScope current(*this);
    // Disable first (leave-time writers and the like run while everything still exists), then
    // destroy. Objects that those handlers create go in a further round, so none outlives the
    // world's own lists.
    for (int round = 0; round < 8 && !roots_.empty(); ++round) {
        std::vector<Ref<GameObject>> all;
        for (auto& r : roots_)
            all.emplace_back(r.get());
        for (auto& r : all)
            if (r) r->SetActive(false);
        for (auto& r : all)
            if (r) DestroyImmediate(r.Get());
    }
    if (!roots_.empty()) {
        Log::Error(
            "World::Shutdown: shutdown handlers keep creating objects; the last ones are "
            "dropped without OnDisable and OnDestroy");
        for (auto& r : roots_)
            NotifyHierarchy(r.get());
        roots_.clear();
    }
    pendingObjects_.clear();
    pendingComponents_.clear();
}

namespace {
// Calls `visit` on `object` and then on its subtree, in pre-order.
template <class F>
void ForEachInTree(GameObject* object, F& visit) {
    visit(object);
    const auto& children = object->children();
    for (size_t i = 0; i < children.size(); ++i)
        ForEachInTree(children[i].get(), visit);
}
}  // namespace

void World::DestroyTree(GameObject* object) {
    object->destroyPending_ = true;
    // Pre-order: OnDisable of everything active, then OnDestroy of everything awake. A handler
    // may destroy part of the tree at once; the components are held by their slots in the
    // registry, which read null once a component is freed (and are not closed up while a tree is
    // being destroyed), so what went is skipped without a weak handle per component.
    ++slotsHeld_;
    std::vector<size_t> slots;
    auto collect = [&slots](GameObject* o) {
        for (auto& c : o->components_)
            slots.push_back(c->registryIndex_);
    };
    ForEachInTree(object, collect);
    for (size_t slot : slots)
        if (Component* c = InSlot(slot); c && c->enableNotified_) c->NotifyDisable();
    for (size_t slot : slots) {
        Component* c = InSlot(slot);
        if (!c) continue;
        c->destroyPending_ = true;
        if (c->awoken_) c->OnDestroy();
    }
    --slotsHeld_;
    // Each component leaves the scheduler and the registry as it is freed (~Component), which
    // also covers what the handlers added, without a further walk over the tree.
}

std::unique_ptr<GameObject> World::Detach(GameObject* object) {
    NotifyHierarchy(object);
    auto& list = object->parent_ ? object->parent_->children_ : roots_;
    // From the back: what goes is most often what came last (a transcript's newest bubble).
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->get() == object) {
            auto owned = std::move(*it);
            list.erase(std::next(it).base());
            object->parent_ = nullptr;
            return owned;
        }
    }
    return nullptr;
}

void World::FlushDestroys() {
    // Destroying may destroy more; keep going until nothing is pending.
    for (int round = 0; round < 64 && (!pendingObjects_.empty() || !pendingComponents_.empty());
         ++round) {
        auto components = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (auto& ref : components) {
            Component* c = ref.Get();
            if (!c) continue;
            if (c->enableNotified_) c->NotifyDisable();
            if (c->awoken_) c->OnDestroy();
            GameObject* owner = c->gameObject();
            auto& list = owner->components_;
            auto it =
                std::find_if(list.begin(), list.end(),
                             [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
            if (it != list.end())
                list.erase(it);  // ~Component forgets its scheduled calls
            else
                scheduler_.ForgetOwner(c);
        }
        auto objects = std::move(pendingObjects_);
        pendingObjects_.clear();
        for (auto& ref : objects) {
            GameObject* o = ref.Get();
            if (!o) continue;
            DestroyTree(o);
            Detach(o).reset();
        }
    }
    if (slotsHeld_ == 0 && deadComponents_ > 64 && deadComponents_ * 2 > components_.size())
        CloseUpRegistry();
}

void World::CloseUpRegistry() {
    // Order is kept, so a slot's new place is the number of live slots before it; the start
    // queue's slots move with their components (a freed one's entry is dropped).
    std::vector<size_t> moved(components_.size(), SIZE_MAX);
    size_t live = 0;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c) continue;
        moved[i] = live;
        c->registryIndex_ = live;
        components_[live++] = c;
    }
    components_.resize(live);
    deadComponents_ = 0;
    std::erase_if(startQueue_, [&moved](size_t& slot) {
        slot = slot < moved.size() ? moved[slot] : SIZE_MAX;
        return slot == SIZE_MAX;
    });
}

GameObject* World::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->name_ != head || !r->activeInHierarchy_ || r->destroyPending_) continue;
        if (slash == std::string_view::npos) return r.get();
        GameObject* found = r->Find(path.substr(slash + 1));
        if (found && found->activeInHierarchy_) return found;
    }
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    std::function<GameObject*(GameObject*)> search = [&](GameObject* o) -> GameObject* {
        if (!o->activeInHierarchy_ || o->destroyPending_) return nullptr;
        if (o->tag_ == tag) return o;
        for (auto& c : o->children_)
            if (GameObject* f = search(c.get())) return f;
        return nullptr;
    };
    for (auto& r : roots_)
        if (GameObject* f = search(r.get())) return f;
    return nullptr;
}

void World::AddSystem(FramePhase phase, FrameSystem* system) {
    systems_.emplace_back(phase, system);
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](auto& a, auto& b) { return a.first < b.first; });
}

void World::RemoveSystem(FrameSystem* system) {
    std::erase_if(systems_, [system](auto& s) { return s.second == system; });
}

void World::RunStarts() {
    if (startQueue_.empty()) return;
    // In creation order, as a walk over every component would: a component enabled by a Start
    // starts in this frame when it comes later in that order (and existed when the phase began);
    // otherwise it waits for the next frame.
    // Components are held by their registry slots (a freed one's slot reads null), which stay
    // where they are while the phase runs.
    ++slotsHeld_;
    using Entry = StartEntry;
    auto later = [](const Entry& a, const Entry& b) { return a.first > b.first; };
    // Components are queued mostly in the order they were created: those go into a sorted run
    // taken from the front, the others (an object shown again, say) into a heap, and the next
    // to start is the lower of the two fronts. A frame that starts thousands in order (a long
    // transcript rebuilt) then pays no heap's log n for each.
    // The lists of the last phase are taken for their room (a Start that steps the world again
    // would find them empty and make its own).
    std::vector<Entry> run = std::move(startRun_);
    std::vector<Entry> heap = std::move(startHeap_);
    std::vector<size_t> deferred = std::move(startDeferred_);
    run.clear();
    heap.clear();
    deferred.clear();
    size_t head = 0;
    auto take = [&] {
        for (size_t slot : startQueue_) {
            Component* c = InSlot(slot);
            if (!c || c->started_) continue;
            if (run.size() == head || run.back().first <= c->sequence_) {
                run.emplace_back(c->sequence_, slot);
            } else {
                heap.emplace_back(c->sequence_, slot);
                std::push_heap(heap.begin(), heap.end(), later);
            }
        }
        startQueue_.clear();
    };
    auto next = [&] {
        if (head < run.size() && (heap.empty() || run[head].first <= heap.front().first))
            return run[head++];
        std::pop_heap(heap.begin(), heap.end(), later);
        const Entry entry = heap.back();
        heap.pop_back();
        return entry;
    };
    take();
    const uint64_t limit = nextSequence_;
    uint64_t cursor = 0;
    bool any = false;
    while (head < run.size() || !heap.empty()) {
        const Entry entry = next();
        Component* c = InSlot(entry.second);
        if (!c || c->started_) continue;
        if (entry.first >= limit || (any && entry.first <= cursor)) {
            deferred.push_back(entry.second);
            continue;
        }
        cursor = entry.first;
        any = true;
        // Not active now: it is queued again when it is next enabled.
        if (!c->awoken_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->Start();
        if (InSlot(entry.second) == c && c->enableNotified_) JoinUpdates(c);
        take();
    }
    startQueue_.insert(startQueue_.end(), deferred.begin(), deferred.end());
    startRun_ = std::move(run);
    startHeap_ = std::move(heap);
    startDeferred_ = std::move(deferred);
    --slotsHeld_;
}

void World::RunUpdates() {
    MergeJoining();
    updating_ = true;
    updatingSequence_ = 0;
    for (size_t i = 0; i < updates_.size(); ++i) {
        Component* c = updates_[i].component;
        if (!c || !c->started_ || !c->isActiveAndEnabled()) continue;
        updatingSequence_ = updates_[i].sequence;
        c->Update();
        if (updates_[i].component == c && c->updateUnused_) LeaveUpdates(c);
    }
    updating_ = false;
    MergeJoining();
}

void World::Step(float deltaTime) {
    CurrentScope current(*this);
    // Trace lines other threads emitted since the last frame, at the time they came in.
    Trace::FlushPending();
    float delta = deltaTime;
    if (VirtualClock* vc = virtualClock()) {
        vc->Advance(deltaTime);
    } else {
        double now = clock_->Now();
        delta = static_cast<float>(now - lastClock_);
    }
    lastClock_ = clock_->Now();
    frameTime_.delta = delta;
    frameTime_.time += delta;
    ++frameTime_.frames;

    // The systems of the phase as it begins (a Tick may add or remove systems), copied to the
    // stack: a frame allocates nothing for them.
    auto runPhase = [this, delta](FramePhase phase) {
        constexpr size_t kInline = 16;
        FrameSystem* inlineList[kInline];
        std::vector<FrameSystem*> heapList;
        size_t count = 0;
        for (auto& [p, s] : systems_)
            if (p == phase) ++count;
        FrameSystem** list = inlineList;
        if (count > kInline) {
            heapList.resize(count);
            list = heapList.data();
        }
        size_t n = 0;
        for (auto& [p, s] : systems_)
            if (p == phase) list[n++] = s;
        for (size_t i = 0; i < n; ++i)
            list[i]->Tick(delta);
    };
    runPhase(FramePhase::Input);
    RunStarts();
    RunUpdates();
    scheduler_.RunFrameCallbacks();
    scheduler_.RunDue(frameTime_.time, frameTime_.frames);
    runPhase(FramePhase::Physics);
    runPhase(FramePhase::Tweens);
    runPhase(FramePhase::Layout);
    runPhase(FramePhase::Render);
    FlushDestroys();
}

std::optional<double> World::NextEventTime() const {
    const double now = frameTime_.time;
    std::optional<double> next = scheduler_.NextDueTime(now);
    auto consider = [&next](double at) {
        if (!next || at < *next) next = at;
    };
    for (size_t slot : startQueue_)
        if (InSlot(slot)) consider(now);
    if (!joining_.empty()) consider(now);
    for (const auto& [phase, system] : systems_)
        if (std::optional<double> in = system->NextEventIn()) consider(now + std::max(0.0, *in));
    return next;
}

void World::JumpTo(double gameTime, float minDelta) {
    double delta = std::max(gameTime - frameTime_.time, static_cast<double>(minDelta));
    Step(static_cast<float>(delta));
}

void World::Advance(double seconds, float frameTime) {
    if (frameTime <= 0) frameTime = 1.0f / 60.0f;
    int frames = static_cast<int>(seconds / frameTime + 0.5);
    for (int i = 0; i < frames; ++i)
        Step(frameTime);
}

}  // namespace Engine

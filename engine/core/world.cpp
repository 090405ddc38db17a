#include "engine/core/world.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>

#include "engine/core/log.h"

namespace engine {

World::World()
    : audio_(std::make_shared<SilentAudio>()), textMetrics_(std::make_shared<TextMetrics>()) {}

World::~World() {
  // Cancelled while the behaviours that own the sequences still exist.
  scheduler_.CancelAll();
  roots_.clear();
}

// --- frame -------------------------------------------------------------------------------

void World::Step(float realDelta) {
  // A negative delta would run both clocks backwards.
  if (realDelta < 0) realDelta = 0;
  stepping_ = true;
  keepAwake_ = false;
  ++time_.frameCount;
  time_.unscaledDeltaTime = realDelta;
  time_.deltaTime = realDelta * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.realTime += realDelta;

  // Hooks come before the starts, so a behaviour they create can start and update in this same
  // frame.
  for (auto& hook : frameHooks_) hook.run();
  RunStarts();
  DispatchInput();
  // Input handlers may have created behaviours; this second pass starts them before the updates,
  // which skip whatever has not started.
  RunStarts();
  RunUpdates();
  scheduler_.RunDue();
  tweens_.Advance(time_.deltaTime);
  AdvanceAnimators();
  scheduler_.RunEndOfFrame();
  SweepDestroyed();
  scheduler_.Sweep();
  if (requestedScene_ >= 0) SwitchScene();
  stepping_ = false;
}

double World::SecondsUntilNextFrameNeeded() const {
  if (keepAwake_ || tweens_.Active() > 0 || input_.HasQueuedEvents() || input_.pressed_ ||
      requestedScene_ >= 0 || !pendingDestroy_.empty())
    return 0;
  // Expired entries do not keep the world awake, and neither does an unstarted behaviour that is
  // inactive.
  for (auto& a : animators_)
    if (auto animator = a.lock(); animator && animator->IsPlaying()) return 0;
  for (auto& b : unstarted_)
    if (auto behaviour = b.lock(); behaviour && behaviour->IsActiveAndEnabled()) return 0;
  double seconds = scheduler_.SecondsUntilDue();
  // The earliest wake wins: with a wait due in 2 s and a hook asking for 0.5 s, the answer is 0.5.
  // An overdue hook counts as 0.
  for (auto& hook : frameHooks_)
    if (hook.wakeIn) seconds = std::min(seconds, std::max(0.0, hook.wakeIn()));
  return seconds;
}

void World::CollectLiveBehaviours(std::vector<Behaviour*>& out) const {
  out.clear();
  // Depth-first in drawing order, without recursion: a stack of nodes still to visit,
  // kept from frame to frame so a frame allocates nothing.
  std::vector<const Node*>& stack = walkStack_;
  stack.clear();
  // Pushed in reverse so the first root is popped first. With roots A and B and a child C under A,
  // the visits go A, C, B.
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    const Node* n = stack.back();
    stack.pop_back();
    // Skipping a node skips its whole subtree, because its children are never pushed.
    if (!n->active_ || n->destroyed_ || !n->live_) continue;
    for (auto& b : n->behaviours_)
      if (b->enabled_ && b->created_) out.push_back(b.get());
    for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it)
      stack.push_back(it->get());
  }
}

void World::RunStarts() {
  std::vector<std::shared_ptr<Behaviour>> ready;
  // Takes out what can start now and forgets what is gone or already started. Inactive or not yet
  // created behaviours stay listed for a later pass.
  std::erase_if(unstarted_, [&](const std::weak_ptr<Behaviour>& w) {
    auto b = w.lock();
    if (!b || b->started_) return true;
    if (!b->created_ || !b->IsActiveAndEnabled()) return false;
    ready.push_back(std::move(b));
    return true;
  });
  // Lower startOrder goes first; equal orders fall back to creation order.
  std::stable_sort(ready.begin(), ready.end(), [](auto& a, auto& b) {
    if (a->startOrder != b->startOrder) return a->startOrder < b->startOrder;
    return a->creationIndex_ < b->creationIndex_;
  });
  for (auto& b : ready) {
    // An OnStart earlier in this loop may have disabled this one; it then goes back on the list to
    // wait until it is active again.
    if (b->started_ || !b->IsActiveAndEnabled()) {
      if (!b->started_) unstarted_.push_back(b);
      continue;
    }
    // Set before the call, so a nested pass would not start it twice.
    b->started_ = true;
    b->OnStart();
  }
}

void World::RunUpdates() {
  CollectLiveBehaviours(frameList_);
  // The list was taken before any update ran, so activity is checked again: an earlier OnUpdate
  // may have disabled a later behaviour.
  for (Behaviour* b : frameList_)
    if (b->started_ && b->IsActiveAndEnabled()) b->OnUpdate();
}

void World::RegisterAnimator(Animator& animator) {
  // Registering twice must not add a second entry, or the animator would advance twice a frame.
  for (auto& a : animators_)
    if (a.lock().get() == &animator) return;
  animators_.push_back(std::static_pointer_cast<Animator>(animator.shared_from_this()));
}

void World::AdvanceAnimators() {
  // An animator registered during this loop first advances next frame.
  const std::size_t count = animators_.size();
  for (std::size_t i = 0; i < count; ++i) {
    auto animator = animators_[i].lock();
    if (animator && animator->IsActiveAndEnabled())
      animator->Advance(time_.deltaTime, time_.unscaledDeltaTime);
  }
  // A stopped animator leaves the list and has to be registered again to advance. One that is
  // playing but inactive stays, without advancing.
  std::erase_if(animators_, [](const std::weak_ptr<Animator>& a) {
    auto animator = a.lock();
    return !animator || !animator->IsPlaying();
  });
}

// --- objects -----------------------------------------------------------------------------

Node& World::CreateNode(const std::string& name, Node* parent) {
  auto node = std::make_shared<Node>(*this, name);
  Node& ref = *node;
  ref.parent_ = parent;
  (parent ? parent->children_ : roots_).push_back(std::move(node));
  // During a build the node is only recorded. It becomes live in Awaken, so behaviours do not run
  // on a half-built tree.
  if (building_ > 0)
    built_.push_back(ref.weak_from_this());
  else
    ref.live_ = true;
  return ref;
}

Node& World::CreateCanvas(const std::string& name, int sortingOrder) {
  Node& canvas = CreateNode(name);
  MakeCanvas(canvas, sortingOrder);
  return canvas;
}

void World::MakeCanvas(Node& canvas, int sortingOrder) {
  canvas.isCanvas_ = true;
  canvas.sortingOrder = sortingOrder;
  canvas.rect = RectLayout{};
  canvas.rect->sizeDelta = canvasSize_;
  canvas.SetScale(kTableUnitsPerCanvasUnit);
}

Node& World::Instantiate(const Template& tmpl, Node* parent, Vec3 position,
                         const std::string& name) {
  // Counts nested builds: a template that instantiates another raises this to 2, and only the
  // outermost call, back at 0, awakens the nodes.
  ++building_;
  Node& node = CreateNode(name, parent);
  if (tmpl) tmpl(node);
  node.SetLocalPosition(position);
  if (--building_ == 0) {
    // Moved out first, because a created hook may instantiate again and fill built_ anew while
    // this list is being walked.
    auto built = std::move(built_);
    built_.clear();
    for (auto& w : built)
      if (auto n = w.lock()) Awaken(*n);
  }
  return node;
}

void World::Awaken(Node& root) {
  if (building_ > 0) return;  // the whole build is awakened when it ends
  // First every behaviour's created hook, then the enable/disable reports, so a created
  // hook may reach its siblings.
  std::vector<Node*> nodes{&root};
  // The list grows as it is walked, parents before children, hence the index loop.
  for (std::size_t i = 0; i < nodes.size(); ++i)
    for (auto& c : nodes[i]->children_) nodes.push_back(c.get());
  for (Node* n : nodes) {
    n->live_ = true;
    // The size is read again on each turn, so behaviours that a hook appends here are reached too.
    for (std::size_t i = 0; i < n->behaviours_.size(); ++i) {
      Behaviour& b = *n->behaviours_[i];
      if (b.created_) continue;
      b.created_ = true;
      b.OnCreated();
    }
  }
  for (Node* n : nodes) {
    for (std::size_t i = 0; i < n->behaviours_.size(); ++i) {
      Behaviour& b = *n->behaviours_[i];
      const bool now = b.created_ && b.IsActiveAndEnabled();
      // Only a change is reported, so awakening a node again, as happens for children listed in
      // built_ beside their root, repeats no hook.
      if (now == b.wasActive_) continue;
      b.wasActive_ = now;
      if (now) {
        b.OnEnabled();
      } else {
        scheduler_.CancelOwnedBy(&b);
        b.OnDisabled();
      }
    }
  }
}

void World::Destroy(Node& node) {
  // A second call in the same frame does nothing, so the node is queued once.
  if (node.destroyed_) return;
  node.destroyed_ = true;
  pendingDestroy_.push_back(node.weak_from_this());
  // The subtree is freed at the end of the frame, but its sequences and delayed calls end
  // now: one due later in this frame must not act for an object that is already gone.
  std::vector<Node*> nodes{&node};
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    for (auto& c : nodes[i]->children_) nodes.push_back(c.get());
    for (auto& b : nodes[i]->behaviours_) scheduler_.CancelOwnedBy(b.get());
  }
}

// Ends a subtree from the leaves up: children first, then this node's behaviours, each getting
// OnDisabled if it was active and OnDestroyed if it was created.
void World::Teardown(Node& node) {
  node.destroyed_ = true;
  const auto children = node.children_;  // hooks may move nodes around
  for (auto& c : children) Teardown(*c);
  // The copy also holds shared ownership, so the behaviours outlive their own hooks.
  const auto behaviours = node.behaviours_;
  for (auto& b : behaviours) {
    scheduler_.CancelOwnedBy(b.get());
    if (b->wasActive_) {
      b->wasActive_ = false;
      b->OnDisabled();
    }
    if (b->created_) b->OnDestroyed();
  }
  // Must happen while the node is still owned, since Stop passes over expired nodes.
  tweens_.Stop(node);
}

void World::SweepDestroyed() {
  // Teardown hooks may destroy more nodes. Those go into the emptied queue and are handled by
  // another round of this loop.
  while (!pendingDestroy_.empty()) {
    auto batch = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto& w : batch) {
      auto node = w.lock();
      // Already freed, for instance along with a parent earlier in the batch.
      if (!node) continue;
      Teardown(*node);
      auto& list = node->parent_ ? node->parent_->children_ : roots_;
      std::erase(list, node);
      node->parent_ = nullptr;
    }
  }
}

void World::MarkPersistent(Node& node) {
  // The scene switch checks the persistent mark on roots only, so a child must become a root first
  // or it would go with its parent.
  if (node.parent_) node.SetParent(nullptr);
  node.persistent_ = true;
}

Node* World::FindRoot(const std::string& name) const {
  // Looks at roots only, and the first match wins. A destroyed root still listed until the sweep
  // does not count.
  for (auto& r : roots_)
    if (r->name == name && !r->destroyed_) return r.get();
  return nullptr;
}

std::size_t World::NodeCount() const {
  std::size_t count = 0;
  std::vector<const Node*> stack;
  // Inactive nodes and those waiting for the sweep are counted too.
  for (auto& r : roots_) stack.push_back(r.get());
  while (!stack.empty()) {
    const Node* n = stack.back();
    stack.pop_back();
    ++count;
    for (auto& c : n->children_) stack.push_back(c.get());
  }
  return count;
}

// --- scenes ------------------------------------------------------------------------------

void World::RegisterScene(int index, SceneBuilder builder) {
  scenes_[index] = std::move(builder);
}

void World::LoadScene(int index) {
  if (!scenes_.count(index)) {
    Log::Error("scene: no scene ", index);
    return;
  }
  // A later request in the same step replaces this one: asking for 1 and then 2 loads 2.
  requestedScene_ = index;
  if (!stepping_ && scene_ < 0) SwitchScene();
}

void World::SwitchScene() {
  // Cleared before any hook runs, so a scene requested by a hook during Step's switch is kept for
  // the next step.
  const int index = std::exchange(requestedScene_, -1);
  onSceneLeaving.Raise(scene_);
  // Teardown hooks may change roots_, so the leaving roots are held in a list of their own.
  std::vector<std::shared_ptr<Node>> leaving;
  for (auto& r : roots_)
    if (!r->persistent_) leaving.push_back(r);
  for (auto& r : leaving) Teardown(*r);
  std::erase_if(roots_, [](auto& r) { return !r->persistent_; });
  leaving.clear();
  // Clears persistent nodes that are still queued and anything the teardown hooks destroyed,
  // before the new scene is built.
  SweepDestroyed();
  scheduler_.Sweep();

  scene_ = index;
  // Holds back awakening for the whole scene, so created hooks run once every node the builder
  // makes is in place.
  ++building_;
  scenes_[index](*this);
  --building_;
  auto built = std::move(built_);
  built_.clear();
  for (auto& w : built)
    if (auto n = w.lock()) Awaken(*n);
  // Created and enabled hooks have run by now; first starts come with the next RunStarts.
  onSceneLoaded.Raise(index);
}

// --- app ---------------------------------------------------------------------------------

void World::SendAppPause(bool paused) {
  // A list of its own, so a call made from an OnUpdate does not disturb frameList_ while
  // RunUpdates is walking it.
  std::vector<Behaviour*> list;
  CollectLiveBehaviours(list);
  for (Behaviour* b : list)
    if (b->IsActiveAndEnabled()) b->OnAppPause(paused);
}

bool World::OpenUrl(const std::string& url) {
  if (!urlOpener_) {
    Log::Info("app: no browser here; would open ", url);
    return false;
  }
  return urlOpener_(url);
}

double World::WallClock() const {
  if (wallClock_) return wallClock_();
  using namespace std::chrono;
  const auto now = system_clock::now();
  const double utc = duration<double>(now.time_since_epoch()).count();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // The offset is in seconds east of UTC: one hour east adds 3600, so 12:00 UTC reads as 13:00.
  return utc + static_cast<double>(local.tm_gmtoff);
}

void World::SetAudioDevice(std::shared_ptr<AudioDevice> device) {
  // Null brings back the silent device, so audio() has something to dereference.
  audio_ = device ? std::move(device) : std::make_shared<SilentAudio>();
}

void World::SetTextMetrics(std::shared_ptr<TextMetrics> metrics) {
  textMetrics_ = metrics ? std::move(metrics) : std::make_shared<TextMetrics>();
}

Prefs& World::prefs() const {
  if (!prefs_) {
    Log::Error("world: no preference store was set up");
    std::abort();
  }
  return *prefs_;
}

net::WebClient& World::web() const {
  if (!web_) {
    Log::Error("world: no web client was set up");
    std::abort();
  }
  return *web_;
}

// --- screen ------------------------------------------------------------------------------

void World::SetScreenSize(int widthPx, int heightPx) {
  // At least one pixel, which keeps zero sizes out of the scale computations.
  screenW_ = std::max(1, widthPx);
  screenH_ = std::max(1, heightPx);
  canvasSize_ = CanvasSizeFor(screenW_, screenH_);
  ResizeCanvases();
}

void World::ResizeCanvases() {
  for (auto& r : roots_)
    if (r->isCanvas_) r->rect->sizeDelta = canvasSize_;
}

float World::PixelsPerTableUnit() const {
  return screenW_ / (canvasSize_.x * kTableUnitsPerCanvasUnit);
}

// The table's origin is the screen centre and its y points up. On a 720 by 1280 screen, pixel
// (360, 640) maps to (0, 0) and the top edge to y = 640 / k.
Vec2 World::ScreenToTable(Vec2 s) const {
  const float k = PixelsPerTableUnit();
  return {(s.x - screenW_ / 2.f) / k, (screenH_ / 2.f - s.y) / k};
}

Vec2 World::TableToScreen(Vec2 t) const {
  const float k = PixelsPerTableUnit();
  return {screenW_ / 2.f + t.x * k, screenH_ / 2.f - t.y * k};
}

}  // namespace engine

#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/animator.h"
#include "engine/core/audio.h"
#include "engine/core/event.h"
#include "engine/core/input.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scheduler.h"
#include "engine/core/sprites.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"

namespace engine {

class Prefs;
namespace net {
class WebClient;
}

// A function that fills a fresh root node with a subtree: nodes, visuals, behaviours.
using Template = std::function<void(Node& root)>;
using SceneBuilder = std::function<void(World&)>;

// One drawable thing of the frame, in screen pixels, in drawing order.
struct DrawItem {
  const Node* node;
  const Visual* visual;
  Vec2 origin;       // the node's position on screen (y down)
  Vec2 scale;        // screen pixels per node unit, animation included
  Vec2 layoutScale;  // the same without animation: the size pictures are made at
  float alpha;       // the visual's own alpha
};

// The engine: owns the objects of the running scene and the persistent ones, the clocks,
// sequences, tweens, animators, input, screen and the services behaviours reach through
// their world(). A backend drives it with Step(delta) and draws what DrawList() lists.
//
// Frame order: starts, input, per-frame hooks, due sequences and delayed calls, tweens and
// animations, end-of-frame waiters, deferred destroys and the scene switch.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // --- frame ---
  void Step(float realDelta);
  const Time& time() const { return time_; }
  void SetTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }
  float TimeScale() const { return time_.timeScale; }
  void SetTargetFrameRate(int fps) { time_.targetFrameRate = fps; }
  int TargetFrameRate() const { return time_.targetFrameRate; }
  // Real seconds the backend may sleep before the next frame is needed: 0 while
  // anything moves, animates or waits on the next frame; the time to the next due wait or
  // frame hook's wake; a very large number when nothing waits.
  double SecondsUntilNextFrameNeeded() const;
  // Asks for frames to keep coming for a while (a behaviour fading something by hand).
  void KeepAwake() { keepAwake_ = true; }

  // --- objects ---
  // A new root node of the current scene (or under `parent`).
  Node& CreateNode(const std::string& name, Node* parent = nullptr);
  // A root that is a canvas: sized by the canvas rule, scaled to table units.
  Node& CreateCanvas(const std::string& name, int sortingOrder = 0);
  // Makes a root node (say, a template's) a canvas.
  void MakeCanvas(Node& root, int sortingOrder = 0);
  // Builds a copy of `tmpl` at `position` (in the parent's units) under `parent`.
  Node& Instantiate(const Template& tmpl, Node* parent, Vec3 position, const std::string& name);
  // Destroys the node and its subtree at the end of the frame; their sequences and delayed
  // calls stop at once.
  void Destroy(Node& node);
  void MarkPersistent(Node& node);
  const std::vector<std::shared_ptr<Node>>& roots() const { return roots_; }
  Node* FindRoot(const std::string& name) const;
  // The first behaviour of type T anywhere in the world.
  template <typename T>
  T* FindBehaviour() const;

  // --- scenes ---
  void RegisterScene(int index, SceneBuilder builder);
  // Switches at the end of the current step (at once before the first step).
  void LoadScene(int index);
  int CurrentScene() const { return scene_; }
  Event<int> onSceneLoaded;
  // Raised at every switch before the old scene's objects are torn down, with the scene
  // being left (-1 at the first).
  Event<int> onSceneLeaving;

  // --- app ---
  void SendAppPause(bool paused);
  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }
  // Opens a page in the browser (never through a shell); false when it could not.
  bool OpenUrl(const std::string& url);
  void SetUrlOpener(std::function<bool(const std::string&)> opener) {
    urlOpener_ = std::move(opener);
  }
  // Seconds since 1970-01-01 00:00:00 on the local clock, with fractions.
  double WallClock() const;
  void SetWallClock(std::function<double()> clock) { wallClock_ = std::move(clock); }

  // --- screen ---
  void SetScreenSize(int widthPx, int heightPx);
  int ScreenWidth() const { return screenW_; }
  int ScreenHeight() const { return screenH_; }
  Vec2 CanvasSize() const { return canvasSize_; }
  float PixelsPerTableUnit() const;
  Vec2 ScreenToTable(Vec2 screen) const;
  Vec2 TableToScreen(Vec2 table) const;

  // --- drawing and hits ---
  void DrawList(std::vector<DrawItem>& out) const;
  // The topmost active node with a hit area under a screen point.
  Node* HitTest(Vec2 screen) const;

  // --- services ---
  Input& input() { return input_; }
  const Input& input() const { return input_; }
  Tweens& tweens() { return tweens_; }
  Scheduler& scheduler() { return scheduler_; }
  Random& random() { return random_; }
  Resources& resources() { return resources_; }
  SpriteBook& sprites() { return sprites_; }
  AudioBank& clips() { return clips_; }
  AudioDevice& audio() { return *audio_; }
  void SetAudioDevice(std::shared_ptr<AudioDevice> device);
  const TextMetrics& textMetrics() const { return *textMetrics_; }
  void SetTextMetrics(std::shared_ptr<TextMetrics> metrics);
  Prefs& prefs() const;
  bool HasPrefs() const { return prefs_ != nullptr; }
  void SetPrefs(std::shared_ptr<Prefs> prefs) { prefs_ = std::move(prefs); }
  net::WebClient& web() const;
  bool HasWeb() const { return web_ != nullptr; }
  void SetWeb(std::shared_ptr<net::WebClient> web) { web_ = std::move(web); }
  // Runs at the start of every frame (the web client's poll, the store's timed saves). `wakeIn`, when given, tells
  // how soon (real seconds) the hook needs a frame, so an idle world wakes for it (a
  // transfer in flight, the store's next timed save).
  void AddFrameHook(std::function<void()> hook, std::function<double()> wakeIn = {}) {
    frameHooks_.push_back({std::move(hook), std::move(wakeIn)});
  }

  // For the engine's own parts.
  void RegisterAnimator(Animator& animator);
  void Awaken(Node& node);
  std::uint64_t NextCreationIndex() { return ++creationCounter_; }
  std::size_t NodeCount() const;

 private:
  friend class Node;
  void RunStarts();
  void RunUpdates();
  void DispatchInput();
  void PointerPress(Vec2 screen);
  void PointerMove(Vec2 screen);
  void PointerRelease(Vec2 screen);
  void AdvanceAnimators();
  void SweepDestroyed();
  void SwitchScene();
  void Teardown(Node& node);
  void ResizeCanvases();
  void CollectLiveBehaviours(std::vector<Behaviour*>& out) const;

  Time time_;
  Scheduler scheduler_{time_};
  Tweens tweens_;
  Input input_;
  Random random_;
  Resources resources_;
  SpriteBook sprites_;
  AudioBank clips_;
  std::shared_ptr<AudioDevice> audio_;
  std::shared_ptr<TextMetrics> textMetrics_;
  std::shared_ptr<Prefs> prefs_;
  std::shared_ptr<net::WebClient> web_;
  struct FrameHook {
    std::function<void()> run;
    std::function<double()> wakeIn;
  };
  std::vector<FrameHook> frameHooks_;

  std::vector<std::shared_ptr<Node>> roots_;
  std::vector<std::weak_ptr<Behaviour>> unstarted_;
  std::vector<std::weak_ptr<Animator>> animators_;
  std::vector<std::weak_ptr<Node>> pendingDestroy_;
  std::map<int, SceneBuilder> scenes_;
  int scene_ = -1;
  int requestedScene_ = -1;
  std::vector<std::weak_ptr<Node>> built_;  // made while a template or scene was building
  std::vector<Behaviour*> frameList_;       // reused each frame; nothing is freed mid-frame
  mutable std::vector<const Node*> walkStack_;
  int building_ = 0;
  bool stepping_ = false;
  bool quitRequested_ = false;
  bool keepAwake_ = false;
  std::function<bool(const std::string&)> urlOpener_;
  std::function<double()> wallClock_;
  int screenW_ = 720, screenH_ = 1280;
  Vec2 canvasSize_{720, 1280};
  std::uint64_t creationCounter_ = 0;
};

template <typename T>
T* World::FindBehaviour() const {
  for (auto& root : roots_)
    if (!root->IsDestroyed())
      if (auto* t = root->GetInChildren<T>()) return t;
  return nullptr;
}

}  // namespace engine

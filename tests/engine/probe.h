/*
 * Gives tests a behaviour with pluggable start and update, whose other hooks write "tag:hook"
 * entries to a log that several probes can share.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"

// A behaviour that runs whatever a test gives it and records its hooks.
struct Probe : engine::Behaviour {
  // Null until the test sets it, so hooks run before then leave no entry.
  std::vector<std::string>* log = nullptr;
  std::string tag;
  std::function<void()> onStart, onUpdate;

  void Note(const std::string& what) {
    if (log) log->push_back(tag + ":" + what);
  }
  void OnCreated() override { Note("created"); }
  void OnEnabled() override { Note("enabled"); }
  void OnDisabled() override { Note("disabled"); }
  void OnStart() override {
    Note("start");
    if (onStart) onStart();
  }
  // Leaves no note, so per-frame calls don't flood the log.
  void OnUpdate() override {
    if (onUpdate) onUpdate();
  }
  void OnAppPause(bool paused) override { Note(paused ? "pause" : "resume"); }
  void OnDestroyed() override { Note("destroyed"); }
};

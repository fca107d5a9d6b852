/*
 * Queues scenes and gives the agent one at a time; Init(), Add() and each completion try to start
 * the next.
 */
#include "home/screen/location_cut_scene_runner.h"

#include "script/runtime/agents/ai.h"

namespace mochi {

void LocationCutSceneRunner::Init(const Ref<Ai>& ai) {
  ai_ = ai;
  TryStart();
}

void LocationCutSceneRunner::Add(LocationCutScene scene) {
  cutscenes_.push_back(std::move(scene));
  TryStart();
}

void LocationCutSceneRunner::Clear() {
  if (!cutscenes_.empty()) Log::Errorf("Cut off {0} cutscenes", cutscenes_.size());
  cutscenes_.clear();
  running_.reset();
  ai_ = nullptr;
}

void LocationCutSceneRunner::TryStart() {
  if (cutscenes_.empty() || !ai_ || running_) return;
  running_ = std::move(cutscenes_.front());
  cutscenes_.pop_front();
  ai_->Add(running_->script, /*run_now=*/true, {this, &LocationCutSceneRunner::OnCutSceneComplete});
}

void LocationCutSceneRunner::OnCutSceneComplete() {
  // After Clear() a late completion finds nothing running and calls nobody back.
  if (!running_) return;
  running_->on_done();
  // Reset only after on_done, so a scene added from there waits for the TryStart() below.
  running_.reset();
  TryStart();
}

}  // namespace mochi

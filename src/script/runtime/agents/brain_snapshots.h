// Records a brain's tree of nodes for a debugging tool, which puts a BrainSnapShooter in the brain and sets its mode.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "script/runtime/nodes/behavior_tree_node.h"

namespace mochi {

class Brain;

enum BrainSnapshotMode : int32_t {
  SNP_NOPE = 0,
  SNP_TAKE = 1,  // Keep every snapshot.
  SNP_UNIQ = 2,  // Keep only those that differ from the one before.
  SNP_CMPT = 4,  // Show a call's function, or a group's last child, in its place.
};

struct BrainSnapshotNode {
  static constexpr int NODE_PER_SNAPSHOT = 300;

  static std::unique_ptr<BrainSnapshotNode> Request();
  static void Release(std::unique_ptr<BrainSnapshotNode> node);

  std::string name;
  int32_t node_hash = 0;  // Of its place in the tree.
  tql::BHS curr_status = tql::BHS::NONE;
  tql::BHS last_exec_status = tql::BHS::NONE;
  std::string message;
  std::vector<std::unique_ptr<BrainSnapshotNode>> children;
};

class BrainSnapshot {
 public:
  static std::unique_ptr<BrainSnapshot> Request();
  static void Release(std::unique_ptr<BrainSnapshot> snapshot);

  // The same for trees in which the same nodes ran with the same results.
  uint64_t hash();

  int32_t id = 0;
  int64_t frame = 0;
  std::unique_ptr<BrainSnapshotNode> node;

 private:
  uint64_t hash_ = 0;
};

// Oldest first.
using BrainSnapshotsList = std::vector<std::unique_ptr<BrainSnapshot>>;

class IBrainSnapShooter {
 public:
  virtual ~IBrainSnapShooter() = default;

  // Called after each pass, after each run at once, and before each removal.
  virtual void Snapshot() = 0;

  int32_t take_snapshots() const { return take_snapshots_; }
  // Takes BrainSnapshotMode flags. With none, what has been recorded is dropped.
  void set_take_snapshots(int32_t mode);
  const BrainSnapshotsList& snapshots() const { return snapshots_; }

 protected:
  BrainSnapshotsList snapshots_;

 private:
  int32_t take_snapshots_ = SNP_NOPE;
};

class EmptySnapShooter final : public IBrainSnapShooter {
 public:
  void Snapshot() override {}
};

class BrainSnapShooter final : public IBrainSnapShooter {
 public:
  static constexpr int MAX_SNAPSHOTS = 100;

  explicit BrainSnapShooter(engine::Link<Brain> brain) : brain_(std::move(brain)) {}

  void Snapshot() override;

 private:
  void Store(std::unique_ptr<BrainSnapshot> snapshot);

  engine::Link<Brain> brain_;
  int32_t snapshot_id_ = 0;
};

}  // namespace mochi

/*
 * Copies a brain's tree of nodes, with their statuses and texts, into pooled records and keeps a
 * bounded list of these copies. Snapshot() fills one through Record, which walks the tree depth
 * first, and Store then appends it, swaps it for the newest or gives it back. What leaves the list
 * has to go through BrainSnapshot::Release, which returns the whole tree of records to the pool.
 */
#include "script/runtime/agents/brain_snapshots.h"

#include <zlib.h>

#include "core/containers/object_pools.h"
#include "script/runtime/agents/brain.h"
#include "script/runtime/nodes/sequence_nodes.h"

namespace mochi {
namespace {

// The arguments come to 100 snapshots and 100 * 300 = 30000 nodes, for all brains together rather
// than for each.
struct Pools {
  SimplePool<BrainSnapshot> snapshots{BrainSnapShooter::MAX_SNAPSHOTS};
  SimplePool<BrainSnapshotNode> nodes{BrainSnapShooter::MAX_SNAPSHOTS * BrainSnapshotNode::NODE_PER_SNAPSHOT};
};

constexpr uint64_t kHashSeed = 0x2AAAAAAAAAAAAB67;
constexpr uint64_t kHashFactor = 0x2AAAAAAAAAAAAB6F;

// Folds in the statuses, a parent's before its children's. Names and messages stay out, so a node
// whose text alone changes leaves the hash as it was.
uint64_t CalcHash(uint64_t hash, const BrainSnapshotNode& node) {
  hash = (hash + static_cast<uint8_t>(node.last_exec_status)) * kHashFactor;
  for (const auto& child : node.children) hash = CalcHash(hash, *child);
  return hash;
}

// Plain steps of CRC-32, so the inversions that zlib makes before and after are undone.
uint32_t PathToChild(uint32_t path, int number) {
  // Low byte first: child 5 adds {5}, child 300 adds {44, 1}.
  const std::array bytes{static_cast<uint8_t>(number), static_cast<uint8_t>(number >> 8)};
  return ~static_cast<uint32_t>(crc32(~path, bytes.data(), number < 256 ? 1 : 2));
}

void Record(tql::BehaviorTreeNode& node, BrainSnapshotNode& record, bool compact, uint32_t path) {
  // Both statuses are read before the reset below.
  record.last_exec_status = node.lastExecuteStatus;
  record.curr_status = node.currStatus == BHS::NONE ? node.lastExecuteStatus : node.currStatus;
  node.resetExecuteStatus();  // So that the next snapshot shows only what has run since.

  const auto* group = compact ? dynamic_cast<const tql::GroupNode*>(&node) : nullptr;
  // In compact mode a group with children gives way to its last child, whose own children are then
  // listed. Only one level is skipped, and the statuses above remain the group's.
  const tql::BehaviorTreeNode& shown = group && group->count() > 0 ? *group->children.back() : node;
  record.name = ::fmt::format("{} {}", ShortTypeName(typeid(shown)), tql::IdentityHash(&shown));
  record.node_hash = static_cast<int32_t>(~path);
  record.message = shown.inspect();

  const auto* parent = dynamic_cast<const tql::BehaviorTreeInternalNode*>(&shown);
  for (int i = 0; parent && i < parent->count(); ++i) {
    BrainSnapshotNode& child = *record.children.emplace_back(BrainSnapshotNode::Request());
    // With numbers from 0, the root's first child would keep path 0, since a zero byte leaves a
    // CRC state of 0 unchanged.
    Record(parent->child(i), child, compact, PathToChild(path, i + 1));
  }
}

}  // namespace

std::unique_ptr<BrainSnapshotNode> BrainSnapshotNode::Request() { return Immortal<Pools>().nodes.Request(); }

// Recording sets every other field afresh.
void BrainSnapshotNode::Release(std::unique_ptr<BrainSnapshotNode> node) {
  // Children go back before their parent, so a pooled node owns no others.
  for (auto& child : node->children) Release(std::move(child));
  node->children.clear();
  Immortal<Pools>().nodes.Release(std::move(node));
}

std::unique_ptr<BrainSnapshot> BrainSnapshot::Request() {
  auto snapshot = Immortal<Pools>().snapshots.Request();
  snapshot->node = BrainSnapshotNode::Request();
  return snapshot;
}

void BrainSnapshot::Release(std::unique_ptr<BrainSnapshot> snapshot) {
  // The nodes go back first, as the reset below would destroy a tree still held here. It also
  // zeroes hash_, so that a reused snapshot computes its own.
  BrainSnapshotNode::Release(std::move(snapshot->node));
  *snapshot = {};
  Immortal<Pools>().snapshots.Release(std::move(snapshot));
}

uint64_t BrainSnapshot::hash() {
  // Zero stands for "not computed yet". The result is kept, so the tree must be complete before
  // the first call.
  if (hash_ == 0) hash_ = CalcHash(kHashSeed, *node);
  return hash_;
}

void IBrainSnapShooter::set_take_snapshots(int32_t mode) {
  take_snapshots_ = mode;
  if (mode != SNP_NOPE) return;
  for (auto& snapshot : snapshots_) BrainSnapshot::Release(std::move(snapshot));
  snapshots_.clear();
}

void BrainSnapShooter::Snapshot() {
  if (take_snapshots() == SNP_NOPE) return;
  auto snapshot = BrainSnapshot::Request();
  snapshot->id = ++snapshot_id_;
  snapshot->frame = Time::frame_count();
  const Brain::ActingAs acting(*brain_);  // A node's text may ask for the current agent.
  Record(*brain_, *snapshot->node, take_snapshots() & SNP_CMPT, 0);
  Store(std::move(snapshot));
}

void BrainSnapShooter::Store(std::unique_ptr<BrainSnapshot> snapshot) {
  if (!(take_snapshots() & (SNP_TAKE | SNP_UNIQ))) return BrainSnapshot::Release(std::move(snapshot));
  if (take_snapshots() & SNP_UNIQ && !snapshots_.empty() && snapshots_.back()->hash() == snapshot->hash()) {
    // The new copy brings its own id and messages but keeps the frame at which this state was
    // first seen.
    snapshot->frame = snapshots_.back()->frame;
    return BrainSnapshot::Release(std::exchange(snapshots_.back(), std::move(snapshot)));
  }
  snapshots_.push_back(std::move(snapshot));
  // The 101st snapshot pushes out the oldest.
  if (std::ssize(snapshots_) <= MAX_SNAPSHOTS) return;
  BrainSnapshot::Release(std::move(snapshots_.front()));
  snapshots_.erase(snapshots_.begin());
}

}  // namespace mochi

// The nodes that scripts are made of, and the life cycle that all of them follow.
//
// A run is `init`, then `execute` once a tick until it stops answering RUNNING, then `deinit`. `defer` follows when the
// enclosing scope ends, last node first. A node serves one place in a script and is reused for every run of it.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/reflect/enum_names.h"
#include "script/runtime/util.h"

namespace tql {

class ResultPlaces;

NAMED_ENUM(BHS, NONE, SUCCESS, FAILURE, RUNNING);

// Return and break climb the tree in place of a status. The nodes that they pass are left as they were.
inline constexpr BHS kReturnSignal{4};
inline constexpr BHS kBreakSignal{5};
constexpr bool IsSignal(BHS status) { return status > BHS::RUNNING; }

// Carries a signal out of an operation that has no status to carry it, such as a defer block's. It is no
// std::exception, so that handlers of errors let it pass.
struct SignalException {
  BHS signal;
};

class BehaviorTreeNode : public Object {
 public:
  // For debugging views of the tree.
  virtual std::string inspect() const { return ""; }
  virtual void init() = 0;
  virtual void deinit() = 0;
  virtual BHS execute() = 0;
  virtual void defer() = 0;
  // For a bound function's node, where its call wants the results that variables take. A node that does not take them
  // pushes them all, as any other.
  virtual void PlaceResults(const ResultPlaces* /*places*/) {}

  // One tick. Where the node is known not to run whole (a function's node under its call), kMayRunWhole spares the
  // test.
  template <bool kMayRunWhole = true>
  BHS run() {
    if (currStatus != BHS::RUNNING) {
      if (kMayRunWhole && runs_whole_) return runWhole();
      init();
    }
    return executeAndEnd();
  }
  // The same, for an instant node.
  BHS runInstant() {
    init();
    return currStatus = lastExecuteStatus = BHS::SUCCESS;
  }
  // One tick, which is only the init of an instant node.
  BHS tick() { return is_instant_ ? runInstant() : run(); }
  // The same as run, for those who must see every signal from below.
  template <bool kMayRunWhole = true>
  BHS runCatchingSignals() {
    try {
      return run<kMayRunWhole>();
    } catch (const SignalException& thrown) {
      return thrown.signal;
    }
  }
  void stop();
  void resetExecuteStatus() { lastExecuteStatus = currStatus; }
  // At the end of its scope: `defer` if it has run since the last, and NONE.
  void deferIfRan() {
    if (currStatus == BHS::NONE) return;
    if (!defers_nothing_) defer();
    currStatus = BHS::NONE;
  }

  // An ExprNode, which a condition can test without a tick.
  bool is_expression() const { return is_expression_; }
  // It does all its work in `init`, and keeps the other operations of a terminal node. A sequence of such runs them
  // without ticking them.
  bool is_instant() const { return is_instant_; }
  // A block that defers its own statements as it ends.
  bool is_scope() const { return is_scope_; }

  BHS currStatus = BHS::NONE;
  BHS lastExecuteStatus = BHS::NONE;

 protected:
  // A node that may run a whole tick from its start in one step overrides runWhole, which a tick from its start then
  // calls in place of init, execute and deinit. It must leave the node, and give what, a tick by them would; it may
  // hand the tick back to them with runByParts.
  virtual BHS runWhole() { return runByParts(); }
  void MarkRunsWhole(bool runs_whole = true) { runs_whole_ = runs_whole; }
  BHS runByParts() {
    init();
    return executeAndEnd();
  }
  // What a tick does once `execute` has answered `status`: a signal climbs on as it is, any other status is kept, and
  // unless the node runs on, `end` ends it (its deinit, named by its kind where a caller knows that).
  template <class End>
  [[gnu::always_inline]] BHS Settle(BHS status, End end) {
    if (IsSignal(status)) return status;
    currStatus = lastExecuteStatus = status;
    if (status == BHS::RUNNING) return status;
    end();
    return currStatus;
  }

  void MarkInstant(bool is_instant = true) {
    is_instant_ = is_instant;
    defers_nothing_ = is_instant || is_scope_;
  }
  void MarkScope() { is_scope_ = defers_nothing_ = true; }
  // A terminal node whose defer is the default one learns so as it is first deferred, and is not asked again.
  void LearnDefersNothing() { defers_nothing_ = true; }
  // A node whose defer has something to do in some runs only tells so as it learns it.
  void MarkDefersNothing(bool defers_nothing) { defers_nothing_ = defers_nothing; }

  bool is_expression_ = false;

 private:
  [[gnu::always_inline]] BHS executeAndEnd() {
    return Settle(execute(), [this] { deinit(); });
  }

  bool runs_whole_ = false;
  bool is_instant_ = false;
  bool is_scope_ = false;
  bool defers_nothing_ = false;  // Its `defer` does nothing: it is instant, or a scope, which defers its children.
};

// The base of every bound function. One that acts at once does so in `init`.
class BehaviorTreeTerminalNode : public BehaviorTreeNode {
 public:
  void init() override {}
  void deinit() override {}
  BHS execute() override { return BHS::SUCCESS; }
  void defer() override { LearnDefersNothing(); }

  // The name under which the node's errors are logged.
  virtual std::string node_name() const;

 protected:
  // Logs the error under the node's class name.
  void LogScriptError(std::string_view error) const;
};

class BehaviorTreeInternalNode : public BehaviorTreeNode {
 public:
  virtual void addChild(Ref<BehaviorTreeNode> node) { children.push_back(std::move(node)); }
  // When all the children have been added.
  virtual void built() {}
  // One of its statements is made of several nodes, whose values it may hold when it fails or waits (runInOrder).
  void MarkHoldsValues() { holds_values_ = true; }

  int count() const { return static_cast<int>(children.size()); }
  BehaviorTreeNode& child(int index) const { return *children[index].get(); }

  std::vector<Ref<BehaviorTreeNode>> children;

 protected:
  // Ticks the children from `position` on, for as long as they succeed. An instant child has only its init to run.
  [[gnu::always_inline]] BHS runInOrder(int& position) {
    return runInOrderBy(position,
                        [](BehaviorTreeNode& statement) __attribute__((always_inline)) { return statement.tick(); });
  }
  template <class Tick>
  [[gnu::always_inline]] BHS runInOrderBy(int& position, Tick tick) {
    if (holds_values_) [[unlikely]]
      return runInOrderHolding(position, tick);
    for (; position < count(); ++position) {
      if (const BHS status = tick(child(position)); status != BHS::SUCCESS) return status;
    }
    return BHS::SUCCESS;
  }
  // The children are the statements of a block, or the parts of one statement. A statement leaves the value stack as
  // it found it, however it ends: one that fails, in the middle of an expression too, takes away the operands that it
  // had worked out. Only a statement of several nodes can leave any, so a block that has one is told so as it is
  // built, and keeps between ticks how many the statement under way holds (nodes/sequence_nodes.h).
  template <class Tick>
  [[gnu::noinline]] BHS runInOrderHolding(int& position, Tick tick);
  // For a node that begins its statements again.
  void forgetHeldValues() { held_values_ = 0; }
  // Ends the running ones among these children.
  void deinitChildren(int start, int len) {
    for (int i = std::max(start, 0), end = std::min(start + len, count()); i < end; ++i) {
      BehaviorTreeNode& node = child(i);
      if (node.currStatus != BHS::RUNNING) continue;
      node.deinit();
      node.currStatus = BHS::SUCCESS;
    }
  }
  // Defers those before `start` that have run, last first.
  void deferChildren(int start);
  void deinitAndDeferChildren(int start, int len) {
    deinitChildren(start, len);
    // No child's defer adds or takes away a child of its parent.
    for (const Ref<BehaviorTreeNode>* last = children.data() + count(); last != children.data();) {
      (--last)->get()->deferIfRan();
    }
  }

  void verifyChildCount(bool is_right) const {
    if (!is_right) [[unlikely]]
      FailChildCount();
  }

 private:
  [[noreturn]] void FailChildCount() const;

  bool holds_values_ = false;
  int held_values_ = 0;
};

// Its children are deferred when it ends, so that it has nothing left to defer itself: a function's end counts on that.
class ScopeNode : public BehaviorTreeInternalNode {
 public:
  ScopeNode() { MarkScope(); }
  void init() override {}
  void deinit() override { deinitAndDeferChildren(0, count()); }
  void defer() final {}
};

// Wraps one child, and leaves its deferring to the enclosing scope.
class BehaviorTreeDecoratorNode : public BehaviorTreeInternalNode {
 public:
  void init() override;
  BHS execute() override { return child(0).run(); }
  void deinit() override { deinitChildren(0, 1); }
  void defer() override { deferChildren(count()); }
};

}  // namespace tql

/*
 * Runs scene objects through whole frames and compares the order of their life cycle calls, then
 * checks searches, transform poses, rotation math and random draws by value. The life cycle tests
 * share one global string: probe components, frame stages and routines append words to it, and
 * draining it returns the words and empties it. A test that wants to compare a run alone must
 * therefore drain the words of its setup first. Objects die either at once or late in the frame,
 * and several expected strings turn on that difference.
 */
#include "engine/scene/scene.h"

#include "core/prelude.h"
#include "support/frames.h"
#include "support/log_capture.h"

namespace engine {
namespace {

using testing::ElementsAre;

std::string trace;
bool trace_stages = false;

void Note(const std::string& word) { trace += trace.empty() ? word : ' ' + word; }
std::string Drain() { return std::exchange(trace, ""); }

template <char kLetter>
void NoteStage() {
  // The braces build a one-letter string from the char.
  if (trace_stages) Note({kLetter});
}
// Listed out of frame order on purpose to the test: the trace reads I T T P A K D, so the order
// must come from the Stage values and not from this array.
const FrameSystem kSystems[] = {{Stage::Draw, NoteStage<'D'>},     {Stage::Input, NoteStage<'I'>},
                                {Stage::Triggers, NoteStage<'T'>}, {Stage::Pointer, NoteStage<'P'>},
                                {Stage::Ik, NoteStage<'K'>},       {Stage::Animation, NoteStage<'A'>}};

// Not a Component, so a search for it has to match by interface. The virtual destructor makes it
// polymorphic.
struct Marked {
  virtual ~Marked() = default;
};

// Notes its life cycle as "<name>.<hook>", and then runs whatever is set for that hook.
class Probe : public Component, public Marked {
 public:
  explicit Probe(std::string name) : name_(std::move(name)) {}
  std::map<std::string, std::function<void()>> on;

 protected:
  void Hook(const std::string& hook) {
    Note(name_ + '.' + hook);
    // Asking contains() first matters: on[hook] alone would insert an empty function, and calling
    // that throws.
    if (on.contains(hook)) on[hook]();
  }

 private:
  void OnCreate() override { Hook("create"); }
  void OnEnable() override { Hook("enable"); }
  void OnStart() override { Hook("start"); }
  void OnStep() override { Hook("step"); }
  void OnDisable() override { Hook("disable"); }
  void OnDestroy() override { Hook("destroy"); }

  std::string name_;
};

// The name serves both the object and its trace words. In an active scene "create" and "enable"
// are already noted when this returns; under a dormant parent nothing is noted yet.
Ref<Probe> Spawn(const std::string& name, const Ref<SceneObject>& parent = nullptr) {
  return SceneObject::Create(name, parent)->AddComponent<Probe>(name);
}

// Kept apart from Probe so that the other traces stay free of "fixed", "late" and "end".
struct EveryStep : Probe {
  using Probe::Probe;
  void OnFixedStep() override { Hook("fixed"); }
  void OnLateStep() override { Hook("late"); }
  void OnEndOfFrame() override { Hook("end"); }
  Routine Waits() {
    co_await WaitFixedStep();
    Note("after-fixed");
    co_await WaitEndOfFrame();
    Note("after-end");
  }
  Routine Ticks() {
    co_await NextFrame();
    Note("routine");
    // Destroy() waits: a.late and a.end still run in this frame, and a.disable and a.destroy come
    // after them.
    object()->Destroy();
  }
};

TEST(Frame, RunsItsStagesInOrder) {
  const auto probe = SceneObject::Create("a")->AddComponent<EveryStep>("a");
  probe->StartRoutine(probe->Waits());
  probe->StartRoutine(probe->Ticks());
  Drain();
  trace_stages = true;
  // Two fixed steps fit into 0.045 s, hence two a.fixed, each followed by T. Waits() asks for one
  // fixed step only, so "after-fixed" appears once, after the first T.
  Frame::Run(0.045f);
  EXPECT_EQ(
      Drain(),
      "I a.start a.fixed T after-fixed a.fixed T P a.step routine A a.late K D a.end after-end a.disable a.destroy");
}

TEST(Frame, CapsAndScalesTime) {
  Time::UseSteppedClock(std::chrono::system_clock::from_time_t(1000));
  Time::set_max_delta(0.25f);
  Time::set_scale(2);
  // The 10 s are capped to 0.25 unscaled, then doubled by the scale to 0.5. The UTC clock ignores
  // the cap and goes from 1000 to 1010.
  Frame::Run(10);
  EXPECT_EQ(Time::delta(), 0.5f);
  EXPECT_EQ(Time::unscaled_delta(), 0.25f);
  EXPECT_EQ(Time::utc_seconds(), 1010);

  Time::set_scale(0);
  // A capture rate of 8 makes the frame 1/8 s long whatever Run() is given: unscaled time goes
  // from 0.25 to 0.375. At scale 0 the scaled time stays at 0.5 and no fixed step runs, but step,
  // late and end do.
  Time::set_capture_frame_rate(8);
  SceneObject::Create("a")->AddComponent<EveryStep>("a");
  Frame::Run(1);
  EXPECT_EQ(Time::time(), 0.5f);
  EXPECT_EQ(Time::unscaled_time(), 0.375f);
  EXPECT_EQ(Drain(), "a.create a.enable a.start a.step a.late a.end");
}

TEST(LifeCycle, WaitsForFirstActivationAndGoesParentsFirst) {
  const auto root = SceneObject::CreateDormant("root");
  const auto child = Spawn("child", root), hidden = Spawn("hidden", root);
  hidden->object()->SetActive(false);
  root->AddComponent<Probe>("root");
  Frame::Run();
  EXPECT_EQ(Drain(), "");

  root->EnterScene();
  EXPECT_EQ(Drain(), "root.create root.enable child.create child.enable");
  // Disabled before its object first becomes active, hidden gets its create but no enable or
  // start, and so no disable when it is destroyed.
  hidden->set_enabled(false);
  hidden->object()->SetActive(true);
  Frame::Run();
  EXPECT_EQ(Drain(), "hidden.create child.start root.start child.step root.step");

  // The destruction is deferred, so child is still valid and steps once more. Afterwards its Ref
  // tests false and most use of it throws, while the name of root can still be read.
  root->Destroy();
  EXPECT_TRUE(child);
  Frame::Run();
  EXPECT_EQ(Drain(), "child.step root.step root.disable child.disable root.destroy child.destroy hidden.destroy");
  EXPECT_FALSE(child);
  EXPECT_THROW(child->object(), Exception);
  EXPECT_THROW(root->position(), Exception);
  EXPECT_EQ(root->name(), "root");
  EXPECT_EQ(Scene::CountObjects(), 0u);
}

TEST(LifeCycle, ChangesInMidFrameTakeEffectAtOnceButStartsWaitForTheNextStage) {
  const auto a = Spawn("a"), b = Spawn("b"), c = Spawn("c");
  // Runs inside a's own step. b loses its step because it is disabled before its turn; doomed
  // never starts because it is already marked for destruction; new starts later in this frame but
  // first steps in the next.
  a->on["step"] = [&] {
    b->object()->SetActive(false);
    Spawn("new");
    Spawn("doomed")->object()->Destroy();
    a->object()->DestroyNow();
  };
  Drain();
  Frame::Run();
  EXPECT_EQ(Drain(),
            "a.start b.start c.start a.step b.disable new.create new.enable doomed.create doomed.enable "
            "a.disable a.destroy c.step new.start doomed.disable doomed.destroy");

  // A second enable brings no second start, and b steps in its old place before c.
  b->object()->SetActive(true);
  Frame::Run();
  EXPECT_EQ(Drain(), "b.enable b.step c.step new.step");
}

TEST(LifeCycle, AnExceptionIsLoggedAndTheFrameGoesOn) {
  test::LogCapture log;
  Spawn("a")->on["step"] = [] { throw Exception("boom"); };
  Spawn("b");
  Frame::Run();
  EXPECT_TRUE(Drain().ends_with("a.step b.step"));
  EXPECT_THAT(log.exceptions, ElementsAre("boom"));
}

TEST(LifeCycle, ADestroyHookMayRescueAChildOrDestroyItsParent) {
  const auto top = Spawn("top"), middle = Spawn("middle", top->object()), rescued = Spawn("rescued", middle->object());
  // Changes the tree while middle is being destroyed: rescued moves out to the top level and
  // survives, and the parent's destruction reaches middle again.
  middle->on["destroy"] = [&] {
    rescued->object()->SetParent(nullptr);
    top->object()->DestroyNow();
  };
  middle->object()->DestroyNow();
  EXPECT_TRUE(!top && !middle && rescued->is_active_and_enabled());
  EXPECT_EQ(Scene::CountObjects(), 1u);
}

TEST(LifeCycle, DestroysLaterOrOneComponentOnly) {
  const auto probe = Spawn("a");
  const auto object = probe->object();
  object->DestroyAfter(1);
  // The component is no longer found at once, though its object lives on until the delay of 1 s
  // has passed: it is there after 0.9 s and gone after 1.1 s.
  probe->DestroyComponent();
  EXPECT_FALSE(object->GetComponent<Probe>());
  test::RunSeconds(0.9f);
  EXPECT_TRUE(object && !probe);
  test::RunSeconds(0.2f);
  EXPECT_FALSE(object);
}

TEST(Scene, FindsByPathAndByInterface) {
  const auto root = SceneObject::Create("root"), panel = SceneObject::Create("panel", root);
  const auto title = Spawn("title", panel);
  EXPECT_EQ(Scene::Find("panel/title"), title->object());
  EXPECT_EQ(Scene::Find("/root"), root);
  // Path parts match whole names, and a leading slash starts at the top level, where panel is not.
  EXPECT_FALSE(Scene::Find("nel/title") || Scene::Find("/panel"));
  EXPECT_EQ(root->GetComponentInChildren<Marked>(), title);
  EXPECT_EQ(SceneObject::Create("leaf", title->object())->GetComponentInParent<Marked>(), title);

  // Scene::Find and the default component search skip inactive objects; a search from an object by
  // path does not.
  panel->SetActive(false);
  EXPECT_FALSE(Scene::Find("title") || root->GetComponentInChildren<Probe>());
  EXPECT_EQ(root->Find("panel/title/../title"), title->object());
  EXPECT_THAT(root->GetComponentsInChildren<Probe>(Inactive::Include), ElementsAre(title));
  // Would make root a child of its own descendant.
  EXPECT_THROW(root->SetParent(panel), Exception);
}

template <int N>
struct Numbered : Component {};
template <int N>
struct MarkedNumbered : Numbered<N>, Marked {};

template <int N>
bool FindsItsOwn(const SceneObject& crowd) {
  // Index N holds class N because the fold below adds the components from left to right. A search
  // for the base also accepts MarkedNumbered<N>.
  return crowd.GetComponent<Numbered<N>>().get() == crowd.components()[N].get() &&
         bool(crowd.GetComponent<MarkedNumbered<N>>()) == (N % 3 == 0);
}

// Many classes on one object, each of which every search by type meets on its way.
TEST(Scene, FindsByTypeAmongManyClasses) {
  constexpr int kClasses = 200;
  const auto crowd = SceneObject::Create("crowd");
  std::vector<bool (*)(const SceneObject&)> checks;
  [&]<int... N>(std::integer_sequence<int, N...>) {
    (..., (N % 3 ? void(crowd->AddComponent<Numbered<N>>()) : void(crowd->AddComponent<MarkedNumbered<N>>())));
    checks = {FindsItsOwn<N>...};
  }(std::make_integer_sequence<int, kClasses>());
  for (int pass = 0; pass < 2; ++pass) {
    // Multiples of 3 from 0 to 198 make 67, and (200 + 2) / 3 is 67. The second pass repeats the
    // same searches, whose answers must not change.
    EXPECT_EQ(crowd->GetComponents<Marked>().size(), (kClasses + 2) / 3);
    for (int i = 0; i < kClasses; ++i) EXPECT_TRUE(checks[i](*crowd)) << i;
  }
}

TEST(Transform, ReparentingKeepsTheWorldOrTheLocalPose) {
  const auto parent = SceneObject::Create("parent"), child = SceneObject::Create("child");
  parent->set_local_position({1, 0, 0});
  parent->set_local_euler({0, 90, 0});
  parent->set_local_scale({2, 2, 2});
  child->set_position({5, 0, 0});

  child->SetParent(parent);
  // The offset (4, 0, 0) turned back by 90 degrees about Y is (0, 0, 4), and halved by the scale
  // (0, 0, 2).
  EXPECT_TRUE(Approximately(child->local_position(), Vec3(0, 0, 2)));
  EXPECT_NEAR(child->local_euler().y, 270, 1e-3);
  EXPECT_EQ(child->world_scale(), kOne);

  parent->Move(kUp);
  EXPECT_TRUE(Approximately(child->position(), Vec3(5, 1, 0)));
  parent->set_local_scale({2, 2, 0});
  // A zero scale on one axis has no inverse, yet the result must stay finite.
  EXPECT_EQ(parent->InverseTransformPoint(parent->position()), kZero);
  child->SetParent(nullptr, Keep::Local);
  EXPECT_TRUE(Approximately(child->position(), Vec3(0, 0, 2)));
}

// The inverse is kept from one question to the next, and follows every move above: including a move made while the
// world pose was stale and only the inverse had been found since the move before.
TEST(Transform, APointBroughtIntoABoneFollowsEveryMoveAbove) {
  const auto root = SceneObject::Create("root"), middle = SceneObject::Create("middle"),
             bone = SceneObject::Create("bone");
  middle->SetParent(root);
  bone->SetParent(middle);
  bone->set_local_position({0, 1, 0});
  const Vec3 point(3, 4, 5);
  const auto expect_inverse = [&](const char* after) {
    EXPECT_LT(Distance(bone->TransformPoint(bone->InverseTransformPoint(point)), point), 1e-4f) << after;
  };
  expect_inverse("at first");
  root->set_local_position({10, 0, 0});
  // Asks for the inverse alone; expect_inverse would also call TransformPoint and bring the world
  // pose up to date.
  EXPECT_TRUE(Approximately(bone->InverseTransformPoint({10, 1, 0}), kZero));  // The world is still stale here.
  root->set_local_euler({0, 90, 0});
  expect_inverse("a turn of the root");
  middle->set_local_scale({2, 2, 2});
  EXPECT_TRUE(Approximately(bone->InverseTransformPoint(root->TransformPoint({0, 2, 0})), kZero));
  middle->SetParent(nullptr, Keep::Local);
  EXPECT_TRUE(Approximately(bone->InverseTransformPoint({0, 2, 0}), kZero));
  expect_inverse("a new parent");
}

TEST(Math, EulerAnglesTurnAboutZThenXThenY) {
  // Z takes right to up, X takes up to forward, and Y takes forward back to right; another order
  // would end elsewhere.
  EXPECT_TRUE(Approximately(Euler(90, 90, 90) * kRight, kRight));
  EXPECT_TRUE(Approximately(Euler(0, 90, 0) * kForward, kRight));
  // Angles read back lie from 0 up to 360, so -20 becomes 340. At a pitch of 90 yaw and roll turn
  // about the same axis, and the roll is read as 0.
  const std::pair<Vec3, Vec3> kCases[] = {
      {{10, 200, 30}, {10, 200, 30}}, {{-20, -90, -1}, {340, 270, 359}}, {{90, 40, 0}, {90, 40, 0}}};
  for (const auto& [given, read] : kCases) EXPECT_LT(Distance(EulerAngles(Euler(given)), read), 0.1f) << given.x;
}

TEST(Math, DegenerateInputStaysFinite) {
  EXPECT_EQ(Normalized(kZero), kZero);
  EXPECT_EQ(Angle(kZero, kUp), 0);
  EXPECT_EQ(LookRotation(kZero), Quat());
  EXPECT_EQ(FromToRotation(kZero, kUp), Quat());
  EXPECT_TRUE(Approximately(LookRotation(kUp) * kForward, kUp));
  // Opposite directions leave the turning axis open, so only the turned vector is checked.
  EXPECT_TRUE(Approximately(FromToRotation(kUp, -kUp) * kUp, -kUp));
  // A plain cast of these values is undefined in C++; ToInt gives 0 for NaN and clamps the rest to
  // the type's range.
  EXPECT_EQ(ToInt(std::nan("")), 0);
  EXPECT_EQ(ToInt<uint32_t>(-1.0), 0u);
  EXPECT_EQ(ToInt(1e30), INT32_MAX);
}

TEST(Random, CoversItsRangeAndRepeatsWithTheSeed) {
  const auto draw = [] {
    Random::Seed(7);
    std::vector<int> values(200);
    std::ranges::generate(values, [] { return Random::Int(-1, 2); });
    return values;
  };
  const std::vector<int> values = draw();
  EXPECT_EQ(values, draw());
  // The upper bound 2 is excluded. An empty range, as in Int(4, 4), gives its lower bound.
  EXPECT_THAT(std::set(values.begin(), values.end()), ElementsAre(-1, 0, 1));
  EXPECT_EQ(Random::Int(4, 4), 4);
}

}  // namespace
}  // namespace engine

/*
 * Builds three columns of buttons over a pet model and passes the choices to the model's
 * components. A press stores the choice in a public field and, for the grids, calls the method
 * that applies it, while Draw repaints the buttons from those fields on each step. The breed grid
 * waits for the first step, because its table comes from the bundle that the config reader loads
 * in its own OnStart. A separate small component makes a camera follow an object along x.
 */
#include "pet/viewer/pet_view_alone.h"

#include "app/g.h"
#include "config/pets.h"
#include "config/store/configs.h"
#include "core/scene/hierarchy.h"
#include "engine/animation/animator.h"
#include "engine/ik/full_body_ik.h"
#include "engine/ik/look_at_ik.h"
#include "engine/physics/triggers.h"
#include "engine/scene/time.h"
#include "engine/services/files.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text/label.h"
#include "pet/look/breed_filter.h"
#include "pet/look/breed_handle.h"
#include "pet/rig/face/emotion.h"
#include "pet/rig/face/emotions_data.h"
#include "pet/rig/gaze/pet_ik.h"
#include "pet/rig/gaze/pet_look.h"
#include "pet/rig/head.h"
#include "ui/behaviours/turntables.h"
#include "ui/object_templates.h"

namespace mochi {
namespace {

constexpr float kRow = 25;
constexpr float kWidth = 100;
constexpr Color kChosen{1.0f, 0.62f, 0.41f, 1};
constexpr Color kPlain{1.0f, 0.96f, 0.88f, 0.92f};

}  // namespace

REGISTER_COMPONENT(PetViewAlone);
REGISTER_COMPONENT(StandaloneConfigReader);
REGISTER_COMPONENT(CamAim);

// A row's index is cast straight to EnumMouseLookMode, so the order here must follow that enum.
const std::vector<std::string> PetViewAlone::ik_mode_titles{"No MouseLook", "ML eyes only", "ML Head",
                                                            "ML Head+",     "ML Full-",     "ML Full"};
const std::vector<std::string> PetViewAlone::poi_mode_titles{"POI Mouse", "POI object"};
const std::vector<std::string> PetViewAlone::hit_mode_titles{"No Hits", "Hits IK", "Hits IK + emo", "HITS Full"};
// The index picks the entry of kPoses in ChangeAnimation, so both lists must change together.
const std::vector<std::string> PetViewAlone::pose_titles{"Stay", "Walk", "Run", "Sit"};
// ChangeMood sends the index less one: Slippy is -1, Normal 0, Funny 1 and Ugly 2.
const std::vector<std::string> PetViewAlone::mood_titles{"Slippy", "Normal", "Funny", "Ugly"};

void StandaloneConfigReader::InitMeta() { G::InitMeta(); }

void StandaloneConfigReader::ReadDataFilesFrom(const std::filesystem::path& content) {
  Configs::ReadDataFile = [content](const std::string& file) {
    const std::string bytes = engine::ReadWholeFile(content / file, engine::InputFile::Links::Followed);
    return Bytes(bytes.begin(), bytes.end());
  };
}

// The scene is the program's only one, so there is no later scene for it to survive into.
void StandaloneConfigReader::OnStart() {
  Time::set_target_frame_rate(60);
  InitMeta();
  conf.LoadBundle();
}

void PetViewAlone::Describe(Description<PetViewAlone>& d) {
  d.Field("PetRoot", &PetViewAlone::PetRoot).Required();
  d.Field("bShowGUI", &PetViewAlone::bShowGUI);
  d.Field("bShowBreedsGUI", &PetViewAlone::bShowBreedsGUI);
  d.Method("ShowHideGUI", [](PetViewAlone& viewer) { viewer.ShowHideGUI(); });
  d.Method("ShowHideBreedsGUI", [](PetViewAlone& viewer) { viewer.ShowHideBreedsGUI(); });
}

void PetViewAlone::OnCreate() { configs = owner().AddComponent<StandaloneConfigReader>(); }

void PetViewAlone::OnStart() {
  // The viewer moves nothing by physics.
  for (const Ref<RigidBody>& body : PetRoot->GetComponentsInChildren<RigidBody>(Inactive::Include)) {
    body->DestroyComponent();
  }
  // Row i of the emotion grid stands for emotions_[i], since the enum's values need not match the
  // table's order.
  for (const EmotionItemData& item : EmotionsData::DATA) emotions_.push_back(item.emotion);

  left_ = MakeColumn("left");
  AddRow(left_, "toggle:Use Swipe", "Use Swipe", {0, 30}, [this] { bSwipe = !bSwipe; });
  AddRow(left_, "toggle:Use Stroke", "Use Stroke", {0, 55}, [this] { bInteractivity = !bInteractivity; });
  AddGrid(left_, "look", ik_mode_titles, 130, [this](int32_t i) {
    iMouseLook = static_cast<EnumMouseLookMode>(i);
    ToggleMouseLook();
  });
  // The extra row leaves a gap between grids: six look rows from 130 put this one at 130 + 25 * 7
  // = 305, and the hits at 305 + 25 * 3 = 380.
  const float poi_y = 130 + kRow * static_cast<float>(ik_mode_titles.size() + 1);
  AddGrid(left_, "poi", poi_mode_titles, poi_y, [this](int32_t i) {
    iPOI = i;
    TogglePOI();
  });
  AddGrid(left_, "hits", hit_mode_titles, poi_y + kRow * static_cast<float>(poi_mode_titles.size() + 1),
          [this](int32_t i) {
            iHits = i;
            ToggleHits();
          });

  right_ = MakeColumn("right");
  AddGrid(right_, "pose", pose_titles, 20, [this](int32_t i) {
    iAnimation = i;
    ChangeAnimation();
  });
  std::vector<std::string> emotion_titles;
  for (const EnumEmotion emotion : emotions_) emotion_titles.emplace_back(EnumName(emotion));
  const float emotion_y = 20 + kRow * static_cast<float>(pose_titles.size() + 1);
  AddGrid(right_, "emotion", emotion_titles, emotion_y, [this](int32_t i) {
    iEmotion = static_cast<int32_t>(emotions_[i]);
    ChangeEmotion();
  });
  AddGrid(right_, "mood", mood_titles, emotion_y + kRow * static_cast<float>(emotion_titles.size() + 1),
          [this](int32_t i) {
            iMood = i;
            ChangeMood();
          });

  breeds_ = MakeColumn("breeds");
  // These three only flip a flag; OnStep gathers them into iFlagsBreed, which ChangeBreed passes
  // on when a breed is chosen.
  AddRow(breeds_, "toggle:Blendshapes", "Blendshapes", {0, 30}, [this] { bFlagBlendshapes = !bFlagBlendshapes; });
  AddRow(breeds_, "toggle:Texture", "Texture", {0, 55}, [this] { bFlagColorTex = !bFlagColorTex; });
  AddRow(breeds_, "toggle:Fur", "Fur", {0, 80}, [this] { bFlagFur = !bFlagFur; });

  // Brings gaze, hits, swipe and pose in line with the fields' defaults. Emotion, mood and breed
  // are not applied here but when one of their rows is pressed.
  ToggleMouseLook();
  TogglePOI();
  ToggleHits();
  UseSwipe();
  ChangeAnimation();
  Draw();
}

void PetViewAlone::OnStep() {
  if (!bInit) {
    bInit = true;
    InitBreeds();
    std::vector<std::string> titles;
    // Titles follow the table's order, so a row's index is also the index into pets->list that
    // ChangeBreed expects.
    for (const ProtoPetTableItem& row : pets->list) {
      titles.push_back(BreedTitle(configs->conf.Get<ProtoPet>(row.proto_id)->breed));
    }
    AddGrid(breeds_, "breed", titles, 130, [this](int32_t i) { ChangeBreed(i); });
  }
  if (bShowGUI) {
    UseSwipe();
    UseStroke();
  }
  if (bShowBreedsGUI) {
    using namespace BreedDeserializerFilter;
    // With Blendshapes and Fur on and Texture off, the mask is Blendshapes | Fur. It keeps its
    // last value while the breed column is hidden.
    iFlagsBreed = (bFlagBlendshapes ? Blendshapes : 0) | (bFlagColorTex ? ColorTex : 0) | (bFlagFur ? Fur : 0);
  }
  Draw();
}

void PetViewAlone::OnDestroy() {
  disable_stroke.Dispose();
  disable_swipe.Dispose();
}

std::string PetViewAlone::BreedTitle(std::string_view breed) {
  const size_t slash = breed.find('/');
  if (slash == std::string_view::npos) return std::string(breed);
  const std::string_view rest = breed.substr(slash + 1);
  // "cats/siamese/01" gives "siamese", and so does "cats/siamese", since a failed find makes
  // substr take the rest.
  return std::string(rest.substr(0, rest.find('/')));
}

int32_t PetViewAlone::breed_count() const { return pets ? static_cast<int32_t>(pets->list.size()) : 0; }

Ref<SceneObject> PetViewAlone::Find(std::string_view name) const {
  const Ref<SceneObject> found = mochi::GetChildRecursive(PetRoot.get(), name);
  if (!found) Log::Errorf("There is no {0} below {1}", name, PetRoot->path());
  return found;
}

Ref<SceneObject> PetViewAlone::CatView() const { return Find("CatView"); }

void PetViewAlone::ToggleMouseLook() {
  const Ref<SceneObject> cat = CatView();
  cat->GetComponent<Emotion>()->IK_Level = iMouseLook;
  const Ref<LookAtIk> look_at = cat->GetComponent<LookAtIk>();
  const Ref<FullBodyIk> full_body = cat->GetComponent<FullBodyIk>();
  // Modes up to HEAD_PLUS run both solvers, FULL_MINUS runs look-at alone, and any other runs
  // neither.
  const bool both = iMouseLook <= EnumMouseLookMode::HEAD_PLUS;
  look_at->set_enabled(both || iMouseLook == EnumMouseLookMode::FULL_MINUS);
  full_body->set_enabled(both);
  LookAtSolverExtensions::ApplyConfig(*look_at, EmotionsData::IKDATA(iMouseLook));
}

void PetViewAlone::TogglePOI() {
  const Ref<PetLook> look = Find("mochi+anim")->GetComponent<PetLook>();
  look->target = iPOI == 1 ? Ref<ILookTarget>(New<LookAtMainCamera>()) : nullptr;
}

void PetViewAlone::ToggleHits() {
  CatView()->GetComponent<Head>()->iHitsMode = static_cast<uint32_t>(iHits);
  // Mode 0 also switches off the whole HITS object, while modes 1 to 3 leave it on and differ here
  // just in iHitsMode.
  Find("HITS")->SetActive(iHits > 0);
}

void PetViewAlone::UseSwipe() {
  // Runs on each step while the buttons show, so the old capture is dropped before a new one is
  // taken and at most one is held.
  disable_swipe.Dispose();
  if (!bSwipe) disable_swipe = CatView()->GetComponent<Head>()->DisableSwipe();
  if (PetRoot->parent()) {
    // The wheel component is optional and works opposite to the swipe: it is enabled just while
    // bSwipe is off.
    if (const Ref<MouseWheelOvserve> wheel = PetRoot->parent()->GetComponent<MouseWheelOvserve>()) {
      wheel->set_enabled(!bSwipe);
    }
  }
}

void PetViewAlone::UseStroke() {
  disable_stroke.Dispose();
  if (!bInteractivity) disable_stroke = CatView()->GetComponent<Head>()->DisableStroke();
}

void PetViewAlone::ChangeAnimation() {
  const Ref<Animator> animator = PetRoot->GetComponentInChildren<Animator>();
  // Pairs of MoveSpeed and Pose. Sit is the one row with Pose 1, at speed 0. The clamp below keeps
  // a stray iAnimation inside the table, so 7 becomes 3.
  constexpr std::pair<float, int32_t> kPoses[] = {{0, 0}, {0.3f, 0}, {1, 0}, {0, 1}};
  const auto [speed, pose] = kPoses[Clamp(iAnimation, 0, 3)];
  animator->SetFloat("MoveSpeed", speed);
  animator->SetInt("Pose", pose);
}

void PetViewAlone::ChangeEmotion() { CatView()->GetComponent<Emotion>()->Name = static_cast<EnumEmotion>(iEmotion); }

void PetViewAlone::ChangeMood() { CatView()->GetComponentInChildren<Animator>()->SetInt("Mood", iMood - 1); }

void PetViewAlone::ChangeBreed(int32_t index) {
  iBreed = index;
  // Needs the table from InitBreeds, and at() throws for an index past its end.
  const ConfRef<ProtoPet> pet = configs->conf.Get<ProtoPet>(pets->list.at(index).proto_id);
  PetRoot->GetOrAddComponent<BreedHandle>()->Load(pet->breed, iFlagsBreed);
  // Not baked: the coat's cameras go on drawing it, so that a change of the flags shows at once.
  BreedRenderTextureCacher::EnableRendering(PetRoot.get(), true);
}

void PetViewAlone::InitBreeds() { pets = configs->conf.Get<ProtoPetTable>("@game/pets"); }

void PetViewAlone::ToggleBody() { Log::Error("not working"); }

PetViewAlone::Column PetViewAlone::MakeColumn(std::string_view name) {
  const Ref<SceneObject> root = SceneObject::Create(std::string(name));
  root->SetParent(object(), Keep::Local);
  RectTransform& rect = *root->AddComponent<RectTransform>();
  rect.SetAnchor(Anchor::TopLeft);
  rect.set_pivot({0, 1});
  rect.set_size({kWidth, Canvas::kReferenceSize.y});
  return {root, {}};
}

Ref<SceneObject> PetViewAlone::AddRow(Column& column, std::string name, std::string text, Vec2 at,
                                      std::function<void()> action) {
  const Ref<SceneObject> row = ObjectTemplates::New("viewer/row", column.root);
  row->set_name(std::move(name));
  RectTransform& rect = RectTransform::Of(*row);
  rect.SetAnchor(Anchor::TopLeft);
  rect.set_pivot({0, 1});
  // Callers give y as a distance down from the top, while the anchored position grows upwards: 30
  // becomes -30.
  rect.set_anchored_position({at.x, -at.y});
  rect.set_size({kWidth, kRow});
  row->Find("tf")->GetComponent<Label>()->set_text(text);
  row->GetComponent<Button>()->on_click.Subscribe(this, std::move(action));
  column.rows.push_back(row);
  return row;
}

// Names a row by prefix and title, as in "pose:Walk", and puts row i at y + 25 * i, so with y 20
// Walk lands at 45. The index is copied into the closure, since the loop is over when the button
// is pressed.
void PetViewAlone::AddGrid(Column& column, std::string_view prefix, const std::vector<std::string>& titles, float y,
                           std::function<void(int32_t)> choose) {
  for (size_t i = 0; i < titles.size(); ++i) {
    const int32_t index = static_cast<int32_t>(i);
    AddRow(column, Format("{0}:{1}", prefix, titles[i]), titles[i], {0, y + kRow * static_cast<float>(i)},
           [choose, index] { choose(index); });
  }
}

// Counts just the rows with the prefix, in the order AddGrid made them: for "poi" the toggles and
// look rows are passed over, and "poi:POI Mouse" is 0. A chosen index outside the grid marks
// nothing.
void PetViewAlone::MarkGrid(const Column& column, std::string_view prefix, int32_t chosen) const {
  int32_t index = 0;
  for (const Link<SceneObject>& row : column.rows) {
    // The colon keeps a prefix from matching a longer one that begins with it.
    if (!row || !row->name().starts_with(std::string(prefix) + ":")) continue;
    row->GetComponent<Image>()->color = index++ == chosen ? kChosen : kPlain;
  }
}

void PetViewAlone::MarkToggle(std::string_view name, bool on) const {
  for (const Column* column : {&left_, &breeds_}) {
    for (const Link<SceneObject>& row : column->rows) {
      if (row && row->name() == name) row->GetComponent<Image>()->color = on ? kChosen : kPlain;
    }
  }
}

// Columns stand where an immediate-mode pass would draw them: the left one at x 30, the right one 100 from the right
// edge, and the breeds left of it while it shows.
void PetViewAlone::Draw() {
  const float width = Canvas::kReferenceSize.x;
  left_.root->SetActive(bShowGUI);
  right_.root->SetActive(bShowGUI);
  // Stays hidden until the first step, which fills the breed grid.
  breeds_.root->SetActive(bShowBreedsGUI && bInit);
  RectTransform::Of(*left_.root).set_anchored_position({30, 0});
  RectTransform::Of(*right_.root).set_anchored_position({width - kWidth, 0});
  // Alone, the column starts 100 from the right edge; beside the right one, 200.
  RectTransform::Of(*breeds_.root).set_anchored_position({width - (bShowGUI ? 2 : 1) * kWidth, 0});

  MarkToggle("toggle:Use Swipe", bSwipe);
  MarkToggle("toggle:Use Stroke", bInteractivity);
  MarkToggle("toggle:Blendshapes", bFlagBlendshapes);
  MarkToggle("toggle:Texture", bFlagColorTex);
  MarkToggle("toggle:Fur", bFlagFur);
  MarkGrid(left_, "look", static_cast<int32_t>(iMouseLook));
  MarkGrid(left_, "poi", iPOI);
  MarkGrid(left_, "hits", iHits);
  MarkGrid(right_, "pose", iAnimation);
  // A value missing from the table gives an index one past the last row, so no emotion is marked.
  const auto emotion = std::ranges::find(emotions_, static_cast<EnumEmotion>(iEmotion));
  MarkGrid(right_, "emotion", static_cast<int32_t>(emotion - emotions_.begin()));
  MarkGrid(right_, "mood", iMood);
  MarkGrid(breeds_, "breed", iBreed);
}

void CamAim::Describe(Description<CamAim>& d) {
  d.Field("player", &CamAim::player);
  d.Field("offset", &CamAim::offset);
}

// Replaces the described offset with the distance found in the scene: a camera at x 3 and a player
// at 1 give 2.
void CamAim::OnStart() { offset = owner().position().x - player->position().x; }

// Follows along x alone, keeping height and depth. With offset 2, a player at 4 puts the camera at
// 6.
void CamAim::OnLateStep() {
  const Vec3 own = owner().position();
  owner().set_position({player->position().x + offset, own.y, own.z});
}

}  // namespace mochi

/*
 * Runs the decor store beside a live view of the room. Selecting a section renders its cards over
 * several frames, reusing cards already built. Tapping an affordable card creates an unpaid decor
 * in the room and gives way to the placement window, which brings the store back when the player
 * ends design mode. While shown, the store holds the HUD hidden, a control mode and the pet's
 * script, and OnHide releases them. The selected section is also kept in the shop, so a later
 * window can start there.
 */
#include "economy/decor_store/decor_store_window.h"

#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "app/stocks/stock_util.h"
#include "config/decor.h"
#include "config/homes.h"
#include "config/pets.h"
#include "config/store/extensible_configs.h"
#include "economy/decor_store/decor_placement_windows.h"
#include "economy/purchases/purchases.h"
#include "economy/shop/shop.h"
#include "engine/input/input.h"
#include "engine/input/pointer.h"
#include "engine/render/screen.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/rect_transform.h"
#include "home/camera/camera_states.h"
#include "home/camera/drag_camera_state.h"
#include "home/decor/location_stuff_container.h"
#include "home/decor/stuff_collection.h"
#include "home/decor/stuff_view.h"
#include "home/hud/in_room_hud.h"
#include "home/input/room_control_modes.h"
#include "home/rooms/location.h"
#include "home/rooms/location_manager.h"
#include "home/screen/current_pet.h"
#include "home/screen/in_room_screen.h"
#include "home/screen/location_view.h"
#include "pet/model/pet.h"
#include "pet/view/pet_view.h"
#include "pet/wishes/pet_interests.h"
#include "ui/object_templates.h"
#include "ui/window_layer.h"
#include "ui/windows/shortage_windows.h"

namespace mochi {
namespace {

// Cards placed before a render waits for the next frame.
constexpr int kItemsPerFrame = 4;
constexpr int kColumns = 2;
constexpr Vec2 kTabNotificationAt{-51, 46};
constexpr char kSpawnQuestId[] = "not_supported";

INoveltyCollection& DecorNovelties() { return G::engine->shop->novelties->Decors(); }

// The record or its view can be gone after any wait: the player backed out of design mode, or left the room.
bool IsGone(const Ref<Stuff>& stuff, const Ref<StuffView>& view) {
  // Checks the record first, then the view's object, which may be gone already or only marked for
  // destruction.
  return !G::engine->stuff->Contains(stuff) || !view->scene_object || view->scene_object->is_doomed();
}

// Runs on the service registry, as it outlives the store's hiding.
Routine SpawnNewDecor(uint32_t decor_id, Link<DecorStoreWindow> store) {
  // Without a room, its view or the store there is nowhere to place the decor, and nothing is
  // created.
  const Ref<Location> room = G::engine->location_manager->GetCurrent();
  const Ref<LocationView> room_view = LocationView::Current();
  if (!room || !room_view || !store) co_return;
  // Created as not accepted, since it has not been paid for yet.
  const Ref<Stuff> stuff = G::engine->stuff->CreateNew(decor_id, kSpawnQuestId, room->GetDecorSpawnpoint(decor_id),
                                                       room->proto()->id, /*accepted=*/false);
  const Ref<StuffView> view = room_view->stuff()->PlaceStuff(stuff);
  room_view->stuff()->MoveClearOfOtherDecor(view);
  // Kept out of sight until the camera has arrived, so that its appearance is seen.
  view->scene_object->SetActive(false);
  store->ShowDecorPlacementWindow(view, true);

  const auto focus = InRoomScreen::Current()->GetMainCamera()->PushState(
      New<FocusOnPointCameraInRoomCameraState>(view->scene_object->position(), 0.1f, -1));
  // A room left meanwhile takes its camera along, and the focus would never end.
  co_await WaitUntil([focus, stuff, view] { return focus->is_done() || IsGone(stuff, view); });
  // Tested again after each wait, before the view is touched.
  if (IsGone(stuff, view)) co_return;
  view->scene_object->SetActive(true);
  co_await PlayAppearanceAnimation(view);
  if (IsGone(stuff, view)) co_return;
  if (const Ref<Pet> pet = CurrentPet()) pet->interests()->AddNewStuffInterest(view);
}

}  // namespace

REGISTER_WINDOW(DecorStoreWindow, "windows/shop/decor_shop");

void DecorStoreWindow::Describe(Description<DecorStoreWindow>& d) {
  using Self = DecorStoreWindow;
  d.Extends<Window>();
  d.Field("highlight_movement", &Self::highlight_movement);
  d.Field("tabs", &Self::tabs).Required();
  d.Field("list", &Self::list).Required();
  d.Field("decor_item", &Self::decor_item).Required();
  d.Field("items_container", &Self::items_container).Required();
  d.Field("btn_close", &Self::btn_close).Required();
  d.Field("cell_height", &Self::cell_height);
}

void DecorStoreWindow::OnInitialize() {
  in_room_camera = InRoomScreen::Current()->GetMainCamera();
  proto_decor_table = Engine::conf().Get<ProtoDecorTable>("@game/decor");
  btn_close->on_click.Subscribe(this, &Window::Close);
  decor_item->SetActive(false);
  BuildTabs();
  // The tabs must exist by now, as SelectSection marks the chosen one.
  if (const DecorSection start = StartSection()) SelectSection(start);
}

// Returns null for a home that the table does not list. The pointer leads into proto_decor_table
// and needs that table kept.
const ConfHomeSection* DecorStoreWindow::CurrentHomeEntry() const {
  const auto& homes = proto_decor_table->home_sections;
  const auto found = std::ranges::find(homes, current_home, &ConfHomeSection::home_id);
  return found == homes.end() ? nullptr : &*found;
}

void DecorStoreWindow::BuildTabs() {
  // The first child is the pattern for the tabs and stays hidden itself.
  const Ref<SceneObject> tab_template = tabs->owner().child(0);
  tab_template->SetActive(false);
  // Set before CurrentHomeEntry, which searches by it.
  current_home = G::engine->location_manager->GetCurrentHome()->id;
  const ConfHomeSection* home = CurrentHomeEntry();
  if (!home) {
    Log::Errorf("Invalid config: no decor store for home {0}", current_home);
    return;
  }
  for (const ConfDecorSection& section : home->sections) {
    // Special sections get no tab in this row.
    if (section.special != 0) continue;
    const Ref<SceneObject> tab = Instantiate(tab_template, tabs->object());
    tab->set_name(section.name);
    const Ref<SceneObject> badge = ObjectTemplates::New("screen/in_room/shop_notification", tab);
    // RefreshNovelty finds the badge by this name.
    badge->set_name("notification_tab");
    if (const auto rect = badge->GetComponent<RectTransform>()) rect->set_anchored_position(kTabNotificationAt);
    tab->SetActive(true);
    const Ref<DecorStoreSectionButton> button = tab->GetOrAddComponent<DecorStoreSectionButton>();
    button->conf = proto_decor_table.Part(section);
    button->on_select = {this, &DecorStoreWindow::SelectSection};
    tab_buttons.emplace_back(button);
  }
}

DecorSection DecorStoreWindow::StartSection() const {
  // A section already chosen wins, then the one last used if it belongs to this home, then the
  // home's first. Null means that there is nothing to show.
  if (selected_section) return selected_section;
  const ConfHomeSection* home = CurrentHomeEntry();
  if (!home || home->sections.empty()) return nullptr;
  const DecorSection last = G::engine->shop->last_decor_section;
  const bool last_is_here = last && std::ranges::any_of(home->sections, [&](const ConfDecorSection& section) {
                              // Compared by address, as the remembered section is a handle to an
                              // entry of the table.
                              return &section == last.get();
                            });
  return last_is_here ? last : proto_decor_table.Part(home->sections.front());
}

void DecorStoreWindow::SelectSection(const DecorSection& section) {
  selected_section = section;
  G::engine->shop->last_decor_section = section;
  for (const Link<DecorStoreSectionButton>& tab : tab_buttons) {
    if (tab) tab->is_selected = tab->conf == section;
  }
  // A render still under way is stopped, or its remaining cards would join those of the new
  // section.
  render_routine_.Stop();
  render_routine_ = StartRoutine(RenderSection(section));
  // Remembered once per showing; OnHide clears the novelty marks of these sections.
  if (std::ranges::count(viewed_sections, section) == 0) viewed_sections.push_back(section);
}

Routine DecorStoreWindow::RenderSection(DecorSection section) {
  // Cards of other sections are hidden, not destroyed, and GetItemView wakes the ones it needs.
  for (const Ref<SceneObject>& child : list->owner().children()) child->SetActive(false);
  is_rendering = true;
  int placed = 0;
  for (const uint32_t id : section->list) {
    const Ref<DecorStoreItem> item = GetItemView(id);
    item->owner().SetParent(list->object(), Keep::Local);
    // For ten decor it waits after the fourth and the eighth. HighlightScroll watches is_rendering
    // to know when the list is complete.
    if (++placed % kItemsPerFrame == 0) co_await NextFrame();
  }
  is_rendering = false;
}

Ref<DecorStoreItem> DecorStoreWindow::GetItemView(uint32_t decor_id) {
  // One card per decor is kept for the window's life. Setup runs only for a new card, so a reused
  // one does not subscribe to its button twice.
  if (const auto found = items.find(decor_id); found != items.end()) {
    found->second->owner().SetActive(true);
    return found->second;
  }
  const Ref<SceneObject> copy = Instantiate(decor_item.get(), list->object());
  copy->SetActive(true);
  const Ref<DecorStoreItem> item = copy->GetOrAddComponent<DecorStoreItem>();
  item->Setup(Engine::conf().Get<ProtoUpgrade>(decor_id), this);
  items.emplace(decor_id, item);
  return item;
}

void DecorStoreWindow::OnClick(const Ref<DecorStoreItem>& item) {
  // The player has found the card, so the scroll that was leading to it no longer ends in a shake.
  if (scrolled_to.get() == item.get()) scrolled_to = nullptr;
  if (item->IsLocked()) {
    G::windows->ShowWindow<NoLevelWindow>(item->LockText());
    return;
  }
  // A tap on an unlocked card counts as seeing it, whether or not the player can pay.
  DecorNovelties().Remove(item->proto->id);
  item->DrawNovelty();
  if (Purchases::CanPay(item->proto->price)) OnBuyNewDecor(item->proto);
}

void DecorStoreWindow::OnBuyNewDecor(const ConfRef<ProtoUpgrade>& proto) {
  DecorNovelties().Remove(proto->id);
  for (const Link<DecorStoreSectionButton>& tab : tab_buttons) {
    // Only the tab being shown is recounted.
    if (tab && tab->is_selected) tab->RefreshNovelty();
  }
  // Nothing is paid here: design mode charges when the player keeps the decor.
  StockUtil::AddStock(proto->id, 1);
  // Spawns only if the stock now holds the decor.
  if (StockUtil::GetAmount(proto->id) != 0) G::engine->StartRoutine(SpawnNewDecor(proto->id, this));
}

void DecorStoreWindow::ShowDecorPlacementWindow(const Ref<StuffView>& view, bool is_new_upgrade) {
  // The store hides before the placement window shows, releasing its control mode and HUD hold
  // before the other window takes its own.
  Hide();
  const Ref<DecorPlacementWindow> placement = G::windows->GetOrCreateWindow<DecorPlacementWindow>();
  // A screen change that closes every window leaves the store closed: shown again away from the room, it would rebuild
  // the cat there, with no camera to look at.
  placement->on_close.Subscribe(NoOwner(), [](Window& closed) {
    if (static_cast<DecorPlacementWindow&>(closed).design_mode_ended) G::windows->ShowWindow<DecorStoreWindow>();
  });
  // Shown last, with the close listener already in place.
  placement->Show(view, is_new_upgrade);
}

void DecorStoreWindow::OnPlacedDecorClick(const Ref<StuffView>& view) {
  if (view->stuff->owned_by) {
    // A decor with an owner is not opened for placement. The same tap would then look to OnStep
    // like one beside the store and close it, so it is marked to be ignored.
    eat_next_click = true;
  } else {
    ShowDecorPlacementWindow(view, false);
  }
}

void DecorStoreWindow::OnShow() {
  // This and the next two holds are released in OnHide, so each showing takes them afresh.
  in_room_hud_invisibility_ = InRoomHUD::Hide();
  control_mode_ = G::game->HoldControlMode(
      New<DecorStoreGameControlMode>(OnClickStuff(this, &DecorStoreWindow::OnPlacedDecorClick)));
  if (const Ref<Pet> pet = CurrentPet())
    pet_behaviour_ = pet->GetView()->Ai()->Run(pet->proto()->decor_store_script, "decor store behaviour");
  // The highlight asked for through HighlightDecorOnStart starts here, once the window is shown.
  if (selected_decor_id != 0) StartRoutine(HighlightScroll(selected_decor_id));
  // What was placed meanwhile may give a shelf to stand on.
  for (const auto& [id, item] : items) {
    if (!item) continue;
    // Cards are set up once, so their lock and badge are redrawn on each showing.
    item->DrawLock();
    item->DrawNovelty();
  }
}

void DecorStoreWindow::OnHide() {
  // Gives the camera back the full width, as no panel covers the room now.
  if (in_room_camera) in_room_camera->set_covered_right(0);
  pet_behaviour_.Dispose();
  control_mode_.Dispose();
  in_room_hud_invisibility_.Dispose();
  // The list is emptied as it is read. Decor of each viewed section stop being new, tapped or not.
  for (const DecorSection& section : std::exchange(viewed_sections, {})) {
    for (const uint32_t id : section->list) DecorNovelties().Remove(id);
  }
}

void DecorStoreWindow::OnStep() {
  if (IsVisible()) FollowPanelWithTheView();
  if (!IsVisible() || IsWindowHiding() || !PlayerTapped()) return;
  // Used up by the next tap, so one click on an owned decor spares the store one closing.
  if (std::exchange(eat_next_click, false)) return;
  const auto drag = in_room_camera ? in_room_camera->CurrentState().As<DragAroundInRoomCameraState>() : nullptr;
  const bool dragging_camera = drag && drag->IsCameraDragging();
  // A tap closes the store only if it landed outside the panel, was not a camera drag, and no
  // window is still hiding.
  if (TapMissedTheStore() && !dragging_camera && G::windows->ThereIsNoHidingWindows()) Close();
}

// The room is seen beside the panel, and the view reaches as far right as the panel hides.
void DecorStoreWindow::FollowPanelWithTheView() {
  const Ref<SceneObject> panel = GetChild("panel");
  // A width of zero or less would spoil the division below.
  if (!in_room_camera || !panel || Screen::width() <= 0) return;
  const float left = RectTransform::Of(*panel).screen_rect().min.x;
  // With a screen 1000 wide and the panel's left edge at 600, the covered share is 0.4. A panel
  // beyond the right edge gives 0.
  in_room_camera->set_covered_right(1 - Clamp01(left / Screen::width()));
}

bool DecorStoreWindow::TapMissedTheStore() const {
  const Ref<SceneObject> panel = GetChild("panel");
  // With nothing under the pointer this is true, so a tap on the bare room counts as a miss.
  return std::ranges::none_of(Pointer::current().hovered, [&](const Link<SceneObject>& hovered) {
    return hovered && panel && hovered->IsWithin(*panel);
  });
}

void DecorStoreWindow::HighlightDecorOnStart(uint32_t decor_id) {
  // Kept for OnShow, which scrolls to it; 0 means no highlight.
  selected_decor_id = decor_id;
  if (decor_id == 0) return;
  const ConfHomeSection* home = CurrentHomeEntry();
  if (!home) return;
  for (const ConfDecorSection& section : home->sections) {
    if (std::ranges::count(section.list, decor_id) == 0) continue;
    // The first section that lists the decor is selected, and the search ends there.
    SelectSection(proto_decor_table.Part(section));
    return;
  }
}

Routine DecorStoreWindow::HighlightScroll(uint32_t decor_id) {
  // Until the render ends, cards are missing and the index below would be wrong.
  co_await WaitWhile([this] { return IsRendering(); });
  co_await NextFrame();  // The grid takes its new height when it is next laid out.
  int index = 0;
  for (const Ref<SceneObject>& child : items_container->owner().children()) {
    const Ref<DecorStoreItem> item = child->GetComponent<DecorStoreItem>();
    if (item && item->proto && item->proto->id == decor_id) break;
    // Hidden cards of other sections take no cell, so only active ones count. Seven active cards
    // ahead of the decor give index 7, which is row 3 in two columns.
    if (child->active_self()) ++index;
  }
  // Near the end the list shows its end, measured from the laid-out list, as its view may hold any number of rows.
  const int row = index / kColumns;
  const int rows = static_cast<int>(selected_section->list.size()) / kColumns;
  // The furthest useful scroll: the list's height less that of its view, or 0 when everything
  // fits.
  const float end_of_list = std::max(items_container->size().y - items_container->parent_rect().size().y, 0.0f);
  // Row 3 with cells 200 high asks for 600, but is held to 450 if the list ends there. With 20
  // decor, rows 8 and 9 go straight to the end.
  const float y = row >= rows - 2 ? end_of_list : std::min(static_cast<float>(row) * cell_height, end_of_list);
  const Vec2 to{0, y};
  const auto found = items.find(decor_id);
  // Set before the scroll, so that a tap on the card meanwhile can clear it in OnClick.
  scrolled_to = found == items.end() ? nullptr : found->second;
  const Vec2 from = items_container->anchored_position();
  // Skipped when the list already stands at the right place; the shake follows at once.
  if (to != from) co_await highlight_movement.Play(Ref<RectTransform>(items_container), from, to);
  // Taken and cleared together. It is empty if the player tapped the card or the card is gone, and
  // then nothing shakes.
  if (const Ref<DecorStoreItem> item = std::exchange(scrolled_to, nullptr)) item->ShakeItem();
}

}  // namespace mochi

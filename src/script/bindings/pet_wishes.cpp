// What the pet wants to do next, and the points of the room and its decor at which it can do it.

#include "app/engine.h"
#include "app/g.h"
#include "config/conditions.h"
#include "config/decor.h"
#include "core/scene/components.h"
#include "home/action_points/location_pet_action_points.h"
#include "home/decor/location_stuff_container.h"
#include "home/decor/stuff_view.h"
#include "home/rooms/location.h"
#include "home/rooms/location_manager.h"
#include "home/screen/current_pet.h"
#include "pet/model/pet.h"
#include "pet/view/pet_view.h"
#include "pet/walking/box.h"
#include "pet/wishes/pet_desires.h"
#include "pet/wishes/pet_interests.h"
#include "pet/wishes/stuff_owner.h"
#include "script/bindings/agent_parts.h"
#include "script/bindings/binder.h"
#include "script/bindings/topics.h"
#include "script/runtime/values/dyn_val_list.h"

namespace mochi::bindings {
namespace {

using PointType = PetActionPoint::Type;
using Strings = std::vector<std::string>;
// Where the pet starts, where it ends, and the trigger of what it plays.
using Route = std::optional<std::tuple<Vec3, Vec3, std::string>>;

// Wraps the plain config value in an Object, so that a script can hold one filter by reference and
// fill it in through its fields before passing it to a search.
struct TagsFilter : Object {
  ConfTagsFilter conf;
};

}  // namespace

// A specialization can't be declared inside the unnamed namespace when its template belongs to the
// enclosing one, which is why that namespace is closed above and opened again below. The text is
// the same as the name registered in BindClasses.
template <>
inline constexpr const char* kClassName<TagsFilter> = "ConfTagsFilter";

// A copy, either way.
template <>
struct Codec<Strings> {
  static std::string name() { return "string[]"; }
  static Strings Read(const DynVal& v) {
    const Ref<tql::DynValList> list = tql::DynValList::Of(v);
    Strings texts;
    for (int i = 0; i < list->Count(); ++i) texts.push_back(Codec<std::string>::Read(*list->At(i)));
    CountHanded(texts.size(), 0);
    // Has to follow the loop, which still reads from the list. By now the strings are copies of
    // their own.
    list->TryDel();
    return texts;
  }
  static void Write(DynVal& v, const Strings& texts) {
    CountHanded(texts.size(), 0);
    const Ref<tql::DynValList> list = tql::DynValList::New();
    for (const std::string& text : texts) {
      // The list itself was counted above by its number of elements; the length of each text is
      // added here, one by one.
      CountHanded(0, text.size());
      list->Add(DynVal::NewStr(text));
    }
    v.SetObj(list);
  }
};

namespace {

// Like Decor below, looks up the current location view on every call and keeps nothing, so a
// change of room needs no reset here.
Ref<LocationPetActionPoints> Points() { return LocationView::Current()->pet_action_points; }
Ref<LocationStuffContainer> Decor() { return LocationView::Current()->stuff(); }

// The link is drawn once and gives both the end position and the trigger, so the two belong
// together. Another call may draw another link of the same point. A point without links is
// reported with its path.
Route RouteFrom(const PetActionPoint& point, const std::string& complaint) {
  const Ref<PetActionPoint> link = point.GetRandomLink();
  if (!link) return Failure("{0} for {1}", complaint, point.owner().path());
  return std::tuple(point.owner().position(), link->owner().position(), link->GetRandomAnimationTrigger());
}

// A null filter is logged but doesn't stop the search: the caller goes on with a default filter.
ConfTagsFilter FilterOf(const Ref<TagsFilter>& filter) {
  if (!filter) Log::Error("Attempt to get points with null filter");
  return filter ? filter->conf : ConfTagsFilter();
}

// Turns stuff into a route in two steps, first an empty point of the given type, then a link of
// that point. Each step has its own message on failure, with the caller's name in front.
Route StuffRoute(const std::string& caller, const Ref<Stuff>& stuff, PointType type) {
  if (!stuff) return Failure("{0}Attempt to get points for null stuff", caller);
  const Ref<PetActionPoint> point = Points()->GetEmptyActionPointFor(stuff, type);
  if (point) return RouteFrom(*point, caller + " unable find any link");
  return Failure("{0}Unable find any non empty action point for stuff @{1} #{2}", caller, stuff->proto->strid,
                 stuff->id);
}

// Goes through the same two steps as StuffRoute, but without messages, so scripts can ask before
// they act. The answer holds for the moment only: the later call for the route picks its point and
// link afresh. The type is a template argument so that each variant can be bound as a plain
// function.
template <PointType kType>
bool HasRoute(Ref<Stuff> stuff) {
  const Ref<PetActionPoint> point = stuff ? Points()->GetEmptyActionPointFor(stuff, kType) : nullptr;
  return point && point->GetRandomLink();
}

std::optional<std::tuple<Vec3, Vec3>> GetToyNearestPlayPosition(Ref<Stuff> stuff, GameObject agent) {
  const Ref<PetViewBase> pet = EnsureComponent<PetViewBase>(agent);
  if (!stuff) return Failure("Attempt to get play position for null stuff");
  // The view is needed only for the checks that the stuff is on show and is a toy; the position
  // below is taken from the stuff itself.
  const Ref<StuffView> view = Decor()->GetStuffView(stuff);
  if (!view) return Failure("Unable find stuff view for {0} #{1}", stuff->proto->strid, stuff->id);
  if (!IsToy(view)) return Failure("Unable find play position for not a toy {0}", stuff->proto->strid);
  // Places the pet on the line from the toy to where it stands now, as far away as its toy offset
  // is long; the direction of that offset plays no part. With the toy at the origin, the pet at
  // (3, 0, 4) and an offset of length 2, reach is (1.2, 0, 1.6). The second value returned,
  // -reach, points from there back to the toy.
  const Vec3 reach = Normalized(agent->position() - stuff->position) * Length(pet->GetToyPositionOffset());
  return std::tuple(stuff->position + reach, -reach);
}

Outcome MoveToyViewIntoPetToySpotTemp(Ref<Stuff> stuff, GameObject agent) {
  const Ref<StuffView> toy = stuff ? Decor()->GetStuffView(stuff) : nullptr;
  if (!toy) {
    Log::Error("no stuff view for " + (stuff ? stuff->proto->strid : "null stuff"));
    return {};
  }
  const Ref<PetViewBase> pet = EnsureComponent<PetViewBase>(agent);
  pet->AttachToToySpot(toy);
  // The undo step holds on to the view that was attached, so it detaches that same one without
  // another lookup.
  return Restore(pet, [toy](PetViewBase& view) { view.DetachToyFromToySpot(toy); });
}

void BindClasses(Binder& b) {
  b.Class("ConfTagsFilter", [](DynVal& value) { value.SetObj(New<TagsFilter>()); });
  // Assigning a whole list is the way to change the tags. Reading the field gives the script a new
  // list, and adding to that list leaves the filter as it was. The same goes for exclude.
  b.Field(
      "include", [](Ref<TagsFilter> self) { return self->conf.include; },
      [](Ref<TagsFilter>& self, Strings tags) { self->conf.include = std::move(tags); });
  b.Field(
      "exclude", [](Ref<TagsFilter> self) { return self->conf.exclude; },
      [](Ref<TagsFilter>& self, Strings tags) { self->conf.exclude = std::move(tags); });

  b.Class("PetInterest");
  b.Class("Stuff");
  // A null stuff is logged and reads as id 0, so the script carries on.
  b.Field("id", [](Ref<Stuff> self) {
    if (!self) Log::Error("Attempt to get id from null stuff");
    return self ? self->id : 0u;
  });
  b.Method("IsToy", {}, [](Ref<Stuff> self) { return IsToy(self); });
}

void BindPoints(Binder& b) {
  // Finding no point that fits is an ordinary result and gives nothing, without a message from
  // here. A point that has no link is reported as a failure by RouteFrom.
  b.Function("GetCatRandomJumpPoints", {"filter"}, [](Ref<TagsFilter> filter) {
    const Ref<PetActionPoint> point = Points()->GetRandomFloorPlacementForJump(FilterOf(filter));
    return point ? RouteFrom(*point, "GetCatRandomJumpPoints no links") : std::nullopt;
  });
  b.Function("GetCatRandomAnimationPoints", {"filter"}, [](Ref<TagsFilter> filter) {
    const Ref<PetActionPoint> point = Points()->GetRandomFloorPlacementForAnimation(FilterOf(filter));
    return point ? RouteFrom(*point, "GetCatRandomAnimationPoints no links") : std::nullopt;
  });
  b.Function("HasStuffJumpOnPoints", {"stuff"}, HasRoute<PointType::FLOOR_FOR_JUMP>);
  b.Function("HasStuffInteractPoints", {"stuff"}, HasRoute<PointType::FLOOR_FOR_ANIMATION>);
  b.Function("GetStuffJumpOnPoints", {"stuff"}, [](Ref<Stuff> stuff) {
    return StuffRoute("Script_GetStuffJumpOnPoints", stuff, PointType::FLOOR_FOR_JUMP);
  });
  b.Function("GetStuffJumpOffPoints", {"stuff"}, [](Ref<Stuff> stuff) {
    Route route = StuffRoute("Script_GetStuffJumpOffPoints", stuff, PointType::FLOOR_FOR_JUMP);
    // The way off is the way on, walked backwards: a route from A to B becomes one from B to A,
    // with the trigger left in place. The test comes first because an empty route has no tuple to
    // swap in.
    if (route) std::swap(std::get<0>(*route), std::get<1>(*route));
    return route;
  });
  b.Function("GetStuffInteractPoints", {"stuff"}, [](Ref<Stuff> stuff) {
    return StuffRoute("Script_GetStuffInteractPoints", stuff, PointType::FLOOR_FOR_ANIMATION);
  });
  b.Function("GetToyNearestPlayPosition", {"stuff", Arg::Agent()}, GetToyNearestPlayPosition);
  b.Function("MoveToyViewIntoPetToySpotTemp", {"stuff", Arg::Agent()}, MoveToyViewIntoPetToySpotTemp);
  b.Function("GetRandomPlayToyAnimationTrigger", {"stuff"}, [](Ref<Stuff> stuff) {
    const std::string trigger = GetRandomPlayToyAnimationTrigger(stuff);
    // An empty trigger means that there is none, and the script gets no value instead of an empty
    // string.
    return trigger.empty() ? std::nullopt : std::optional(trigger);
  });
}

// The cat reads the spot that it has in mind in every tick.
Ref<PetInterests> FindInterests(const GameObject& agent, std::string_view type_name) {
  // One cache shared by all the callers, since the static outlives the call. It is asked with the
  // agent first, and the component search runs only when it has nothing to give.
  static AgentPart<PetInterests> kept;
  if (Ref<PetInterests> interests = kept.Kept(agent)) return interests;
  Ref<PetInterests> interests = agent->GetComponent<PetInterests>();
  // The type name passed in serves only this message; the component looked for is the same for
  // every caller.
  if (!interests) Log::Errorf("Unable find component type of {0} in {1}", type_name, agent->path());
  kept.Keep(interests);
  return interests;
}

// An empty list leaves the interests as they are; without that test there would be no valid index
// to draw. The index relies on Random::Int leaving out its upper bound: for 3 views it must be 0,
// 1 or 2.
void TakeInterestInOneOf(PetInterests& interests, const LocationStuffContainer::Views& views) {
  if (!views.empty()) interests.AddStuffInterest(views[Random::Int(0, static_cast<int32_t>(views.size()))]);
}

// When the agent desires no stuff, a random ownable item is first offered to the interests of the
// current pet, and the desires are then read again. The result can still be null, for instance
// when the location has nothing ownable.
Ref<Stuff> GetPetDesiredStuff(GameObject agent) {
  const Ref<PetDesires> desires = EnsureComponent<PetDesires>(agent);
  if (!desires->stuff())
    TakeInterestInOneOf(*CurrentPet()->interests(), Decor()->GetAllOwnableStuffInCurrentLocation());
  return desires->stuff();
}

void ChooseRandomStuffAsInterest(GameObject agent) {
  const Ref<PetInterests> interests = FindInterests(agent, "PetInterests");
  if (!interests) return;
  const Ref<PetStuffInterest> current = interests->stuff();
  // Stuff that the pet is busy with is not replaced. The mark tested here is the one set by
  // SetStuffInterestUnderActionTemp.
  if (current && current->under_action != EnumPetAction::NONE) return;
  LocationStuffContainer::Views views = Decor()->GetAllStuffInCurrentLocation();
  // Leaves out the present interest, so that the draw brings a change. The list is a local one, so
  // erasing doesn't touch the container. If the present item is the only one in the room, the list
  // becomes empty and the interest stays.
  if (current) std::erase(views, current->stuff_view);
  TakeInterestInOneOf(*interests, views);
}

// Marks the interest only if it is for the stuff that the script names; otherwise nothing is
// changed and there is nothing to undo.
Outcome SetStuffInterestUnderActionTemp(Ref<Stuff> stuff, EnumPetAction action, GameObject agent) {
  const Ref<PetStuffInterest> interest = EnsureComponent<PetInterests>(agent)->stuff();
  if (!interest || interest->stuff() != stuff) return {};
  interest->under_action = action;
  // Holds the interest itself, so the mark is cleared on the object that received it, even if the
  // pet has taken another interest in the meantime.
  return Undo([interest] { interest->under_action = EnumPetAction::NONE; });
}

// The first call picks a random point and stores it as an interest that is not mandatory. Later
// calls return that same point while the interest lasts, so a script can ask in every tick without
// the goal jumping about. An agent without interests gets its own position, which means no walk.
std::tuple<Vec3, bool> GetWalkingAreaDesiredPoint(GameObject agent) {
  const Ref<PetInterests> interests = FindInterests(agent, "IPetInterests");
  if (!interests) return {agent->position(), false};
  if (!interests->floor()) {
    interests->AddFloorInterest(G::engine->location_manager->GetCurrent()->GetWalkingArea()->GetRandomPoint(), false);
  }
  return {interests->floor()->position, interests->floor()->mandatory};
}

void SatisfyPetFloorInterest(GameObject agent) {
  const Ref<PetInterests> interests = FindInterests(agent, "IPetInterests");
  const Ref<PetFloorPositionInterest> floor = interests ? interests->floor() : nullptr;
  // Near enough is less than 1 unit in a straight line: a pet at the origin satisfies a point at
  // (0.6, 0, 0.6), about 0.85 away, but not one exactly 1 away. Once the interest is gone,
  // GetWalkingAreaDesiredPoint picks a new point.
  if (floor && Distance(agent->position(), floor->position) < 1) CurrentPet()->interests()->SatisfyFloorInterest(floor);
}

void BindDesires(Binder& b) {
  b.Function("GetPetDesiredAction", {Arg::Agent()},
             [](GameObject agent) { return EnsureComponent<PetDesires>(agent)->desired(); });
  b.Function("OnPetActionDone", {"action", Arg::Agent()}, [](EnumPetAction action, GameObject agent) {
    EnsureComponent<PetDesires>(agent)->OnActionComplete(action);
  });
  b.Function("GetPetDesiredStuff", {Arg::Agent()}, GetPetDesiredStuff);
  b.Function("ChooseRandomStuffAsInterest", {Arg::Agent()}, ChooseRandomStuffAsInterest);
  b.Function("SetStuffInterestUnderActionTemp", {"stuff", "action", Arg::Agent()}, SetStuffInterestUnderActionTemp);
  b.Function("SatisfyPetStuffInterest", {"stuff", Arg::Agent()}, [](Ref<Stuff> stuff, GameObject agent) {
    if (const Ref<PetInterests> interests = FindInterests(agent, "PetInterests"))
      interests->SatisfyStuffInterest(stuff);
  });
  b.Function("GetWalkingAreaDesiredPoint", {Arg::Agent()}, GetWalkingAreaDesiredPoint);
  b.Function("SatisfyPetFloorInterest", {Arg::Agent()}, SatisfyPetFloorInterest);

  b.Function("SetPetOwnedStuff", {"stuff", Arg::Agent()}, [](Ref<Stuff> stuff, GameObject agent) {
    // Null is turned away before the owner is looked up, so what the pet owns stays as it was.
    if (!stuff) return Log::Error("Attempt to own null stuff");
    EnsureComponent<IStuffOwner>(agent)->Own(stuff);
  });
  b.Function("GetPetOwnedStuff", {Arg::Agent()},
             [](GameObject agent) { return EnsureComponent<IStuffOwner>(agent)->stuff(); });
  b.Function("ReleasePetStuffOwnership", {"stuff", Arg::Agent()},
             [](Ref<Stuff> stuff, GameObject agent) { EnsureComponent<IStuffOwner>(agent)->Release(stuff); });
}

}  // namespace

void BindPetWishes(Binder& b) {
  BindClasses(b);
  BindPoints(b);
  BindDesires(b);
}

}  // namespace mochi::bindings

/*
 * Pins down when objects die and what their handles and events do about it. Thing is the shared
 * probe: it records the values events send it, and can be marked destroyed or made to lose its
 * last reference on demand. A Ref keeps its object alive and a Link merely watches it, so the
 * tests hold a Link to see whether the object is still there once its Refs or subscriptions are
 * gone.
 */
#include "core/prelude.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

struct Named {
  virtual ~Named() = default;
  virtual std::string Name() const = 0;
};

struct Thing : Object, Named {
  std::string Name() const override { return name; }
  void Note(int value) { heard.push_back(value); }
  void NoteTwice(int value) { heard.insert(heard.end(), 2, value); }
  // Clears the caller's reference before reading name, so the call itself must keep this object
  // alive.
  std::string DropAndName(Ref<Thing>* last_ref) {
    *last_ref = nullptr;
    return name;
  }
  using Object::MarkDestroyed;

  std::string name = "a name too long for the small-string buffer";
  std::vector<int> heard;
};

TEST(Handles, TellUnsetFromDestroyedFromFreed) {
  Ref<Thing> ref;
  Link<Thing> link;
  EXPECT_THAT([&] { ref->Name(); }, ThrowsMessage<Exception>(HasSubstr("unset engine::(anonymous namespace)::Thing")));
  EXPECT_THROW(link->Name(), Exception);

  link = ref = New<Thing>();
  EXPECT_TRUE(link && link == ref && ref == ref.get());

  // Destroyed is not freed: both handles now test false yet stay set, and the Ref still reaches
  // the object while the Link throws.
  ref->MarkDestroyed();
  EXPECT_TRUE(!ref && ref == nullptr && ref.is_set() && !link && link.is_set());
  EXPECT_NO_THROW(ref->Name());
  EXPECT_THAT([&] { link->Name(); }, ThrowsMessage<Exception>(HasSubstr("destroyed")));

  ref = nullptr;
  EXPECT_TRUE(link.is_set());
  EXPECT_FALSE(Ref<Named>(link).is_set());
}

TEST(Handles, AnInterfaceKeepsItsObject) {
  const Ref<Named> named = New<Thing>();
  const Link<Named> link = named.get();
  EXPECT_EQ(link->Name(), named.As<Thing>()->name);
}

TEST(Handles, AnObjectOutlivesTheCallInWhichItLosesItsLastRef) {
  Ref<Thing> thing = New<Thing>();
  const Link<Thing> link = thing;
  EXPECT_FALSE(thing->DropAndName(&thing).empty());
  EXPECT_FALSE(link);
}

TEST(Event, UnsubscribesOneSubscriptionOfThatMethod) {
  const auto thing = New<Thing>();
  Event<int> event;
  event.Subscribe(thing, &Thing::Note);
  event.Subscribe(thing, &Thing::Note);
  event.Subscribe(thing, &Thing::NoteTwice);
  // Takes away one of the two Note subscriptions, so Fire(1) adds one value from Note and two from
  // NoteTwice.
  event.Unsubscribe(thing, &Thing::Note);
  event.Fire(1);
  event.UnsubscribeAll(thing);
  event.Fire(2);
  EXPECT_THAT(thing->heard, ElementsAre(1, 1, 1));
}

TEST(Event, FiresOverASnapshotAndSkipsTheDead) {
  const auto removed = New<Thing>(), added = New<Thing>(), killed = New<Thing>();
  Event<int> event;
  // In Fire(1) removed still hears its call and added has to wait for Fire(2), because the list
  // was fixed at the start. An owner's death does count in mid-fire, so killed hears nothing.
  event.Subscribe(NoOwner(), [&](int) {
    event.Unsubscribe(removed, &Thing::Note);
    event.Subscribe(added, &Thing::Note);
    killed->MarkDestroyed();
  });
  event.Subscribe(removed, &Thing::Note);
  event.Subscribe(killed, &Thing::Note);
  event.Fire(1);
  event.Fire(2);
  EXPECT_THAT(removed->heard, ElementsAre(1));
  EXPECT_THAT(added->heard, ElementsAre(2));
  EXPECT_THAT(killed->heard, ElementsAre());
}

TEST(Event, AHandlerMayFreeItsOwnerAndTheEventItself) {
  Ref<Thing> owner = New<Thing>();
  auto event = std::make_unique<Event<>>();
  std::string name;
  // Reads through self after the owner's Ref and the event are both gone, so Fire must hold the
  // owner and the handler until the call returns.
  event->Subscribe(owner, [&, self = owner.get()] {
    owner = nullptr;
    event.reset();
    name = self->name;
  });
  event->Fire();
  EXPECT_FALSE(name.empty());
}

TEST(Event, KeepsAnOwnerAliveOnlyWhenAsked) {
  Event<int> event;
  Ref<Thing> plain = New<Thing>(), kept = New<Thing>();
  const Link<Thing> plain_link = plain, kept_link = kept;
  event.Subscribe(plain, &Thing::Note);
  event.Subscribe(KeepAlive(kept), &Thing::Note);
  plain = kept = nullptr;
  event.Fire(7);
  EXPECT_FALSE(plain_link);
  EXPECT_THAT(kept_link->heard, ElementsAre(7));
  // The event held the last reference, so unsubscribing frees the object.
  event.Unsubscribe(kept_link, &Thing::Note);
  EXPECT_FALSE(kept_link);
}

TEST(Event, AnExceptionEndsTheFireAndReachesTheCallerWithItsTrace) {
  const auto later = New<Thing>();
  Event<int> event;
  event.Subscribe(NoOwner(), [](int) { throw Exception("boom"); });
  event.Subscribe(later, &Thing::Note);
  try {
    event.Fire(1);
    FAIL();
  } catch (const Exception& exception) {
    EXPECT_THAT(exception.trace().ToString(), HasSubstr("object_test.cpp"));
  }
  EXPECT_THAT(later->heard, ElementsAre());
}

}  // namespace
}  // namespace engine

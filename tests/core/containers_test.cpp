/*
 * Exercises the small containers and pools, often packing several results into one string or sum.
 * Ownership is checked through weak links: an object held by the container alone must be gone once
 * it lets go. The pool and registry tests depend on call order, since a request finds what earlier
 * requests and releases left.
 */
#include "core/containers/collections.h"
#include "core/containers/hlist.h"
#include "core/containers/holders.h"
#include "core/containers/id_pools.h"
#include "core/containers/object_pools.h"
#include "core/containers/shuffle_bag.h"
#include "core/prelude.h"
#include "core/weak_ids.h"
#include "support/frames.h"

namespace mochi {
namespace {

using testing::AllOf, testing::ElementsAre, testing::IsEmpty, testing::IsSubsetOf, testing::SizeIs, testing::StrEq,
    testing::ThrowsMessage;

TEST(HList, KeepsItsOrderPastTheInlineSlotsAndCopiesApart) {
  HList<std::string> list;
  for (int i = 0; i < 12; ++i) list.Add(std::to_string(i));
  list.AddRange(list);
  HList<std::string> copy = list;
  EXPECT_TRUE(copy.Remove("0"));
  copy.Add("last");
  // Adding the list to itself gave 24 items, so index 16 holds item 4. Pop takes the final 11 and
  // leaves 23, which makes index 23 the first one out of bounds below.
  EXPECT_EQ(list[0] + list[16] + list.Pop(), "0411");
  EXPECT_EQ(copy[0] + copy.LastOrDefault(), "1last");
  EXPECT_THAT([&] { list[23]; }, ThrowsMessage<Exception>(StrEq("Index 23 is out of bounds. Total elements: 23")));
}

TEST(HList, LetsGoOfWhatItRemoves) {
  HList<Ref<Object>> list{New<Object>(), New<Object>()};
  const Link first = list[0], second = list[1];
  list.RemoveAt(0);
  EXPECT_TRUE(!first && second);
  list.Clear();
  EXPECT_FALSE(second || list.Pop());
}

TEST(FixedStack, ShiftsAndChecksItsBounds) {
  FixedStack<char> stack;
  for (const char letter : {'a', 'b', 'c'}) stack.Push(letter);
  // Braced initialisers run from left to right, so Shift takes the bottom letter before the two
  // Pops empty the stack from the top.
  EXPECT_THAT((std::array{stack.Shift(), stack.Pop(), stack.Pop()}), ElementsAre('a', 'c', 'b'));
  EXPECT_THROW(stack.Shift(), Exception);
  while (!stack.IsFull()) stack.Push('x');
  EXPECT_THAT([&] { stack.Push('y'); }, ThrowsMessage<Exception>(StrEq("Out of range idx 16")));
  EXPECT_THROW(Array4<int>()[-1], Exception);
}

TEST(Collections, ClampStepAndDraw) {
  const std::vector list{10, 20, 30};
  EXPECT_EQ(ListExtensions::GetSafe(list, 7) - ListExtensions::GetSafe(list, -2), 20);
  EXPECT_EQ(ListExtensions::GetNextElement(list, 10), 20);
  EXPECT_EQ(ListExtensions::GetNextElement(list, 30) + ListExtensions::GetNextElement(list, 5), 0);
  EXPECT_EQ(ListExtensions::GetRandom(list, 4), list);
  EXPECT_THAT(ListExtensions::GetRandom(list, 2), AllOf(SizeIs(2), IsSubsetOf(list)));
  EXPECT_THAT(ListExtensions::GetRandom(list, -1), IsEmpty());
}

TEST(ShuffleBag, YieldsEachItemOnceACycle) {
  ShuffleBag<char> bag;
  bag.Add('a', 1);
  bag.Add('b', 1);
  std::string drawn;
  for (int i = 0; i < 6; ++i) drawn += bag.Next();
  EXPECT_EQ(drawn, "abbaab");
}

TEST(ObjPool, ADelayedReleaseLastsTheFrameExceptInFrameZero) {
  ObjPool pool;
  const auto first = pool.Request<int>();
  pool.Release(first, true);
  EXPECT_EQ(pool.Request<int>(), first);

  test::RunFrames(1);
  pool.Release(first, true);
  // Past frame zero the delayed release keeps the object back, so this request makes a second one.
  // With the first request and the float it accounts for the three misses.
  EXPECT_NE(pool.Request<int>(), first);
  test::RunFrames(1);
  pool.Request<float>();
  EXPECT_EQ(pool.Request<int>(), first);
  EXPECT_EQ(pool.Miss, 3);
}

TEST(IdPools, GrowAndReuse) {
  Registry<int> registry(2);
  int *a = nullptr, *b = nullptr, *again = nullptr;
  EXPECT_FALSE(registry.Request(5, a) || registry.Request(6, b));
  EXPECT_EQ(registry.Capacity(), 6);
  EXPECT_TRUE(registry.Request(5, again) && again == a);
  registry.Release(5);
  // Id 7 is new, hence false, but it takes over the slot that id 5 gave up.
  EXPECT_TRUE(!registry.Request(7, again) && again == a);

  WeakRegistry<int> weak;
  weak.Request(New<Object>(), 5, a);
  // The first object died with its statement, so its slot is free for id 6.
  EXPECT_TRUE(!weak.Request(New<Object>(), 6, again) && again == a);
  EXPECT_EQ(weak.CountIndices(), 1);

  Ref<Object> object = New<Object>();
  const int32_t id = util::WeakRegistry::Add(object);
  EXPECT_EQ(util::WeakRegistry::Add(object), id);
  object = nullptr;
  EXPECT_THROW(util::WeakRegistry::Get<Object>(id), Exception);
  EXPECT_NE(util::WeakRegistry::Add(New<Object>()), id);
}

TEST(LazyValue, DoesNotRunAFailedGetterAgain) {
  const LazyValue<int> value([]() -> int { throw Exception("no config"); });
  EXPECT_THROW(value.Value(), Exception);
  // The getter ran once and threw; this second read gives the default value instead of throwing
  // again.
  EXPECT_EQ(value.Value(), 0);
}

}  // namespace
}  // namespace mochi

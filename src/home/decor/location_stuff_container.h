// On the shown room's object: sets up its covers, and owns the views of its decor.
#pragma once

#include <unordered_map>
#include <vector>

#include "ui/view.h"

namespace mochi {

class CoveredDecor;
class Location;
class Stuff;
class StuffView;

class ILocationStuffCollection {
 public:
  virtual ~ILocationStuffCollection() = default;
  virtual bool HasSomeStuff() const = 0;
};

// It never forgets a view, so its answers can hold views that are no longer alive. They come in the order made.
class LocationStuffContainer : public View, public ILocationStuffCollection {
 public:
  using Views = std::vector<Ref<StuffView>>;

  // A room shows no more of its decor than this when it opens; the rest stays in the world, and is saved, unseen.
  static constexpr size_t kMostShownDecor = 300;

  void SetLocation(const Ref<Location>& location);

  Ref<StuffView> PlaceStuff(const Ref<Stuff>& stuff);
  // Moves a decor that has just come along its surface to the nearest place where it stands inside no decor that it may
  // not overlap, so that it is not hidden in another; it stays where it is when the surface has no such place.
  void MoveClearOfOtherDecor(const Ref<StuffView>& view) const;
  // From the saved collection too.
  void RemoveStuff(const Ref<Stuff>& stuff);

  // These three are unset when there is none.
  Ref<StuffView> GetStuffView(const Ref<Stuff>& stuff) const;
  Ref<StuffView> FindStuffByProtoId(uint32_t proto_id) const;
  Ref<StuffView> FindStuffByQuestId(std::string_view decor) const;

  Views GetAllStuffInCurrentLocation() const;
  // Those that the pet can jump onto.
  Views GetAllOwnableStuffInCurrentLocation() const;
  bool HasSomeStuff() const override;

 private:
  using Covers = std::vector<Ref<CoveredDecor>>;

  Covers CollectCovers() const;
  void CreateCoverStates(const Covers& covers);
  void RestoreCoverStates(const Covers& covers);
  Ref<StuffView> GetOrCreateStuffView(const Ref<Stuff>& stuff);
  Ref<StuffView> FindView(const auto& matches) const;

  Ref<Location> location_;
  Views stuff_views_;
  // The same views by their decor, which each keeps alive.
  std::unordered_map<const Stuff*, Ref<StuffView>> view_of_;
};

}  // namespace mochi

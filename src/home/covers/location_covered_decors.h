// The covers of one room: joins their saved states with their objects in the shown room, and uncovers them.
#pragma once

#include "home/covers/covered_decor_collection.h"

namespace mochi {

class CoveredDecor;
class StuffView;
struct ProtoRoom;

class LocationCoveredDecors : public Object {
 public:
  LocationCoveredDecors(Ref<ICoveredDecorCollection> data_collection, ConfRef<ProtoRoom> proto)
      : proto_(std::move(proto)), data_collection_(std::move(data_collection)) {}

  CoveredDecorStates GetCoveredDecorStates() const;
  bool HasCoveredDecor() const { return !GetCoveredDecorStates().empty(); }
  void Add(const Ref<CoveredDecorState>& state);
  void ResetState();

  // Keeps those that have a state. The first is the current one.
  void SetCoveredDecorObjects(const std::vector<Ref<CoveredDecor>>& objects);
  // These are unset when there is none, or the room is not shown.
  Ref<CoveredDecor> GetCoveredDecor(std::string_view decor_name) const;
  Ref<CoveredDecor> GetCurrentCoveredDecor() const;

  // Turns the camera to the current cover.
  void PeekCurrentUncoveringProcedure() const;
  // By its object's name. The saved game has the new decor, and not the cover, from the first frame on.
  Routine UncoverDecorById(std::string decor_id);
  void UncoverAll();

 private:
  Ref<StuffView> LoadTargetDecor(const CoveredDecor& decor) const;
  void OnUncoveringStart(CoveredDecor& decor);

  const ConfRef<ProtoRoom> proto_;
  const Ref<ICoveredDecorCollection> data_collection_;
  std::vector<Link<CoveredDecor>> view_collection_;
};

}  // namespace mochi

// The table of downloadable content, and the bundles of it that are open. This build ships none, and never fills it.
#pragma once

#include <map>

#include "config/downloads.h"
#include "core/prelude.h"

namespace mochi {

class IConfigReader;

namespace dlc {

struct AssetBundleRef : Object {
  // Lets go of the bundle; what was loaded from it lives on.
  void Reset() { bundle = nullptr; }

  ConfDlcItem dlc_info;
  Ref<Object> bundle;
  uint32_t refcount = 1;
};

class Assets {
 public:
  static std::string R(std::string path) { return path; }
  static std::string PathDLC(std::string_view path) { return Format("Assets/DLC/{0}.yaml", path); }
  static std::string PathResource(std::string_view path) { return Format("Assets/Resources/{0}.yaml", path); }
  static std::string BundleName(std::string_view path) { return Format("assets/dlc/{0}.yaml", path); }

  void Init(ConfRef<ConfAssets> index) { conf = std::move(index); }
  // With `use_hd`, an item named "name@variant" takes the place of "name"; without, it is left out.
  void MakeDLCConf(IConfigReader& configs);

  // Null when there is none.
  const ConfDlcItem* FindDLCInfo(std::string_view name) const;
  const ConfDlcItem* FindAssetDLCInfo(std::string_view template_path) const;

  // Unset when the item's bundle is not open.
  Ref<AssetBundleRef> FindBundle(const ConfDlcItem& item) const;
  Ref<AssetBundleRef> TryRefBundle(const ConfDlcItem& item);
  // Throws when it is open already.
  Ref<AssetBundleRef> NewBundle(const ConfDlcItem& item, Ref<Object> bundle);
  // Closes the bundle at its last use, or at once when forced.
  void TryUnrefBundle(const ConfDlcItem& item, bool force);

  ConfRef<ConfAssets> conf;
  std::vector<ConfDlcItem> conf_dlc;
  int32_t from_editor = 0;
  bool use_dlc = false;
  bool use_hd = false;

 private:
  std::map<std::string, Ref<AssetBundleRef>> brefs_;  // By the item's name.
};

}  // namespace dlc
}  // namespace mochi

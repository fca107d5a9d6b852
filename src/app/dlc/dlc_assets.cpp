/*
 * Builds the list of content items that apply to this device, answers which item provides a path,
 * and counts the uses of opened bundles. MakeDLCConf comes first, as the lookups search only the
 * list it makes. Bundles are kept by item name, so a variant that took its base's name is found
 * under that name.
 */
#include "app/dlc/dlc_assets.h"

#include "config/record_extensions.h"
#include "config/store/config_reader.h"
#include "core/containers/collections.h"
#include "core/platform.h"

namespace mochi::dlc {
namespace {

bool IsVariant(const ConfDlcItem& item) { return item.dlc.find('@') != std::string::npos; }

// A root that ends in a slash covers all below it, while any other must match whole: "rooms/"
// provides "rooms/sofa", "rooms" only "rooms".
bool Provides(const ConfDlcItem& item, std::string_view path) {
  return std::ranges::any_of(item.roots, [&](const std::string& root) {
    return root == path || (root.ends_with('/') && path.starts_with(root));
  });
}

}  // namespace

void Assets::MakeDLCConf(IConfigReader& configs) {
  conf_dlc.clear();
  if (from_editor > 0 || !use_dlc) return;
  conf_dlc = GameExtensions::GetItems(*configs.Get<ConfDlcSummary>("@config/dlc_summary"), Platform::BundlePrefix);
  if (!use_hd) std::erase_if(conf_dlc, IsVariant);

  // Each pass renames one variant, which then has no '@', so the loop ends. Of several variants of
  // one base the first listed wins: "a", "a@x", "a@y" becomes "a@x", "a" and then just the former
  // "a@x", now named "a".
  while (true) {
    const auto variant = std::find_if(conf_dlc.rbegin(), conf_dlc.rend(), IsVariant);
    if (variant == conf_dlc.rend()) return;
    const std::string base = variant->dlc.substr(0, variant->dlc.find('@'));
    std::erase_if(conf_dlc, [&](const ConfDlcItem& item) { return item.dlc == base; });
    // Searched again because the erase invalidates the iterator. Only names without '@' were
    // erased, so this finds the same item.
    std::find_if(conf_dlc.rbegin(), conf_dlc.rend(), IsVariant)->dlc = base;
  }
}

// The pointer leads into conf_dlc, and is good only until the list is built again.
const ConfDlcItem* Assets::FindDLCInfo(std::string_view name) const {
  const auto found = std::ranges::find(conf_dlc, name, &ConfDlcItem::dlc);
  return found == conf_dlc.end() ? nullptr : &*found;
}

const ConfDlcItem* Assets::FindAssetDLCInfo(std::string_view template_path) const {
  const auto found =
      std::ranges::find_if(conf_dlc, [&](const ConfDlcItem& item) { return Provides(item, template_path); });
  return found == conf_dlc.end() ? nullptr : &*found;
}

Ref<AssetBundleRef> Assets::FindBundle(const ConfDlcItem& item) const {
  return DictionaryExtensions::GetOr(brefs_, item.dlc);
}

Ref<AssetBundleRef> Assets::TryRefBundle(const ConfDlcItem& item) {
  const Ref<AssetBundleRef> opened = FindBundle(item);
  if (opened) ++opened->refcount;
  return opened;
}

// The count starts at 1 for the caller, who needs no TryRefBundle of its own.
Ref<AssetBundleRef> Assets::NewBundle(const ConfDlcItem& item, Ref<Object> bundle) {
  Error::Verify(!FindBundle(item), "The bundle {0} is open already", item.dlc);
  const auto opened = New<AssetBundleRef>();
  opened->dlc_info = item;
  opened->bundle = std::move(bundle);
  return brefs_[item.dlc] = opened;
}

void Assets::TryUnrefBundle(const ConfDlcItem& item, bool force) {
  const Ref<AssetBundleRef> opened = FindBundle(item);
  if (!opened) return;
  opened->refcount = force ? 0 : opened->refcount - 1;
  if (opened->refcount > 0) return;
  // Empties the shared record itself, so whoever still holds it sees the bundle gone too.
  opened->Reset();
  brefs_.erase(item.dlc);
  engine::Assets::UnloadUnused();
}

}  // namespace mochi::dlc

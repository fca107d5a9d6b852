/*
 * Checks which item answers for a name or for an asset as the switches change, and how long a
 * bundle stays open while its uses are counted.
 */
#include <gmock/gmock.h>

#include "app/dlc/dlc_assets.h"
#include "support/test_configs.h"

namespace mochi {
namespace {

constexpr char kSummary[] = R"(
ConfDlcSummary config/dlc_summary:
  groups:
    - {type: ios, items: [{dlc: garden, path: other_platform, roots: [garden/]}]}
    - type: android
      items:
        - {dlc: garden@hd, path: garden_hd, roots: [garden/]}
        - {dlc: garden, path: garden_sd, roots: [garden/]}
        - {dlc: attic, path: attic_sd, roots: [attic]}
)";

std::string PathOf(const ConfDlcItem* item) { return item ? item->path : "none"; }

TEST(Dlc, AVariantTakesThePlaceOfItsItemOnlyInHighDefinition) {
  const auto configs = test::MakeConfigs(kSummary);
  dlc::Assets assets;
  assets.MakeDLCConf(*configs);
  EXPECT_EQ(PathOf(assets.FindDLCInfo("garden")), "none") << "It is switched off";

  assets.use_dlc = true;
  // MakeDLCConf is called again after each change of use_hd, and two items remain of the android
  // group's three: attic, and garden from one of its two entries.
  for (const auto& [use_hd, garden] : {std::pair{false, "garden_sd"}, {true, "garden_hd"}}) {
    assets.use_hd = use_hd;
    assets.MakeDLCConf(*configs);
    EXPECT_EQ(assets.conf_dlc.size(), 2u);
    EXPECT_EQ(PathOf(assets.FindDLCInfo("garden")), garden);
    EXPECT_EQ(PathOf(assets.FindAssetDLCInfo("garden/bench")), garden);
  }
  // A root that ends in a slash takes in what lies under it; one without names a single asset.
  EXPECT_EQ(PathOf(assets.FindAssetDLCInfo("attic")), "attic_sd");
  EXPECT_EQ(PathOf(assets.FindAssetDLCInfo("attic/chest")), "none");
}

TEST(Dlc, ABundleClosesAtItsLastUseOrWhenForced) {
  dlc::Assets assets;
  ConfDlcItem item;
  item.dlc = "garden";
  for (const bool force : {false, true}) {
    EXPECT_FALSE(assets.TryRefBundle(item));
    assets.NewBundle(item, nullptr);
    EXPECT_THROW(assets.NewBundle(item, nullptr), Exception);
    // NewBundle counts as the first use and this as the second, so one release leaves the bundle
    // open unless forced.
    assets.TryRefBundle(item);
    assets.TryUnrefBundle(item, force);
    EXPECT_EQ(assets.FindBundle(item).is_set(), !force);
    assets.TryUnrefBundle(item, /*force=*/false);
  }
}

}  // namespace
}  // namespace mochi

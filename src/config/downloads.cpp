/*
 * Registers the fields of the asset lists, downloadable packs with their patches, and external
 * config bundles; in the bundle record, max_client_ver alone is marked Optional.
 */
#include "config/downloads.h"

#include "data/runtime/define_record.h"

namespace mochi {

DEFINE_RECORD(ConfResourceInfo, assets, dlcs);
DEFINE_RECORD(ConfAssets, resources, resource_pool_idx, resource_pool, name_pool);
DEFINE_RECORD(ConfDlcPatch, type, old, patch, file_crc, size);
DEFINE_RECORD(ConfDlcItem, dlc, path, crc, file_crc, size, roots, patches);
DEFINE_RECORD(ConfDlcGroup, type, items);
DEFINE_RECORD(ConfDlcSummary, groups);
DEFINE_RECORD(ConfExternalConfigBundleInfo, use_lz4, checksum, required_client_ver, Optional(max_client_ver));

}  // namespace mochi

// Descriptions of content that lives outside the main bundle.
#pragma once

#include "config/conf_base.h"

namespace mochi {

struct ConfResourceInfo : BaseMetaStruct {
  RECORD(ConfResourceInfo, BaseMetaStruct);
  std::vector<uint32_t> assets;
  std::vector<std::string> dlcs;
};

struct ConfAssets : ConfBase {
  RECORD(ConfAssets, ConfBase);
  std::vector<uint32_t> resources;
  std::vector<uint32_t> resource_pool_idx;
  std::vector<ConfResourceInfo> resource_pool;
  std::vector<std::string> name_pool;
};

struct ConfDlcPatch : BaseMetaStruct {
  RECORD(ConfDlcPatch, BaseMetaStruct);
  uint32_t type = 0;
  std::string old;
  std::string patch;
  uint32_t file_crc = 0;
  uint32_t size = 0;
};

struct ConfDlcItem : BaseMetaStruct {
  RECORD(ConfDlcItem, BaseMetaStruct);
  std::string dlc;  // "name@variant" is a variant of "name".
  std::string path;
  int32_t crc = 0;
  uint32_t file_crc = 0;
  uint32_t size = 0;
  std::vector<std::string> roots;  // Asset paths; one that ends in "/" stands for all below it.
  std::vector<ConfDlcPatch> patches;
};

struct ConfDlcGroup : BaseMetaStruct {
  RECORD(ConfDlcGroup, BaseMetaStruct);
  std::string type;  // The platform.
  std::vector<ConfDlcItem> items;
};

// "@config/dlc_summary"
struct ConfDlcSummary : ConfBase {
  RECORD(ConfDlcSummary, ConfBase);
  std::vector<ConfDlcGroup> groups;
};

struct ConfExternalConfigBundleInfo : ConfBase {
  RECORD(ConfExternalConfigBundleInfo, ConfBase);
  uint32_t use_lz4 = 0;
  uint32_t checksum = 0;
  float required_client_ver = 0;
  float max_client_ver = 0;
};

}  // namespace mochi

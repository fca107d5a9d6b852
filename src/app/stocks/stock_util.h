// The player's stocks as most of the game uses them: a change that cannot be afforded is refused.
#pragma once

#include <string_view>

#include "core/prelude.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace mochi {

struct ProtoStock;

namespace StockUtil {

uint32_t GetAmount(uint32_t proto_id);
uint32_t GetAmount(const ProtoStock& proto);
uint32_t GetAmount(std::string_view proto_id);
bool HaveAny(uint32_t proto_id);
bool CanAdd(uint32_t proto_id, int64_t delta);

// False, and nothing changes, when the amount would drop below 0. A gain stops at the largest amount.
bool AddStock(uint32_t proto_id, int64_t delta);
bool AddStock(std::string_view path, int64_t delta);
bool SetStock(uint32_t id, int32_t amount);
bool SetStock(std::string_view path, int32_t amount);

void DrawIcon(const Ref<Image>& at, uint32_t proto_id);
// These are unset when there is no such picture.
Ref<Sprite> GetPreview(uint32_t proto_id);
Ref<Sprite> GetRewardIcon(const ProtoStock& stock);

}  // namespace StockUtil
}  // namespace mochi

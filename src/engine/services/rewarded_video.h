// Advertising videos that the player watches for a reward.
#pragma once

#include <functional>
#include <string_view>

namespace engine {

enum class VideoResult { Failed = 0, Skipped = 1, Finished = 2 };

class RewardedVideo {
 public:
  virtual ~RewardedVideo() = default;

  virtual bool is_supported() const = 0;
  virtual void Initialize(std::string_view game_id, bool test_mode) = 0;
  virtual bool IsReady(std::string_view placement) const = 0;
  virtual void Show(std::string_view placement, std::function<void(VideoResult)> on_result) = 0;
};

}  // namespace engine

// The social network: its start-up, and posting a link.
#pragma once

#include <functional>
#include <string>

namespace engine {

struct SharedLink {
  std::string url;
  std::string title;
  std::string description;
  std::string picture_url;
};

struct ShareResult {
  bool cancelled = false;
  std::string error;  // Empty when there was none.
  std::string raw;
};

class SocialSdk {
 public:
  virtual ~SocialSdk() = default;

  virtual bool is_initialized() const = 0;
  // `on_hide_game` hears false when the network's own screens cover the game, and true when they have gone.
  virtual void Initialize(std::function<void()> on_done, std::function<void(bool is_game_shown)> on_hide_game) = 0;
  virtual void ActivateApp() = 0;
  virtual void ShareLink(const SharedLink& link, std::function<void(const ShareResult&)> on_result) = 0;
};

}  // namespace engine

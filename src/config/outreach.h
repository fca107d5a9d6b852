// Notifications, sharing, analytics chains and A/B tests.
#pragma once

#include "config/conf_base.h"

namespace mochi {

NAMED_ENUM(EnumPushNotificationType, FREE_FOOD, LOVE_GAME);
NAMED_ENUM(EnumFeaturesForTest, MATCH_THREE, STARTER_PACK, BUY_LIVES);

struct ConfPushNotificationTexts : BaseMetaStruct {
  RECORD(ConfPushNotificationTexts, BaseMetaStruct);
  EnumPushNotificationType type = EnumPushNotificationType::FREE_FOOD;
  std::vector<ConfLocalizedString> texts;  // One is drawn at random.
};

// "@config/push_notifications"
struct ConfPushNotifications : ProtoBase {
  RECORD(ConfPushNotifications, ProtoBase);
  std::vector<ConfPushNotificationTexts> texts;
};

// "@game/share"
struct ConfShare : ConfBase {
  RECORD(ConfShare, ConfBase);
  std::string _subject;
  std::string _message;
  std::string content_apple_url;
  std::string content_google_url;
  std::vector<ConfCountable> fb_share_reward;
  std::vector<uint32_t> share_levels;  // After these levels a post is offered.
  std::vector<std::string> _subject_list;
  std::vector<std::string> _message_list;

  LOCALISED_GETTER(subject);
  LOCALISED_GETTER(message);
};

// "@config/social"
struct ProtoSocial : ProtoBase {
  RECORD(ProtoSocial, ProtoBase);
  std::string facebook_group_url;
  std::string support_mail_url;
};

// Analytics events, each of which reports the time since the one before.
struct ConfEventChain : BaseMetaStruct {
  RECORD(ConfEventChain, BaseMetaStruct);
  std::string id;
  std::vector<std::string> events;
};

// "@config/event_chains"
struct ConfEventChains : ConfBase {
  RECORD(ConfEventChains, ConfBase);
  std::vector<ConfEventChain> chains;
};

struct ConfFeatureForTest : BaseMetaStruct {
  RECORD(ConfFeatureForTest, BaseMetaStruct);
  EnumFeaturesForTest type = EnumFeaturesForTest::MATCH_THREE;
  uint32_t number_of_groups = 0;
};

// "@game/features_for_test"
struct ConfFeaturesForTestTable : ProtoBase {
  RECORD(ConfFeaturesForTestTable, ProtoBase);
  std::vector<ConfFeatureForTest> features;
};

}  // namespace mochi

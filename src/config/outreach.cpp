/*
 * Registers the fields of the outreach records. The tables hold their rows by value, so a
 * ConfEventChains carries all its chains with it.
 */
#include "config/outreach.h"

#include "data/runtime/define_record.h"

namespace mochi {

DEFINE_RECORD(ConfPushNotificationTexts, type, texts);
DEFINE_RECORD(ConfPushNotifications, texts);
// The underscored texts are listed raw; code asks for them through the getters subject and
// message.
DEFINE_RECORD(ConfShare, _subject, _message, content_apple_url, content_google_url, fb_share_reward, share_levels,
              _subject_list, _message_list);
DEFINE_RECORD(ProtoSocial, facebook_group_url, support_mail_url);
DEFINE_RECORD(ConfEventChain, id, events);
DEFINE_RECORD(ConfEventChains, chains);
DEFINE_RECORD(ConfFeatureForTest, type, number_of_groups);
DEFINE_RECORD(ConfFeaturesForTestTable, features);

}  // namespace mochi

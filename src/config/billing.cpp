/*
 * Lists the fields of the billing records for the record system. A plain name stands for the field
 * itself, while IdOf marks fields whose numbers are ids of ConfBilling entries.
 */
#include "config/billing.h"

#include "data/runtime/define_record.h"

namespace mochi {

DEFINE_RECORD(ConfBillingItem, id, _title, usd_price, best, reward, profit_percent, icon, custom_success_ui_bg,
              icon_pos, icon_big, icon_delta_scale, _old_title, _title_list, _old_title_list);
DEFINE_RECORD(ConfBillingGroup, items, _title, _description, id, icon, _title_list, _description_list);
DEFINE_RECORD(ConfSpecialOfferCondition, type, value);
// Only the added fields are listed; the items, texts and icon belong to the base,
// ConfBillingGroup.
DEFINE_RECORD(ConfSpecialOffer, activate_condition, duration);
DEFINE_RECORD(ConfBilling, groups, special_offers);
DEFINE_RECORD(ConfBillingForCurrency, currency_code, IdOf<ConfBilling>(table), IdOf<ConfBilling>(ab_test_tables),
              ab_test_start_stamp, ab_test_end_stamp, ab_test_player_reg_stamp_min);
DEFINE_RECORD(ConfBillingMapping, mapping);
DEFINE_RECORD(ConfLives, regen_time, max, lives_max_purchase, one_live, lives_max_billing, one_live_billing);
DEFINE_RECORD(ConfAds, placement_id, timeout, reward);

}  // namespace mochi

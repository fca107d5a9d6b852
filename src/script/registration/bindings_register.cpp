#include "script/registration/bindings_register.h"

#include "config/billing.h"
#include "config/conf_base.h"
#include "config/contests.h"
#include "config/decor.h"
#include "config/game_enums.h"
#include "config/geometry.h"
#include "config/hints.h"
#include "config/m3_enums.h"
#include "config/m3_tables.h"
#include "config/outreach.h"
#include "config/pet_enums.h"
#include "config/quests.h"
#include "config/store/extensible_configs.h"
#include "config/texts.h"
#include "config/wardrobe.h"
#include "core/event_type.h"
#include "core/platform.h"
#include "data/rpc/messages.h"
#include "data/rpc/rpc_errors.h"
#include "data/saved/home_rows.h"
#include "data/saved/ledger_rows.h"
#include "data/saved/offer_rows.h"
#include "data/saved/pet_rows.h"
#include "data/saved/quest_rows.h"
#include "script/bindings/binder.h"
#include "script/bindings/topics.h"

namespace mochi {
namespace {

// Only scripts know these.
NAMED_ENUM(EnumAbilityStatus, PREPARE = 0, ACTION = 1);
NAMED_ENUM(EnumAnimMode, ONCE = 0, TRIGGER = 1);
NAMED_ENUM(EnumClipSource, GLOB = 1, SELF = 2);
NAMED_ENUM(EnumNotificationType, UNKNOWN = 0, CUSTOM = 10, NEWS = 20, INVITE = 30);
NAMED_ENUM(EnumSocialNetwork, FB = 1, VK = 2);
NAMED_ENUM(EnumQuestEvent, M3_WIN = 1, CAT_FEED = 2, CAT_CARESS = 3, BUY_DECOR = 4, SELL_DECOR = 5, UNCOVER_DECOR = 6,
           BUY_DRESS = 7);
NAMED_ENUM(EnumStat, EXEC_RPC = 10, RESTORE_WORLD = 20, BAN_PLAYERS = 30, RESTORE_WORLD_MISMATCH = 40);
NAMED_ENUM(EnumSpecialStatus, NOT_STARTED = 0, ACTIVE = 1, FINISHED = 2, FAILED = 3, INCOMING = 4);
NAMED_ENUM(EnumQevStatsEvent, NONE = 0, LOGIN = 1, LEVEL_UP = 2, FEATURE_USE = 3, COST_STOCK = 4, ADD_STOCK = 5,
           NEW_PLAYER = 6, OUT_ENERGY = 7, PAY_COST = 8, QUEST_DONE = 9, QUEST_START = 10, QUEST_TASK_COMPLETE = 11,
           VIRAL_RECIVE = 12, VIRAL_SEND = 14, REAL_PAY = 15, SHOP_OPEN = 16);

template <class... E>
void BindEnums(bindings::Binder& b) {
  (b.Enum(EnumTableOf<E>()), ...);
}

}  // namespace

void BingindsRegister::Register(tql::GlobalScope& globs) {
  bindings::Binder b(globs);
  BindEnums<EnumServerError, EnumRpcError, EnumAbilityStatus, EnumTag, EnumScriptState, EnumPetAction, EnumLimit,
            EnumAnimMode, EnumClipSource, EnumPositionType, EnumTargetType, EnumPlatform, EnumConfigExtensionState,
            EnumSex, EnumNotificationType, EnumLanguage, EnumSocialNetwork, EnumPetUIState, EnumPurchaseCategory,
            EnumPushNotificationType, EnumEmotion, EnumSwitchScreenType, EnumQuestEvent, EnumEventType,
            EnumMouseLookMode, EnumLevelComplexity, EnumPhotoStudioItem, EnumPetViewQuality, EnumNewItemCategory,
            EnumStat, EnumSpecialOfferStatus, EnumSpecialOfferCondition, EnumMarketingGroup, EnumPendingSource,
            EnumPendingType, EnumRestoreWorldType, EnumFeaturesForTest, EnumDailyQuestStageStatus, EnumTipM3Target,
            SwitchScreenType, EnumMatchThreeGoal, EnumButterflyBlockType, EnumStone, EnumColor, EnumLevelLimitation,
            EnumRandomType, EnumSide, EnumBlockCreatureRule, EnumDecorPlacementLayer, EnumRoomCustomizationSlot,
            EnumSpecialStatus, EnumDressSlots, EnumContestType, EnumContestConditionType, EnumModifierType,
            EnumModifierTargetType, EnumContestStatus, EnumQuestCommandType, EnumQuestRewardType, EnumQuestTaskUIStatus,
            EnumTutorialQuestEvent, EnumOnQuestRewardGrant, EnumQuestCharacter, EnumDailyQuestReward,
            EnumTutorialHudState, EnumTutorialStep, EnumGameScreen, EnumMessageType, EnumQevStatsEvent>(b);
  BindValues(b);
  BindAgents(b);
  BindSceneObjects(b);
  BindAnimators(b);
  BindRoom(b);
  BindPetWalking(b);
  BindPetWishes(b);
  BindPetBody(b);
  BindInterface(b);
  BindGameState(b);
}

}  // namespace mochi

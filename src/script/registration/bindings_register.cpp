/*
 * Fills a global scope with the enumerations, functions and classes that scripts can name.
 * Register puts one Binder on the scope, hands it the enumeration tables, passes it through the
 * Bind function of each topic and ends with Define, which gets kOrder. The order of the Bind calls
 * is therefore not the order of definition: id is bound by BindValues, ahead of the agents, yet
 * kOrder has it well after agent and self. A name for scripts thus has its place twice, once where
 * it is bound and once in kOrder.
 */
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
// Zero is a real mode here, ONCE, so a value that was never set cannot be told from a chosen one.
NAMED_ENUM(EnumAnimMode, ONCE = 0, TRIGGER = 1);
// Starts at 1, so a zeroed value matches neither source. EnumSocialNetwork and EnumQuestEvent
// begin at 1 as well.
NAMED_ENUM(EnumClipSource, GLOB = 1, SELF = 2);
// The values go up in tens and are not positions: INVITE is the fourth entry but has the value 30.
NAMED_ENUM(EnumNotificationType, UNKNOWN = 0, CUSTOM = 10, NEWS = 20, INVITE = 30);
NAMED_ENUM(EnumSocialNetwork, FB = 1, VK = 2);
NAMED_ENUM(EnumQuestEvent, M3_WIN = 1, CAT_FEED = 2, CAT_CARESS = 3, BUY_DECOR = 4, SELL_DECOR = 5, UNCOVER_DECOR = 6,
           BUY_DRESS = 7);
// Spaced in tens too. RESTORE_WORLD_MISMATCH is 40 and RESTORE_WORLD is 20, with BAN_PLAYERS
// between them, so no range of numbers covers just the two that concern restoring.
NAMED_ENUM(EnumStat, EXEC_RPC = 10, RESTORE_WORLD = 20, BAN_PLAYERS = 30, RESTORE_WORLD_MISMATCH = 40);
// The numbers do not rank the statuses by progress. INCOMING is the highest, so a test such as "at
// least FINISHED" would take in FAILED and INCOMING too; compare with single values instead.
NAMED_ENUM(EnumSpecialStatus, NOT_STARTED = 0, ACTIVE = 1, FINISHED = 2, FAILED = 3, INCOMING = 4);
// The value 13 is not used, so from VIRAL_SEND on, value and position part: counted from 0 it is
// entry 13 but has the value 14, and SHOP_OPEN is entry 15 with the value 16. Looking up a name by
// using the value as an index would be one off there.
NAMED_ENUM(EnumQevStatsEvent, NONE = 0, LOGIN = 1, LEVEL_UP = 2, FEATURE_USE = 3, COST_STOCK = 4, ADD_STOCK = 5,
           NEW_PLAYER = 6, OUT_ENERGY = 7, PAY_COST = 8, QUEST_DONE = 9, QUEST_START = 10, QUEST_TASK_COMPLETE = 11,
           VIRAL_RECIVE = 12, VIRAL_SEND = 14, REAL_PAY = 15, SHOP_OPEN = 16);

// Every name that scripts see, in the order in which it is defined: the enumerations and the filter class, then the
// game's functions and classes.
// clang-format off
constexpr std::string_view kOrder[] = {
    "EnumServerError", "EnumRpcError", "EnumAbilityStatus", "EnumTag",
    "EnumScriptState", "EnumPetAction", "EnumLimit", "EnumAnimMode",
    "EnumClipSource", "EnumPositionType", "EnumTargetType", "EnumPlatform",
    "EnumConfigExtensionState", "EnumSex", "EnumNotificationType", "EnumLanguage",
    "EnumSocialNetwork", "EnumPetUIState", "EnumPurchaseCategory", "EnumPushNotificationType",
    "EnumEmotion", "EnumSwitchScreenType", "EnumQuestEvent", "EnumEventType",
    "EnumMouseLookMode", "EnumLevelComplexity", "EnumPhotoStudioItem", "EnumPetViewQuality",
    "EnumNewItemCategory", "EnumStat", "EnumSpecialOfferStatus", "EnumSpecialOfferCondition",
    "EnumMarketingGroup", "EnumPendingSource", "EnumPendingType", "EnumRestoreWorldType",
    "EnumFeaturesForTest", "EnumDailyQuestStageStatus", "EnumTipM3Target", "SwitchScreenType",
    "EnumMatchThreeGoal", "EnumButterflyBlockType", "EnumStone", "EnumColor",
    "EnumLevelLimitation", "EnumRandomType", "EnumSide", "EnumBlockCreatureRule",
    "EnumDecorPlacementLayer", "EnumRoomCustomizationSlot", "EnumSpecialStatus", "EnumDressSlots",
    "EnumContestType", "EnumContestConditionType", "EnumModifierType", "EnumModifierTargetType",
    "EnumContestStatus", "EnumQuestCommandType", "EnumQuestRewardType", "EnumQuestTaskUIStatus",
    "EnumTutorialQuestEvent", "EnumOnQuestRewardGrant", "EnumQuestCharacter", "EnumDailyQuestReward",
    "EnumTutorialHudState", "EnumTutorialStep", "ConfTagsFilter", "EnumGameScreen",
    "EnumMessageType", "EnumQevStatsEvent", "Quat", "Vec3",
    "vec3", "vec3_angle", "quat", "quat_axis",
    "quat_lerp", "quat_look", "Color", "color",
    "GameObject", "agent", "self", "PetInterest",
    "HasStuffJumpOnPoints", "GetStuffJumpOnPoints", "GetStuffJumpOffPoints", "GetStuffInteractPoints",
    "MoveToyViewIntoPetToySpotTemp", "GetRandomPlayToyAnimationTrigger", "HasStuffInteractPoints", "ManualCameraMode",
    "Stuff", "GetPetDesiredAction", "OnPetActionDone", "SetPetOwnedStuff",
    "GetPetOwnedStuff", "ReleasePetStuffOwnership", "GetPetDesiredStuff", "SetStuffInterestUnderActionTemp",
    "GetToyNearestPlayPosition", "IsWindowVisible", "ShowSkipByTapLabelTemp", "CreateGameObject",
    "DestroyGameObject", "FindGameObject", "FindGameObjectWithoutErrorMessage", "EntityComponent",
    "Debug", "DebugBreak", "Error", "Warn",
    "Throw", "Check", "VarDump", "id",
    "time", "dt", "pow", "min",
    "max", "lerp", "rand", "random_range",
    "random_rangef", "sin", "cos", "abs",
    "round", "ceil", "floor", "H",
    "clamp01", "clamp", "Wait", "WaitRandomSeconds",
    "WaitNextFrame", "WaitForClick", "WaitForEngineCommandsQueueIsEmpty", "SetAnimInteger",
    "SetAnimTrigger", "FireAnimatorTriggerAndWaitForAnimatorState", "WaitMouseButtonDown", "IsMouseOverTag",
    "IsScreenTouched", "GetMouseRoomPosition", "ClampPositionToWalkingArea", "WalkPetTo",
    "WaitPetWalksTo", "WaitPetWalksAndLooksTo", "WaitEnsureWalkPetTo", "RotatePetLookAtCamera",
    "RotatePetLookAtPhotoStudioCamera", "StopPetWalk", "WaitPetWalkAbort", "WaitForPetStops",
    "GetWalkingAreaRandomPoint", "GetWalkingAreaDesiredPoint", "SatisfyPetFloorInterest", "SatisfyPetStuffInterest",
    "ChooseRandomStuffAsInterest", "GetWalkingAreaOutsideCameraRandomPoint", "SetPetSpeedTemp", "SetHitsModeTemp",
    "SetMouseLookMode", "SetMouseLookModeTemp", "DisableStrokeTemp", "DisableSwipeTemp",
    "DisablePetThoughtsTemp", "ClearThoughts", "ActivateFoodGameTutorialTemp", "ActivateChargeBoosterTutorialTemp",
    "ActivateWindowsTutorialModeTemp", "ActivateDecorEditorTutorialTemp", "ResetTutorialVariables", "HideFoodGameButtonTemp",
    "BlockThoughtsOnClickPetTemp", "MoveCameraToPointTemp", "FocusCameraOnPointTemp", "FollowGameObjectByCameraTemp",
    "PlayInRoomCameraAnimationTemp", "SetNoReactionControlMode", "SetOnlyStartNpcM3ControlMode", "SetLookAroundControlMode",
    "SaveGameState", "GetCurrentScreenId", "SetInputActive", "ShakeUIElementTemp",
    "HighlightUIElementTemp", "HighlightRoom", "GetPetView", "SetPetStatus",
    "SetPetStatusTemp", "SetOverrideStateTemp", "HideGameObjectTemp", "GetCurrentMatchThreeLevel",
    "WaitGameObjectActive", "IsGameObjectActive", "WaitUIAnimatorState", "WaitGameObjectDisable",
    "SetDressButtonScriptActive", "SetFindMochiButtonScriptActive", "SetStartBoosterEquiped", "GetCatRandomJumpPoints",
    "GetCatRandomAnimationPoints", "GetPetUIState", "WaitAnimatorState", "WaitAnimatorStateWithTag",
    "GetCurrentAnimationLength", "SetStockCount", "GetStockCount", "GetSwapCount",
    "IsNewDecorUpgradesExist", "IsStartLevelMain", "MoveGameObjectTo", "PopupShow",
    "ShowLoadingScreenTemp", "C", "C_", "SetTempLock",
    "StateIs", "StateSet", "StateChanged", "WaitState",
    "CheckState", "SendTutorialEvent", "IsPetVisible", "SetPetEmotion",
    "PushPetEmotionTemp", "WaitForQuestEvent", "GetSecondsBeforeExpiredLimit", "PushNotification",
    "GetPetCameraCenterRoomPosition", "StartScript", "StartScriptTemp", "RemoveScriptByTag",
    "DisablePetIkTemp", "DisablePetFullBodyIkTemp", "DisablePetLookAtIkTemp", "DisablePetPoiControllerTemp",
    "SetPetIkTailWeightTemp", "SetPetShadowVisibleTemp", "SkipMathThreeLevel", "SetCaptureFrameRate",
    "EatPetFeed", "ClickOnPetThought", "TouchTheCat", "SendAppsflyerEvent",
    "GetMainCamera", "PlayAudio",
};
// clang-format on

template <class... E>
void BindEnums(bindings::Binder& b) {
  (b.Enum(EnumTableOf<E>()), ...);
}

}  // namespace

// Each call works with a Binder of its own and stores nothing in the object, so several scopes can
// be filled in turn. What they do share is the static counter behind the script function id, which
// goes on counting from one scope to the next.
void BingindsRegister::Register(tql::GlobalScope& globs) {
  bindings::Binder b(globs);
  // The fold in BindEnums makes one Enum call for each type, from left to right. The types stand
  // in the same order as in kOrder, which makes the two lists easy to compare; ConfTagsFilter is
  // in kOrder alone, as it is a class and has no enumeration table. EnumSwitchScreenType and
  // SwitchScreenType are two different types, and both are needed.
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
  // These calls need no namespace prefix: the argument is a bindings::Binder, so the compiler also
  // looks for the functions in mochi::bindings. A new topic needs its declaration in topics.h, a
  // call here and its names in kOrder.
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
  // Comes last, when every topic has handed its names to the binder. A Bind call placed after it
  // would add names too late for this ordering.
  b.Define(kOrder);
}

}  // namespace mochi

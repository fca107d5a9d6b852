// The running level. It owns what lives for one level, keeps the counters that the whole board shares, and runs the
// routines of play. Its methods are defined by topic: session_solutions.cpp, session_moves.cpp and so on.
#pragma once

#include "config/m3_settings.h"
#include "core/containers/hlist.h"
#include "core/containers/ordered_map.h"
#include "m3/core/grid/int2.h"
#include "m3/pieces/chips/chips_swapping.h"

namespace mochi {

class ChargedBooster;
class Field;
class FieldAssistant;
class IChipActionsHandler;
class IM3Modifier;
class LevelProfile;
class LevelTarget;
class MatchAnalizer;
class MatchThreePlayToken;
class ProfileAssistant;
class SessionLimitation;
struct Solution;
class TargetHits;
class UIAssistant;
class VictoryBonus;

class SessionAssistant : public Component {
 public:
  using Solutions = std::vector<Ref<Solution>>;

  // A swap of two neighbours that would do something.
  struct Move {
    bool IsBombMove() const { return !solution; }

    int2 from;
    int2 to;
    Ref<Solution> solution;  // Unset when the two only mix.
    int potencial = 0;
  };

  [[clang::no_destroy]] static inline Link<SessionAssistant> main;

  static void Describe(Description<SessionAssistant>& d);

  SessionAssistant();

  // Before and after the board is built.
  void PrepareStart(const Ref<LevelProfile>& level);
  void StartSession(const Ref<LevelProfile>& level, const Ref<MatchThreePlayToken>& token);
  void DispatchGameStart() { on_game_started.Fire(); }

  const Ref<MatchThreePlayToken>& GetPlayToken() const { return m3_token; }
  uint32_t FleaCollected() const;
  void DebugPassLevel();
  void DebugFailLevel();

  void CountEvent() { ++eventCount; }
  int IncMovementId() { return ++last_movement_id; }
  // Holds gravity and matching. Holds add up.
  void OnPause(bool pause);
  bool swapping() const { return swaps_in_progress > 0; }
  bool IsReadyForPlayerAction() const { return isPlaying && !Chip::HasAnyBusyChip(); }
  void IncreaseSugarDropsContOnField() { ++sugar_drops_count_on_field; }
  void DecreaseSugarDropsContOnField() { --sugar_drops_count_on_field; }
  int GetSugarDropsCountOnField() const { return sugar_drops_count_on_field; }

  // A match is listed once for each of its cells.
  Solutions FindSolutions() const;
  bool HasAnySolution() const;
  Ref<Solution> FindSolutionOverSlot(const Ref<Slot>& slot) const;
  Ref<Solution> FindSquareSolutionOverSlot(const Ref<Slot>& slot, const Ref<Solution>& line) const;
  Ref<Solution> FindBestSolutionOverSlot(const Ref<Slot>& slot) const;
  static void PreventChipsDestroying(const HList<Ref<Chip>>& chips, bool busy);
  // The board has not settled yet.
  bool HasUnfinishedAutoBusinesses() const;

  bool CanSwap(const Ref<Chip>& chip) const;
  // `factor` is the part of the way that the drag has covered. `only_for_matching` keeps a swap that matches nothing,
  // and `by_ai` makes it cost no move.
  void SwapByPlayer(const Ref<Chip>& a, const Ref<Chip>& b, bool only_for_matching = false, bool by_ai = false,
                    float factor = 0);
  Routine SwapByPlayerRoutine(Ref<Chip> a, Ref<Chip> b, bool only_for_matching, bool by_ai, float factor);
  Routine ChangePositions(Ref<Chip> a, Ref<Chip> b, float factor);
  void CompleteChipsSwapping();
  bool TapOnChip(const Ref<Chip>& chip);

  std::vector<Move> FindMoves(bool only_one = false) const;
  bool HasAnyMove() const { return !FindMoves(true).empty(); }
  bool HasAnyBomb() const;
  // In the model only. A second call undoes it.
  static bool ApplyChipsSwap(const Ref<Slot>& s1, const Ref<Slot>& s2);
  const Move& GetBestMove(const std::vector<Move>& moves) const;
  void ShowRandomHint();
  Routine Shuffle();

  // Ends the wait for the player's answer to the offer of more moves.
  void Continue();
  void ShowLosePopup();
  void Quit();
  void PlayNextLevel();

  Ref<LevelProfile> level_profile;
  Ref<MatchThreePlayToken> m3_token;
  Ref<Field> field;
  Ref<LevelTarget> goals;
  Ref<IChipActionsHandler> chip_handler;
  Ref<ChargedBooster> charged_booster;
  const Ref<SessionLimitation> limitation;
  const Ref<TargetHits> target_hits;
  ChipsSwapping chips_swapping;

  int eventCount = 0;        // For whatever acts once an event: a move, a match, a booster.
  int last_movement_id = 0;  // Rises whenever a chip comes to rest somewhere new.
  int swapEvent = 0;         // The player's actions that stood.
  int matchCount = 0;
  int roundExtensionCount = 0;
  int creatingSugarDropsCount = 0;  // Still to come from the generators.
  bool isPlaying = false;
  bool isTesting = false;
  bool is_waiting_for_player_decision = false;

  Event<> on_session_started;
  Event<> on_game_started;
  Event<> on_win;

 private:
  // What a match leaves behind. No cell means nothing.
  struct BombSetup {
    bool isEgg() const { return bomb.starts_with("Grow"); }

    Ref<Slot> target_slot;
    std::string bomb;
  };

  void OnCreate() override;
  void OnEnable() override;
  void OnStep() override;
  void OnDisable() override;
  void OnDestroy() override;

  void BuildSessionData();
  void DisposeModifiers();
  void UseUpLimit();
  bool IsLevelHard() const;
  void OnHitSomething(EnumMatchThreeGoal goal_type, int param_value);
  void OnLeftMovesChanged();
  void OnClockWarning();

  // Until `visit` answers false.
  void IterateSolutions(const std::function<bool(Ref<Solution>)>& visit) const;
  Routine FindingSolutionsRoutine();
  Routine ApplySolutions(Solutions solutions);
  static Solutions ResolveFinalSolutions(Solutions solutions);
  Routine ApplySolution(Ref<Solution> solution);
  BombSetup GetSolutionResultingBomb(const Solution& solution) const;
  Ref<Chip> DetectCombinationBombTargetChip(const Solution& solution, const ConfCombination& combination) const;
  Routine PlayBombMatchingAnimation(Ref<Solution> solution, BombSetup bomb);
  void ResolveChipSolution(const Solution& solution, const std::string& target_jam, const BombSetup& bomb);
  void DestroySolutionChips(const Solution& solution, const std::string& target_jam, const Ref<Slot>& bomb_slot);

  Routine MakeMove(Ref<Chip> a, Ref<Chip> b, float factor, bool only_for_matching, bool by_ai);
  Routine DoChangePositions(Ref<Chip> a, Ref<Chip> b, float factor);
  void Exchange(const Ref<Chip>& a, const Ref<Chip>& b);

  std::optional<Move> RateSwap(const Ref<Slot>& s1, const Ref<Slot>& s2) const;
  bool IsMoveHasTargetColor(const Move& move, const Move& best) const;
  void FlashBombChip(const Move& move);
  Routine WaitUntilReadyFor(float seconds);
  Routine ShowingHintRoutine();
  Routine ShuffleRoutine();
  void RawShuffle(const std::vector<Ref<Slot>>& slots);
  void BreakUpSolutions(const Solutions& solutions, const std::vector<Ref<Slot>>& slots);
  void Swap(const Ref<Chip>& a, const Ref<Chip>& b);

  Routine LimitationCheckRoutine();
  Routine HandleStartLimits();
  Routine OnLimitationIsReached();
  void OnOutOfLimitation();
  void UseMovesBooster(const std::string& booster_id);
  Routine GoalsCheckRoutine();
  Routine HandleGameOverRoutine();
  Routine HandlePlayerWin();
  Routine HandlePlayerLost();
  Routine RemoveBoard();
  OrderedMap<std::string, int> CountChips() const;
  Routine PlayVictoryBonusAnimation();
  Routine BurnLastMovesToPowerups();
  Routine CreatePowerup(Ref<Slot> target_slot);
  Routine OnWin();
  Routine QuitRoutine();

  Routine WaitForActionAfter(int seen);
  Routine WeedsLogicRoutine();
  Routine MovingBlockLogicRoutine();

  Link<UIAssistant> m3_ui;
  Link<FieldAssistant> field_assistant;
  Link<ProfileAssistant> m3_profile;
  Link<VictoryBonus> victory_bonus;
  Ref<MatchAnalizer> match_analizer;
  std::vector<Ref<IM3Modifier>> m3_modifiers;
  std::vector<ConfCombination> combinations;

  int swaps_in_progress = 0;
  int sugar_drops_count_on_field = 0;
  bool is_square_enabled = false;
  bool target_routine_is_over = false;
  bool can_update_limits = false;
};

}  // namespace mochi

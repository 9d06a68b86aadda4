#pragma once
// The stored computer level: up when the player wins a race, down when the
// player loses. Read clamped to [10, AIMaxValue], written clamped to [10, 100].
namespace race {

class AILevels {
 public:
  static AILevels& Instance();
  int CurrentAILevel() const;
  void SetCurrentAILevel(int value);
  int IncreaseAmount() const;
  void SetIncreaseAmount(int value);
  int DecreaseAmount() const;
  void SetDecreaseAmount(int value);
  bool AIStartValueTaken() const;
  void SetAIStartValueTaken(bool value);
  // The player's final rank of a race that was not a record attempt.
  void RaceFinished(int rank);
};

}  // namespace race

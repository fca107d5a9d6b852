/*
 * Holds the constant numbers behind each expression and hands out pointers and references into
 * them, copying nothing. Faces are found by their emotion field, while look levels and eyes are
 * found by position, so the rows of those two tables must follow the order of their enums.
 */
#include "pet/rig/face/emotions_data.h"

namespace mochi {
namespace {

using enum EnumEmotion;

// clang-format off
constexpr EmotionItemData kFaces[] = {
    {Normal,           {5, 3.3},       20, {1.3, -1.3}, {0, 0.5},  0,    0.1,   0.1},
    {Normal1,          {5, 3.3},       20, {1.3, -1.3}, {0, 1},    0,    0.1,   0.1},
    {Normal2,          {5, 3.3},       20, {-2.5, 0},   {0, 1},    0,    0.1,   0.1},
    {Fear,             {3.1, -2},      5,  {-4.5, 0},   {0, 1},    0.04, 0,     0.1},
    {ShreckPussInButs, {-10, -10},     5,  {2.2, -2.8}, {0, 1},    0,    0.2,   0.1},
    {Upset,            {10, 10},       5,  {-2, 0},     {1, 1},    0.5,  0.1,   0.1},
    {Angry,            {0, 3.3},       5,  {0, 3},      {-1, 0},   0.9,  -0.05, 0.1},
    {Treacherous,      {-10, 0},       25, {3, 0},      {-1, 0.4}, 0.7,  0.05,  0.1},
    {Slippy,           {3.1, -2},      3,  {1, -2},     {1, -0.5}, 0,    0.1,   0.03},
    {Happy,            {5, 3.3},       3,  {5.1, 0},    {0, 1},    0.3,  0.1,   0.2},
    {Happy2,           {-4.6, -1.55},  3,  {3.1, 0},    {0, 1.82}, 0.3,  0.1,   0.2},
    {Alert,            {-2.92, -2.92}, 3,  {-3.5, -3},  {0, 1},    0.9,  0.01,  0.2, 0.05},
    {Sad,              {15, 0.2},      3,  {-1, 0},     {0, -2.5}, 0.5,  0.01,  0.2, 0.05},
};

constexpr LookAtIKData kLookLevels[] = {
    {0,    0,    0, 0,    0,   0},    // NO_MOUSE_LOOK
    {0,    0.1,  1, 0,    0,   0.8},  // EYES_ONLY
    {0.05, 1,    1, 0.35, 0.8, 0.8},  // HEAD
    {0.15, 1,    1, 0.5,  0.8, 0.8},  // HEAD_PLUS
    {0.75, 0.85, 1, 0.35, 0.7, 0.8},  // FULL_MINUS
    {1,    1,    1, 0.5,  0.4, 0.8},  // FULL
};

// Alert alone blends its eyes by PupilTimeTransition, 0.05, and not by the face's 0.2: from a
// scale of 1.15, the first frame leads to 1.1625 on the way to 1.4. An emotion with a row here
// needs one in kFaces too, as Eyes::DoUpdateEmotion dereferences what Find returns.
constexpr EyesEmotion kEyes[] = {
    {1.15, 2.35, 3,  5,   0.5},        // Normal
    {1.48, 3,    10, 10,  0.1},        // Fear
    {1,    1.6,  0,  8,   0.1},        // ShreckPussInButs
    {1.48, 3,    0,  1.3, 0.1},        // Upset
    {1.15, 2.35, 10, 15,  0.5},        // Angry
    {1.15, 2.35, 10, 105, 0.5},        // Treacherous
    {1.15, 2.35, 3,  6,   1.5},        // Slippy
    {1,    1.6,  0,  6,   0.5},        // Happy
    {1.4,  3,    6,  16,  0.1, true},  // Alert
};
// clang-format on

}  // namespace

const std::span<const EmotionItemData> EmotionsData::DATA = kFaces;

const EmotionItemData* EmotionsData::Find(EnumEmotion emotion) {
  const auto* found = std::ranges::find(kFaces, emotion, &EmotionItemData::emotion);
  return found == std::end(kFaces) ? nullptr : found;
}

const LookAtIKData& EmotionsData::IKDATA(EnumMouseLookMode mode) {
  const auto index = static_cast<size_t>(mode);
  // A negative mode wraps to a huge index, so this one comparison catches both ends.
  Error::Verify(index < std::size(kLookLevels), "No look level {0}", static_cast<int>(mode));
  return kLookLevels[index];
}

const EyesEmotion* EyesEmotionConfig::Get(EnumEmotion emotion) {
  const auto index = static_cast<size_t>(emotion);
  // The table has nine rows, so any number from 9 up gives null, and Eyes then logs the emotion
  // and keeps its last values.
  return index < std::size(kEyes) ? &kEyes[index] : nullptr;
}

}  // namespace mochi

// How the answers of services reach the game.
#pragma once

#include <functional>

namespace engine {

// Runs `answer` on the main thread in the first stage of the next frame, in the order posted. Safe from any thread.
// What it throws is logged. A callback keeps its owner alive by capturing a `Ref` to it.
void PostToMainThread(std::function<void()> answer);

// Forgets what has been posted, at shutdown.
void DropPostedAnswers();

}  // namespace engine

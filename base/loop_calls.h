// Calls handed to the game's message loop by work that finishes outside the
// game: in the page, the browser's answers (the scores' lock granted, the
// storage written). The loop makes each call in turn, as it runs the window's
// handlers, so that what follows it is ordered with the player's input and an
// error it throws reaches the default error report.
#pragma once

#include <functional>
#include <vector>

namespace zevlon {

// Queues call for the loop's next round.
void PostToLoop(std::function<void()> call);

// The calls queued so far, oldest first, and the queue emptied (the loop's side).
std::vector<std::function<void()>> TakeLoopCalls();

}  // namespace zevlon

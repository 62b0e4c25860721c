// The whole game as one piece: the table of its screens and the values that outlive them.
#pragma once

namespace game {

// Fills the table of screens the game can change to.
void installScreens();

// Puts every process-wide value of the game back to its launch value (a new process).
void resetProcessState();

}  // namespace game

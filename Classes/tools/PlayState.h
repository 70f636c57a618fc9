#pragma once

// How a level stands, as a player sees it.
enum class PlayState {
    Playing,     // the board is in play (or still resolving)
    Won,         // the goal is met: the bonus runs or the level complete dialog is up
    Lost,        // the level failed dialog is up
    OutOfMoves,  // the out-of-moves banner offers more moves
};

// "playing", "won", "lost" or "outOfMoves".
inline const char* playStateName(PlayState state) {
    switch (state) {
        case PlayState::Playing:
            return "playing";
        case PlayState::Won:
            return "won";
        case PlayState::Lost:
            return "lost";
        case PlayState::OutOfMoves:
            return "outOfMoves";
    }
    return "playing";
}

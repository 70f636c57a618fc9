#pragma once

// What happened on the board core during a step, for a view to play (pictures, sounds, flying
// icons) and for tests to follow. `piece` names a core piece by id (-1 when none).
enum class BoardEventKind {
    PieceCreated,     // a piece entered: row, col its cell (a = kind, b = colour)
    PieceChanged,     // kind, colour or special changed in place (a = special, b = 1 by a bonus laser)
    SpecialMade,      // a match left a special (a = special)
    Swapped,          // a swap or swap back moved the piece to row, col
    SwapRefused,      // the swap made nothing: the pieces go back
    FallStarted,      // the piece starts falling to row, col (a = 1 when it slides diagonally)
    Landed,           // the piece came to rest in row, col (a = 1 when it bounces, f = its speed then)
    Hit,              // a hit landed on the piece
    CoverBroken,      // a cover layer broke (a = cover type, b = its strength before)
    Unlocked,         // a broken iron lock let the piece move again
    Dying,            // the piece was destroyed and shrinks away
    Removed,          // the piece left the board
    GroundBroken,     // the ground tile of row, col lost one strength (a = type, b = left)
    ScoreAdded,       // a = points at row, col
    GoalIconSent,     // a = goal code, f = seconds it waits for the icons sent before it
    GoalIconArrived,  // a = goal code
    SpecialFired,     // a = special kind fired at row, col
    LineSwept,        // a sweep along a row (a = 0) or column (a = 1) from row, col
    Shuffled,         // the board was rearranged (f = seconds the pieces take to get there)
    MovesChanged,     // a = moves left
    PlayerTurn,       // the board is the player's again
    LevelWon,         // the goal is met: the win is announced
    BonusLaser,       // a bonus laser leaves the moves counter for the piece
    LevelEnded,       // a = 1 complete, 2 failed, 3 out of moves
    Renumbered,       // the board numbered its pieces afresh: `piece` is the new id of old id a
    HitsDone,         // every hit on the piece has landed (a = cover type, b = its strength before)
    ComboSound,       // a match of the cascade asks for the combo sound of step a
    Shaken,           // a special shakes the play field
    ColourTrail,      // a colour sweep reaches out from (a, b) to the piece in row, col
    PieceShuffled,    // the piece goes to row, col in a rearrangement (f = its wait before leaving)
    BonusAnnounced,   // the move bonus is announced
    SwapAccepted,     // the swap made a match or a combination: the move is spent
};

struct BoardEvent {
    BoardEventKind kind = BoardEventKind::PieceCreated;
    int piece = -1;
    int row = 0;
    int col = 0;
    int a = 0;
    int b = 0;
    float f = 0.0f;
};

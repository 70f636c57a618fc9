#pragma once

// What the back key (Esc on a desktop, the phone's back button) does: a full-screen card the host
// put over the scene closes first, then the topmost open dialog, each with its close button's
// action, exactly as if the player had tapped it; in play with no dialog open the pause dialog
// opens, as the options button would. Anywhere else it does nothing.
class BackKeyHandler {
  public:
    // Handles one press of the back key; true when it did something.
    static bool onBackKey();
};

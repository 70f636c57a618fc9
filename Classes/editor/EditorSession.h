#pragma once

#include <functional>
#include <memory>
#include <string>

#include "editor/DifficultyEstimate.h"
#include "editor/EditorModel.h"

// Everything of one editing session that outlives a scene: the document, the chosen brush, the
// running difficulty estimate and the last status line. The editor scene and the play field it
// opens share it, so coming back from play finds the edit as it was left.
struct EditorSession {
    EditorModel model;
    int brushIndex = 2;  // the palette entry painting with (a gem of a random colour)
    DifficultyEstimate estimate;
    std::string status;
    // Headless runs read the estimate's figures at once, so that a screenshot shows them.
    bool waitForEstimates = false;
    // Off: no estimate is made (tests of the screen, which need no bot games).
    bool estimates = true;
    // Ends the program (after unsaved changes were dealt with).
    std::function<void()> quit;
    // The program was asked to end while the editor was not shown: the editor asks when it is.
    bool quitAsked = false;
};

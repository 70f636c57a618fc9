#pragma once

#include <functional>
#include <string>

// The one place that replaces the running scene, always with a fade of 0.5 s. Every scene holds
// exactly one main layer, with tag 1.
class SceneManager {
  public:
    static constexpr float kFadeTime = 0.5f;
    static constexpr int kTagMainLayer = 1;

    // Replaces the scene with the level list. The list opens on the page of the current level;
    // `justCompleted` asks it to reveal the newly opened level.
    static void showMap(int level, bool justCompleted);
    // Replaces the scene with a new play field and starts the level on it.
    static void showGameBoard(int level);
    // Runs the play field of a level as the first scene, without a fade (start-up straight into a level).
    static void runGameBoard(int level);
    // Replaces the scene with a new play field playing a level line. Leaving the level (quit,
    // continue) calls `back` instead of opening the level list when one is given.
    static void showGameBoardWithLine(const std::string& line, std::function<void()> back = {});
    // Runs the play field of a level line as the first scene, without a fade.
    static void runGameBoardWithLine(const std::string& line);
    // Routes the scene changes the dialogs around a level ask for to these operations.
    static void installSceneSwitch();
};

#pragma once

#include <memory>
#include <optional>
#include <string>

namespace engine {
class Application;
}
struct EditorSession;

// Starting the program in the level editor (`glint --editor [N | --line-file FILE]`).
class EditorLaunch {
  public:
    // A new session on built-in level N, a saved edit of N beyond the built-in levels, the given
    // level line, or an empty level 1. A line that does not read is logged; the editor then opens
    // an empty level.
    static std::shared_ptr<EditorSession> open(std::optional<int> level,
                                               const std::optional<std::string>& line);
    // Runs the editor scene of the session as the first scene.
    static void run(const std::shared_ptr<EditorSession>& session);
    // Routes closing the window and the back key through the editor, so unsaved changes are asked
    // about first, and lets the editor end the run.
    static void attachTo(engine::Application& app, const std::shared_ptr<EditorSession>& session);
};

#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/TouchListener.h"

namespace engine {
class Label;
class Scene;
class Touch;
}  // namespace engine
class EditorBoardView;
struct EditorSession;

// The level editor's screen: the board painted by click and drag from the palette, the header
// fields and goal pairs, undo and redo, the checker's messages with the cells they name marked,
// the live difficulty estimate, and open, save and play. No screen of the game leads here; the
// program starts in it with --editor. Leaving with unsaved changes asks first.
class EditorLayer : public engine::Layer {
  public:
    // A new scene holding the editor for the session, with tag 1.
    static engine::Ref<engine::Scene> scene(std::shared_ptr<EditorSession> session);
    // The editor of the running scene, or null.
    static EditorLayer* running();

    // Asks to end the program: true when nothing is unsaved; otherwise the editor asks (and ends the
    // program itself once the answer allows it) and this answers false.
    bool requestQuit();
    // The back key: closes an open panel, else asks to end the program as requestQuit does.
    void onBackKey();

    // What the screen shows, for tests: the check messages, the difficulty lines and the status.
    const std::vector<std::string>& checkMessages() const { return checkMessages_; }
    const std::set<int>& markedCells() const { return marked_; }
    std::string difficultyText() const;
    const std::string& statusText() const;
    bool isPromptOpen() const { return overlay_ == Overlay::PROMPT; }
    bool isOpenPanelShown() const { return overlay_ == Overlay::OPEN; }
    // Where the editor draws a board cell, in screen points (for tests and scripted input).
    engine::Vec2 cellCentre(int hash) const;
    // The centre of the control with that name (its text, or "Moves +", "goal 1 -", "brush stone"),
    // or (-1, -1).
    engine::Vec2 controlCentre(const std::string& name) const;

  protected:
    explicit EditorLayer(std::shared_ptr<EditorSession> session);

  private:
    enum class Overlay { NONE, OPEN, PROMPT };
    struct Control {
        engine::Rect rect;
        std::string text;
        std::function<void()> action;
        engine::Node* owner = nullptr;  // the panel that drew it (its controls go when it is redrawn)
        bool overlay = false;
    };

    void build();
    void update(float dt);
    void refresh();
    void refreshBoard();
    void refreshFields();
    void refreshPalette();
    void refreshCheck();
    void refreshDifficulty();
    void refreshStatus();

    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);

    // A text button on `parent` centred at `centre` (layer points); `id` names it for controlCentre
    // when its text alone does not.
    void addButton(engine::Node* parent, const std::string& text, const engine::Vec2& centre,
                   const engine::Size& size, std::function<void()> action, bool overlay = false,
                   const std::string& id = "");
    engine::Label* addText(engine::Node* parent, const std::string& text, const engine::Vec2& at, float size,
                           const engine::Vec2& anchor = {0.0f, 0.5f}, float wrap = 0.0f);
    void clearControls(engine::Node* parent);

    void save();
    void play();
    void showOpenPanel();
    void closeOverlay();
    // Runs `then` now, or after asking when there are unsaved changes (save, discard or stay).
    void whenSaved(std::function<void()> then);
    void openLine(const std::string& line, const std::string& from);
    void setStatus(const std::string& text);

    std::shared_ptr<EditorSession> session_;
    engine::Ref<engine::TouchListener> touchListener_;
    std::vector<Control> controls_;
    EditorBoardView* board_ = nullptr;
    engine::Node* fields_ = nullptr;
    engine::Node* palette_ = nullptr;
    engine::Node* check_ = nullptr;
    engine::Node* difficulty_ = nullptr;
    engine::Node* overlayLayer_ = nullptr;
    engine::Label* title_ = nullptr;
    engine::Label* status_ = nullptr;
    Overlay overlay_ = Overlay::NONE;
    std::function<void()> afterPrompt_;
    int shownRevision_ = -1;
    std::string estimatedLine_;
    double sinceChange_ = 0.0;
    int shownEstimate_ = -1;
    bool painting_ = false;
    int openLevel_ = 1;
    std::vector<std::string> checkMessages_;
    std::set<int> marked_;
    std::vector<std::string> difficultyLines_;
};

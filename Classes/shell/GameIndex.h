#pragma once

#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/MenuItem.h"
#include "engine/Ref.h"

namespace engine {
class Scene;
}

// The title screen: the title picture, a pulsing play button that opens the level list on the
// page of the current level, and an options button for the options dialog. Building it brings
// the stored level lines in line with the built-in table.
class GameIndex : public engine::Layer {
  public:
    static constexpr int kTagMenu = 20001;
    static constexpr int kTagPlay = 20004;
    static constexpr int kTagOptions = 20005;
    static constexpr int kZMenu = 700;
    static constexpr int kZDialog = 701;

    // A new title scene holding a new title layer with tag 1.
    static engine::Ref<engine::Scene> scene();
    // A new title layer.
    static engine::Ref<GameIndex> create();
    // The pictures the title shows (its atlases registered), to be decoded ahead of its first frame.
    static std::vector<std::string> pictures();
    // The pictures of the level list's target dialog that are not loaded yet, decoded ahead once
    // the title shows.
    static std::vector<std::string> nextPictures();

    // Entering the stage: menu music, the layer at the screen centre, the play button's pulse.
    void onShow();
    // Leaving the stage or play tapped: the layer one screen to the left, the pulse stopped.
    void onHide();
    // Play button: opens the level list at the current level.
    void onPlayStage(engine::MenuItem* sender);
    // Options button: opens the options dialog over the title.
    void onOptions(engine::MenuItem* sender);

    void onEnter() override;
    void onExit() override;

    // The play button.
    engine::MenuItem* getPlayButton() const;

  protected:
    GameIndex();

  private:
    void build();
};

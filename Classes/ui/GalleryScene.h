#pragma once

#include <string>

#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "pieces/PieceOwner.h"

// A review scene for art and code together, page by page: every piece kind with every cover and
// strength and every special; a cell frame around an odd board shape; the star gauge at each star,
// the three goal panels with one to four pairs and the buttons pressed and disabled; and each
// dialog and banner around a level. The continue button at the top right turns the page.
class GalleryScene : public engine::Layer, public PieceOwner {
  public:
    static constexpr int kPageCount = 8;
    static constexpr int kZPage = 0;
    // Above every dialog, so the page button still works while a dialog is shown.
    static constexpr int kZNavigation = 1000;

    // A scene holding the gallery at a page (1..kPageCount; others show page 1).
    static engine::Ref<engine::Scene> scene(int page);
    // A gallery layer showing a page.
    static engine::Ref<GalleryScene> create(int page);

    // Replaces the page shown.
    void showPage(int page);
    // The page shown.
    int getPage() const { return page; }
    // Name of a page, as its title shows it.
    static std::string pageTitle(int page);

    // The gallery's pieces take no hits; these reports never come.
    void onCrushBlockCallBack(ColorBlock* block, coverCrushInfo info) override;
    void onCrushGroundCallBack(GroundBlock* ground, int level) override;

  protected:
    GalleryScene();

  private:
    void build();
    void buildPieces(engine::Node& root);
    void buildBoard(engine::Node& root);
    void buildWidgets(engine::Node& root);
    void buildButtons(engine::Node& root);
    void buildDialog(engine::Node& root, int which);
    void showGoalBannerAgain();

    int page = 1;
    engine::Ref<engine::Node> pageRoot;
};

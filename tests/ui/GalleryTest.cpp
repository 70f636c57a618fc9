#include "UiFixture.h"
#include "engine/Menu.h"
#include "ui/GalleryScene.h"

namespace {

using GalleryTest = uitest::UiTest;

// Every page builds and runs its animations for a while, and the page button turns the pages round.
TEST_F(GalleryTest, EveryPageBuildsRunsAndTurns) {
    auto gallery = GalleryScene::create(1);
    scene->addChild(gallery, 5);
    for (int page = 1; page <= GalleryScene::kPageCount; ++page) {
        ASSERT_EQ(gallery->getPage(), page);
        EXPECT_FALSE(GalleryScene::pageTitle(page).empty());
        step(4.5f);
        // The page button sits above every dialog of the gallery, so it is reached on every page.
        auto* navigation = dynamic_cast<engine::Menu*>(gallery->children().back().get());
        ASSERT_TRUE(navigation);
        tap(centreOf(navigation->children().front().get()));
    }
    EXPECT_EQ(gallery->getPage(), 1);
    gallery->showPage(99);  // no such page
    EXPECT_EQ(gallery->getPage(), 1);
}

}  // namespace

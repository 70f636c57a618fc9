// The shipped atlases and pictures hold every frame the game can ask for, inside their textures.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "AssetFiles.h"
#include "Common/FrameNames.h"

namespace {

struct Size {
    int w = 0, h = 0;
};

// Pixel size of a picture file, or 0 x 0 when it does not load.
Size pictureSize(const std::string& fullPath) {
    static const int inited = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    (void)inited;
    SDL_Surface* surface = IMG_Load(fullPath.c_str());
    if (!surface) return {};
    Size size{surface->w, surface->h};
    SDL_FreeSurface(surface);
    return size;
}

// Frames that leave their texture or are empty, as "atlas: frame" lines.
std::vector<std::string> badRectangles(const std::string& atlasPath, const assetfiles::Atlas& atlas,
                                       Size texture) {
    std::vector<std::string> bad;
    for (const auto& [name, r] : atlas.frames) {
        if (r.w <= 0 || r.h <= 0 || r.x < 0 || r.y < 0 || r.x + r.w > texture.w || r.y + r.h > texture.h)
            bad.push_back(atlasPath + ": " + name);
    }
    return bad;
}

std::string join(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += "\n  " + n;
    return out;
}

}  // namespace

TEST(Atlases, EveryRequiredFrameIsShippedInsideItsTexture) {
    std::vector<std::string> missing, outside;
    for (const std::string& name : FrameNames::atlases()) {
        const std::string file = assetfiles::path("ipadhd", name);
        std::string error;
        auto atlas = assetfiles::readAtlas(file, &error);
        ASSERT_TRUE(atlas) << error;
        const std::string folder = file.substr(0, file.rfind('/') + 1);
        Size texture = pictureSize(folder + atlas->texture);
        ASSERT_GT(texture.w, 0) << "texture of " << name << " does not load: " << atlas->texture;
        for (const std::string& frame : FrameNames::required(name))
            if (!atlas->frames.count(frame)) missing.push_back(name + ": " + frame);
        auto bad = badRectangles(name, *atlas, texture);
        outside.insert(outside.end(), bad.begin(), bad.end());
    }
    EXPECT_TRUE(missing.empty()) << "frames the game asks for but no atlas holds:" << join(missing);
    EXPECT_TRUE(outside.empty()) << "frames outside their texture:" << join(outside);
}

TEST(Atlases, NoFrameNameIsShippedTwice) {
    // The frame cache is keyed by name alone: a second atlas holding the same name would silently
    // replace the first one's picture depending on load order.
    std::map<std::string, std::string> owner;
    std::vector<std::string> twice;
    for (const std::string& name : FrameNames::atlases()) {
        std::string error;
        auto atlas = assetfiles::readAtlas(assetfiles::path("ipadhd", name), &error);
        ASSERT_TRUE(atlas) << error;
        for (const auto& [frame, rect] : atlas->frames) {
            auto [it, fresh] = owner.emplace(frame, name);
            if (!fresh) twice.push_back(frame + " in " + it->second + " and " + name);
        }
    }
    EXPECT_TRUE(twice.empty()) << join(twice);
}

TEST(Atlases, ChineseAtlasesReplaceTheirEnglishTwinFrameForFrame) {
    // A Chinese atlas is found first on Chinese systems and hides the English one completely, so it
    // must carry the same frames at the same sizes (layouts are built around those sizes).
    int checked = 0;
    for (const std::string& name : FrameNames::atlases()) {
        const std::string cnFile = assetfiles::path("ipadhd_cn", name);
        if (!assetfiles::exists(cnFile)) continue;
        ++checked;
        std::string error;
        auto cn = assetfiles::readAtlas(cnFile, &error);
        ASSERT_TRUE(cn) << error;
        auto en = assetfiles::readAtlas(assetfiles::path("ipadhd", name), &error);
        ASSERT_TRUE(en) << error;
        const std::string folder = cnFile.substr(0, cnFile.rfind('/') + 1);
        Size texture = pictureSize(folder + cn->texture);
        ASSERT_GT(texture.w, 0) << "texture of ipadhd_cn/" << name;
        EXPECT_TRUE(badRectangles("ipadhd_cn/" + name, *cn, texture).empty());
        for (const auto& [frame, r] : en->frames) {
            auto it = cn->frames.find(frame);
            ASSERT_NE(it, cn->frames.end()) << "ipadhd_cn/" << name << " lacks " << frame;
            EXPECT_EQ(it->second.sourceW, r.sourceW) << frame;
            EXPECT_EQ(it->second.sourceH, r.sourceH) << frame;
        }
        EXPECT_EQ(cn->frames.size(), en->frames.size()) << name;
    }
    EXPECT_GE(checked, 2) << "the button and interface atlases carry words and need Chinese twins";
}

TEST(Atlases, DialogPanelsHaveTheSizesTheLayoutsAssume) {
    // Dialogs show these at scale 2 and place children at fixed units: the large and small panel
    // areas are 938 wide (centre x 469) and the banner is 558 high on screen.
    struct Expect {
        const char* frame;
        int w, h;  // 0 = not fixed
    };
    const Expect table[] = {
        {FrameNames::kPanelLargeGame, 469, 0},
        {FrameNames::kPanelSmall, 469, 0},
        {FrameNames::kPanelBanner, 0, 279},
    };
    std::string error;
    auto atlas = assetfiles::readAtlas(assetfiles::path("ipadhd", FrameNames::kAtlasPanel), &error);
    ASSERT_TRUE(atlas) << error;
    for (const Expect& e : table) {
        auto it = atlas->frames.find(e.frame);
        ASSERT_NE(it, atlas->frames.end()) << e.frame;
        if (e.w) {
            EXPECT_EQ(it->second.sourceW, e.w) << e.frame;
        }
        if (e.h) {
            EXPECT_EQ(it->second.sourceH, e.h) << e.frame;
        }
    }
    // The large dialog's title sits at y 1305 and the small one's at 1089: both inside the panel.
    EXPECT_GT(atlas->frames[FrameNames::kPanelLargeGame].sourceH * 2, 1305 + 40);
    EXPECT_GT(atlas->frames[FrameNames::kPanelSmall].sourceH * 2, 1089 + 40);
}

TEST(Pictures, WholePicturesLoadAtFullHeight) {
    struct Expect {
        const char* folder;
        const char* name;
        int height;  // 0 = any
    };
    const Expect table[] = {
        {"ipadhd", FrameNames::kPictureBg, 1920},       {"ipadhd", FrameNames::kPictureIndex, 1920},
        {"ipadhd_cn", FrameNames::kPictureIndex, 1920}, {"ipadhd", FrameNames::kPictureTail1, 0},
        {"ipadhd", FrameNames::kPictureTail2, 0},
    };
    for (const Expect& e : table) {
        Size size = pictureSize(assetfiles::path(e.folder, e.name));
        EXPECT_GT(size.w, 0) << e.folder << "/" << e.name << " does not load";
        if (e.height) {
            EXPECT_EQ(size.h, e.height) << e.folder << "/" << e.name;
        }
        // Wide enough to fill a phone screen of the design width once scaled to 1920 high.
        if (e.height) {
            EXPECT_GE(size.w * 1920 / size.h, 1080) << e.name;
        }
    }
}

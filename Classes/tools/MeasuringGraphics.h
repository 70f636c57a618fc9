#pragma once

#include <string>
#include <vector>

#include "engine/Graphics.h"

// The picture service of the headless tools: a picture becomes a texture of the picture's true
// size, read from its PNG or JPEG header, without decoding a pixel; text renders to nothing. So
// sprites and frames keep the sizes they have in the game while nothing is drawn.
class MeasuringGraphics : public engine::Graphics {
  public:
    engine::Ref<engine::Texture> loadTexture(const std::string& name) override;
    engine::Ref<engine::Texture> decodeTexture(const std::vector<unsigned char>& bytes,
                                               const std::string& name) override;
    engine::Ref<engine::Texture> renderText(const std::string& text, const engine::TextStyle& style) override;

    // The width and height written in a PNG or JPEG file's header; false for anything else.
    static bool readPictureSize(const std::string& bytes, int& width, int& height);
};

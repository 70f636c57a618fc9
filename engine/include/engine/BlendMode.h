#pragma once

namespace engine {

// How drawn pixels combine with what is already on screen.
enum class BlendMode {
    Normal,    // source alpha, one minus source alpha
    Additive,  // one, one
    AddAlpha,  // source alpha, one
};

// Blend constants as they appear in asset files (the usual GL numbers).
inline constexpr int kBlendOne = 1;
inline constexpr int kBlendSrcAlpha = 770;
inline constexpr int kBlendOneMinusSrcAlpha = 771;

// Maps a (source, destination) pair of blend constants to a mode; unknown pairs read as Normal.
constexpr BlendMode blendModeFromFactors(int source, int destination) {
    if (destination == kBlendOne) return source == kBlendSrcAlpha ? BlendMode::AddAlpha : BlendMode::Additive;
    return BlendMode::Normal;
}

}  // namespace engine

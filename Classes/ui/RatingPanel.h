#pragma once

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Ref.h"

// The three-star gauge at the top of the play field: keeps the level's running score and lights a
// star, with its sound and sparkle, whenever the score reaches one of the three thresholds.
// Content size 240 x 60, placed by its bottom-left corner.
class RatingPanel : public engine::Node {
  public:
    // Particle shown where a star lights.
    static constexpr const char* kStarParticle = "particle/rating_star.plist";

    // A new gauge with all stars dark and thresholds of 0.
    static engine::Ref<RatingPanel> create();

    // Sets the three thresholds, the score to 0, and darkens every star.
    void reset(int star1Score, int star2Score, int star3Score);
    // Adds points and lights every star whose threshold the score has just reached.
    void addScore(int points);
    // The running score.
    int getScore() const { return score; }
    // Stars earned by the score: 3, 2, 1 or 0 (a score equal to a threshold counts).
    int getStarCount() const;
    // Shows lit star k (1..3) with the star-light sound and a sparkle that goes after 2 s.
    void lightStar(int k);
    // True while lit star k is shown.
    bool isStarLit(int k) const;

    // Tag of lit star k: 1000 + k.
    static int getTagStar(int k) { return 1000 + k; }
    // Tag of dark slot k: 2000 + k.
    static int getTagStarDark(int k) { return 2000 + k; }
    // Centre of star k: (80 k - 40, 30).
    static engine::Vec2 getStarPos(int k) { return {80.0f * k - 40.0f, 30.0f}; }

  protected:
    RatingPanel();

  private:
    void build();
    int thresholdOf(int k) const;

    int star1Score = 0;
    int star2Score = 0;
    int star3Score = 0;
    int score = 0;
};

#pragma once

#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {
class Settings;
}

// The best result of one completed level, as kept in the player profile.
struct levelRating {
    int level = 0;
    int score = 0;
    int stars = 0;
};

// The player's profile: sound and music switches, per-level results, the play counter and the ad
// configuration. Every change is written through to the settings store at once. The shared
// profile is never released.
class UserData : public engine::Object {
  public:
    // The process-wide profile over the shared settings store, created on first use.
    static UserData* sharedUserData();

    // A profile over the given store (the shared one uses engine::Settings::shared()).
    explicit UserData(engine::Settings& store);

    // Loads every key from the store once; later calls do nothing.
    void init();

    // Sound effects switch.
    bool isSoundEnable() const;
    // Sets and stores the sound effects switch.
    void setSoundEnable(bool enabled);
    // Background music switch.
    bool isMusicEnable() const;
    // Sets and stores the background music switch.
    void setMusicEnable(bool enabled);

    // Best stars of a completed level; -1 for the next level to play, -2 for a locked level.
    int getRatingForLevel(int level) const;
    // Records a completed level, keeping the better score and the better stars, and stores the list.
    void setRatingForLevel(int level, int score, int stars);
    // The first level the player may play next (the last built-in level when there is none).
    int getCurrentLevel() const;
    // Every stored level result, in order of first completion.
    const std::vector<levelRating>& getLevelRatings() const { return levelRatings; }

    // Counts one more level start and stores the counter.
    void addPlayTime();
    // Number of level starts so far.
    int getPlayTime() const;
    // A full-screen ad is prepared at every n-th level start.
    int getInterstitialFrequency() const;
    // True at a level start that should prepare a full-screen ad (from the 6th start on).
    bool shouldShowInterstitial() const;

    // Ad unit identifier of the banner, handed to the host.
    std::string getAdMobIDBanner() const;
    // Ad unit identifier of the interstitial, handed to the host.
    std::string getAdMobIDFull() const;

    // The level results in their stored form: level,score,stars,... joined by ",".
    static std::string encodeRatings(const std::vector<levelRating>& ratings);
    // Reads the stored form; a short last group is dropped and a non-number reads as 0.
    static std::vector<levelRating> decodeRatings(const std::string& text);

  private:
    engine::Settings& store;
    bool dataInited = false;

    bool soundEnabled = false;
    bool musicEnabled = false;
    int playTimes = 0;
    std::vector<levelRating> levelRatings;
    std::string adMobIdBanner;
    std::string adMobIdFull;
    int interstitialFrequency = 2;
};

// Feeds arbitrary text to the player profile and the stored level lines: the input is split into
// "key=value" lines stored as they are, the profile is loaded over them and asked and told
// everything the game asks and tells it, and the stored level lines are compared with the table.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>

#include "FuzzSupport.h"
#include "engine/Settings.h"
#include "level/BuiltinLevels.h"
#include "level/LevelData.h"
#include "shell/UserData.h"

namespace {
volatile long gSink = 0;
const char* const kProfileKeys[] = {"tilebloom_key_level_rating", "tilebloom_key_playtimes",
                                    "tilebloom_key_sound", "tilebloom_key_music",
                                    "tilebloom_key_admob_interstitial_frequency"};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path folder = fuzzsupport::scratch() / "profile";
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    engine::Settings store((folder / "settings.txt").string());
    {
        // One write for the whole input: a line "key=value" stores value under key; a line that is
        // only a number is the level results text; any other line is the play counter's value.
        const engine::Settings::Batch oneWrite(store);
        std::istringstream lines(text);
        std::string line;
        size_t index = 0;
        while (std::getline(lines, line)) {
            const size_t equals = line.find('=');
            if (equals != std::string::npos && equals > 0) {
                store.setString(line.substr(0, equals), line.substr(equals + 1));
            } else {
                store.setString(kProfileKeys[index++ % (sizeof kProfileKeys / sizeof *kProfileKeys)], line);
            }
        }
    }
    UserData profile(store);
    profile.init();
    long sum = static_cast<long>(profile.getPlayTime()) + profile.getInterstitialFrequency() +
               profile.isSoundEnable() + profile.isMusicEnable() + profile.getCurrentLevel();
    for (int level = -1; level <= BuiltinLevels::kLevelCount + 1; ++level)
        sum += profile.getRatingForLevel(level);
    FUZZ_EXPECT(profile.getInterstitialFrequency() > 0);
    profile.addPlayTime();
    sum += profile.shouldShowInterstitial();
    profile.setRatingForLevel(1, INT_MAX, 3);
    profile.setRatingForLevel(static_cast<int>(size % 80), static_cast<int>(size),
                              static_cast<int>(size % 4));
    for (const levelRating& r : profile.getLevelRatings()) FUZZ_EXPECT(r.stars >= 0 && r.stars <= 3);

    // A new run reads back what this one stored: the results are kept.
    UserData again(store);
    again.init();
    FUZZ_EXPECT(again.getRatingForLevel(1) == 3);

    LevelData::synConfig(store);
    sum += LevelData::getTotalLevel();
    for (const levelRating& r : UserData::decodeRatings(text))
        sum += static_cast<long>(r.level) + r.score + r.stars;
    gSink = sum;
    return 0;
}

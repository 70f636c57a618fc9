/*
 * Keeps the player's profile in memory and mirrors it in the settings store. init loads the values
 * once and has to run before they are read; the setters then change memory and store together.
 * Level results and the play counter go through the store's update, which works on the text stored
 * at that moment, so progress written by another running copy is taken in. Level results travel as
 * one comma-separated text, written by encodeRatings and read by decodeRatings.
 */
#include "shell/UserData.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "Common/FindUtils.h"
#include "Common/Utils.h"
#include "engine/Log.h"
#include "engine/Settings.h"

namespace {
// Values already stored are found by these exact texts; changing one makes its setting read as the
// default.
const char* const kKeyLevelRating = "tilebloom_key_level_rating";
const char* const kKeyAdMobBanner = "mossdrop_admob_banner_id";
const char* const kKeyAdMobInterstitial = "tilebloom_key_admob_interstitial_id";
const char* const kKeyInterstitialFrequency = "tilebloom_key_admob_interstitial_frequency";
const char* const kKeySound = "tilebloom_key_sound";
const char* const kKeyMusic = "tilebloom_key_music";
const char* const kKeyPlayTimes = "tilebloom_key_playtimes";

// Ad units used until the publisher's own are stored under the keys above: the ad network's public
// sample units, which serve test ads only.
const char* const kDefaultAdMobBanner = "ca-app-pub-3940256099942544/6300978111";
const char* const kDefaultAdMobInterstitial = "ca-app-pub-3940256099942544/1033173712";
const int kDefaultInterstitialFrequency = 2;

const int kNumbersPerRating = 3;
const int kMaxStars = 3;

UserData* userData = nullptr;  // the single instance, never released
}  // namespace

UserData* UserData::sharedUserData() {
    // Creation does not load anything; the caller still has to run init.
    if (!userData) userData = new UserData(engine::Settings::shared());
    return userData;
}

UserData::UserData(engine::Settings& settingsStore) : store(settingsStore) {}

void UserData::init() {
    if (dataInited) return;
    soundEnabled = false;
    musicEnabled = false;

    const std::string ratings = store.getString(kKeyLevelRating, "");
    if (!ratings.empty()) levelRatings = decodeRatings(ratings);

    adMobIdBanner = store.getString(kKeyAdMobBanner, kDefaultAdMobBanner);
    adMobIdFull = store.getString(kKeyAdMobInterstitial, kDefaultAdMobInterstitial);

    interstitialFrequency = store.getInt(kKeyInterstitialFrequency, kDefaultInterstitialFrequency);
    if (interstitialFrequency <= 0) {
        // A count of zero would divide by zero at every level start.
        engine::log("PROFILE: \"%s\" is %d, not a positive count; using %d", kKeyInterstitialFrequency,
                    interstitialFrequency, kDefaultInterstitialFrequency);
        interstitialFrequency = kDefaultInterstitialFrequency;
    }

    soundEnabled = store.getBool(kKeySound, true);
    musicEnabled = store.getBool(kKeyMusic, true);
    playTimes = store.getInt(kKeyPlayTimes, 0);
    // Set last, after each value has been read; from here on a second init cannot overwrite
    // changes made in memory.
    dataInited = true;
}

bool UserData::isSoundEnable() const {
    return soundEnabled;
}

void UserData::setSoundEnable(bool enabled) {
    soundEnabled = enabled;
    store.setBool(kKeySound, enabled);
}

bool UserData::isMusicEnable() const {
    return musicEnabled;
}

void UserData::setMusicEnable(bool enabled) {
    musicEnabled = enabled;
    store.setBool(kKeyMusic, enabled);
}

int UserData::getRatingForLevel(int level) const {
    for (const levelRating& rating : levelRatings) {
        // A stored record answers at once, so the search below is for levels without one.
        if (rating.level == level) return rating.stars;
    }
    // The first level without a starred record is the one the player may play next.
    const int total = FindUtils::getTotalLevel();
    int next = 1;
    for (; next <= total; ++next) {
        const bool starred =
            std::any_of(levelRatings.begin(), levelRatings.end(),
                        [next](const levelRating& r) { return r.level == next && r.stars > 0; });
        if (!starred) break;
    }
    // With records for levels 1 to 3, all starred, level 4 gives -1 and level 5 gives -2. Once
    // every built-in level is starred, next ends at total + 1, so no unplayed built-in level is
    // left to report.
    return level == next ? -1 : -2;
}

void UserData::setRatingForLevel(int level, int score, int stars) {
    auto found = std::find_if(levelRatings.begin(), levelRatings.end(),
                              [level](const levelRating& r) { return r.level == level; });
    if (found != levelRatings.end()) {
        // Score and stars are kept separately, possibly from different plays: 500 points with 1
        // star, then 300 with 3, leaves 500 and 3.
        found->score = std::max(found->score, score);
        found->stars = std::max(found->stars, stars);
    } else {
        levelRatings.push_back(levelRating{level, score, stars});
    }
    // Another copy of the game may have stored results since this one read them: the stored list is
    // merged with this one, the better of each kept, so neither copy's results are lost.
    std::vector<levelRating> merged;
    // Stored records come first and levels known only here are appended. Stored "1,100,2" merged
    // with 1,80,3 and 2,50,1 becomes "1,100,3,2,50,1". The function has to run before update
    // returns, because merged is taken over as the list in memory right after it.
    store.update(kKeyLevelRating, [this, &merged](const std::string& stored) {
        merged = stored.empty() ? std::vector<levelRating>() : decodeRatings(stored);
        for (const levelRating& mine : levelRatings) {
            auto same = std::find_if(merged.begin(), merged.end(),
                                     [&mine](const levelRating& r) { return r.level == mine.level; });
            if (same == merged.end()) {
                merged.push_back(mine);
            } else {
                same->score = std::max(same->score, mine.score);
                same->stars = std::max(same->stars, mine.stars);
            }
        }
        return encodeRatings(merged);
    });
    levelRatings = std::move(merged);
}

int UserData::getCurrentLevel() const {
    const int total = FindUtils::getTotalLevel();
    for (int level = 1; level <= total; ++level) {
        if (getRatingForLevel(level) == -1) return level;
    }
    return total;
}

void UserData::addPlayTime() {
    // Counted on from the stored counter, which another copy of the game may have moved meanwhile.
    store.update(kKeyPlayTimes, [this](const std::string& stored) {
        char* end = nullptr;
        errno = 0;
        const long long value = std::strtoll(stored.c_str(), &end, 10);
        // The stored count is accepted only if the whole text is a number from 0 to INT_MAX.
        // Stored "7" leads to 8; for an empty text or "7x" the count in memory is used instead.
        if (!stored.empty() && errno == 0 && *end == '\0' && value >= 0 && value <= INT_MAX) {
            playTimes = static_cast<int>(value);
        }
        // Adding one to INT_MAX would overflow a signed int, so the counter stays there.
        if (playTimes == INT_MAX) {
            engine::log("PROFILE: \"%s\" is at its largest, %d; it is not counted on", kKeyPlayTimes,
                        INT_MAX);
        } else {
            ++playTimes;
        }
        return Utils::convertToString(playTimes);
    });
}

int UserData::getPlayTime() const {
    return playTimes;
}

int UserData::getInterstitialFrequency() const {
    return interstitialFrequency;
}

bool UserData::shouldShowInterstitial() const {
    // The frequency has to be non-zero here; init replaces any count below 1. A frequency of 2
    // answers true at starts 6, 8 and 10, and a frequency of 5 first at 10, because 5 itself is
    // not above 5.
    return playTimes > 5 && playTimes % interstitialFrequency == 0;
}

std::string UserData::getAdMobIDBanner() const {
    return adMobIdBanner;
}

std::string UserData::getAdMobIDFull() const {
    return adMobIdFull;
}

// Records {1,500,3} and {2,300,1} become "1,500,3,2,300,1". An empty list gives an empty text,
// which the readers of the key take as no results.
std::string UserData::encodeRatings(const std::vector<levelRating>& ratings) {
    std::string text;
    for (const levelRating& r : ratings) {
        if (!text.empty()) text += ",";
        text += Utils::convertToString(r.level) + "," + Utils::convertToString(r.score) + "," +
                Utils::convertToString(r.stars);
    }
    return text;
}

std::vector<levelRating> UserData::decodeRatings(const std::string& text) {
    const std::vector<std::string> pieces = Utils::split(text, ",");
    std::vector<levelRating> ratings;
    const auto notNumber = [](const std::string& piece) {
        const size_t digits = (piece[0] == '+' || piece[0] == '-') ? 1 : 0;  // pieces are never empty
        // A sign alone, such as "-", is no number; "-5" is one.
        if (digits == piece.size() || piece.find_first_not_of("0123456789", digits) != std::string::npos)
            return true;
        errno = 0;
        const long long value = std::strtoll(piece.c_str(), nullptr, 10);
        // The wider type makes values beyond int visible: 3000000000 fits long long but fails
        // here, and errno catches what even long long cannot hold.
        return errno != 0 || value < INT_MIN || value > INT_MAX;
    };
    // Only the first bad piece is logged, and reading goes on, so one damaged number does not cost
    // the other results.
    const auto firstBad = std::find_if(pieces.begin(), pieces.end(), notNumber);
    if (firstBad != pieces.end()) {
        engine::log("PROFILE: \"%s\" holds \"%s\", not a number an int holds; it reads as %d",
                    kKeyLevelRating, firstBad->c_str(), Utils::readInt(*firstBad));
    }
    // Integer division rounds down to full groups: 7 pieces give 7 / 3 * 3 = 6, and the seventh is
    // left out.
    const size_t whole = pieces.size() / kNumbersPerRating * kNumbersPerRating;
    for (size_t i = 0; i < whole; i += kNumbersPerRating) {
        levelRating r{Utils::readInt(pieces[i]), Utils::readInt(pieces[i + 1]),
                      Utils::readInt(pieces[i + 2])};
        // Stars are forced into 0 to 3, so 5 becomes 3; level and score are taken as read.
        if (r.stars < 0 || r.stars > kMaxStars) {
            engine::log("PROFILE: \"%s\" gives level %d %d stars; kept as %d", kKeyLevelRating, r.level,
                        r.stars, std::clamp(r.stars, 0, kMaxStars));
            r.stars = std::clamp(r.stars, 0, kMaxStars);
        }
        ratings.push_back(r);
    }
    if (whole != pieces.size()) {
        engine::log("PROFILE: \"%s\" ends in an incomplete group of %zu number(s); it is ignored",
                    kKeyLevelRating, pieces.size() - whole);
    }
    return ratings;
}

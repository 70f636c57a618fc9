/*
 * Gathers the game's small helpers along with the state they share: the random generator and the
 * language query, each held in a function-local static so that it exists at first use. Time stamps
 * come from the Director's total time, while getWallClockSeconds reads the system clock. For
 * repeatable draws, setRandomSeed must run before the first draw.
 */
#include "Common/Utils.h"

#include <chrono>
#include <climits>
#include <cmath>
#include <random>

#include "board/core/BoardRandom.h"
#include "engine/Director.h"
#include "engine/Log.h"

namespace {

const char* const kFont = "font/GROBOLD.ttf";
const unsigned kMillisPerSecond = 1000;
const double kMicrosPerSecond = 1000000.0;
const unsigned kMicrosPerMilli = 1000;

// The run's one random generator; reseeded at start-up.
std::mt19937& generator() {
    // A default-built mt19937 starts from a fixed seed, so draws made before setRandomSeed are the
    // same in every run.
    static std::mt19937 engine;
    return engine;
}

std::function<bool()>& chineseQuery() {
    static std::function<bool()> query;
    return query;
}

// Seconds on the game clock.
double gameClockSeconds() {
    return engine::Director::shared().getTotalTime();
}

}  // namespace

// A double holds every 32-bit value exactly, so callers can cast the stamp back to int32_t without
// loss.
double Utils::getUnixtimeStampMillis() {
    return static_cast<double>(toMillisStamp(gameClockSeconds()));
}

// Expects a reading of zero or more. For 2.75 the whole part gives 2000 and the fraction 750, so
// 2750; 3000000 seconds gives 3000000000, which reads as -1294967296.
int32_t Utils::toMillisStamp(double seconds) {
    const double whole = std::floor(seconds);
    const auto micros = static_cast<uint32_t>((seconds - whole) * kMicrosPerSecond);
    // Unsigned arithmetic wraps by definition; the 32-bit pattern is then read as signed.
    const uint32_t millis =
        static_cast<uint32_t>(static_cast<uint64_t>(whole)) * kMillisPerSecond + micros / kMicrosPerMilli;
    return static_cast<int32_t>(millis);
}

double Utils::getUnittimeStampSecond() {
    return std::floor(gameClockSeconds());
}

unsigned Utils::getWallClockSeconds() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<unsigned>(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

// Reseeds the generator in place, so the pointer held by randRange and references from
// runGenerator stay valid.
void Utils::setRandomSeed(unsigned seed) {
    generator().seed(seed);
}

int Utils::randRange(int low, int high) {
    // Built once, on the first call; later calls reuse the same link to the generator.
    static BoardRandom draws = [] {
        BoardRandom run;
        run.drawShared(&generator());
        return run;
    }();
    return draws.range(low, high);
}

std::mt19937& Utils::runGenerator() {
    return generator();
}

std::string Utils::convertToString(int value) {
    return std::to_string(value);
}

// The separator must hold at least one character, since the search moves on by its length. Empty
// text gives one empty piece, and a separator at the end adds an empty last piece.
std::vector<std::string> Utils::splitExact(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    std::string::size_type start = 0;
    while (true) {
        const std::string::size_type end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return pieces;
        start = end + separator.size();
    }
}

// Text that is empty or made only of separators gives no pieces; an empty separators string gives
// non-empty text back whole.
std::vector<std::string> Utils::split(const std::string& text, const std::string& separators) {
    std::vector<std::string> pieces;
    std::string::size_type start = text.find_first_not_of(separators);
    while (start != std::string::npos) {
        const std::string::size_type end = text.find_first_of(separators, start);
        if (end == std::string::npos) {
            pieces.push_back(text.substr(start));
            break;
        }
        pieces.push_back(text.substr(start, end - start));
        start = text.find_first_not_of(separators, end);
    }
    return pieces;
}

std::string Utils::cutUtf8(const std::string& text, size_t bytes) {
    if (text.size() <= bytes) return text;
    // Looks at the first byte left out: if it continues a character, the cut moves back to where
    // that character starts. For "a" followed by a two-byte letter and a limit of 2, end goes from
    // 2 to 1 and only "a" remains.
    size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;  // a continuation byte
    return text.substr(0, end);
}

int Utils::readInt(const std::string& text) {
    std::string::size_type i = 0;
    const std::string::size_type n = text.size();
    // The same white space the C library skips.
    while (i < n && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Capping after each digit keeps the next multiplication by ten within long long. The cap
        // is one above INT_MAX so that "-2147483648" can still come out as INT_MIN.
        if (value > static_cast<long long>(INT_MAX) + 1) {
            value = static_cast<long long>(INT_MAX) + 1;  // saturate; the remaining digits change nothing
        }
    }
    if (negative) return value > INT_MAX ? INT_MIN : static_cast<int>(-value);
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

// Bits above the low 24 are ignored: 0xFF8000 gives 255, 128, 0.
engine::Color3B Utils::convertHexColorTo3B(unsigned rgb) {
    return {static_cast<uint8_t>((rgb >> 16) & 0xFF), static_cast<uint8_t>((rgb >> 8) & 0xFF),
            static_cast<uint8_t>(rgb & 0xFF)};
}

engine::Color4B Utils::convertHexColorTo4B(unsigned rgb) {
    return convertHexColorTo4B(rgb, 255);
}

// Alpha wraps rather than clamps: 256 becomes 0 and -1 becomes 255.
engine::Color4B Utils::convertHexColorTo4B(unsigned rgb, int alpha) {
    return {convertHexColorTo3B(rgb), static_cast<uint8_t>(static_cast<unsigned>(alpha) & 0xFF)};
}

const char* Utils::getFont() {
    return kFont;
}

const char* Utils::getFontEmbed() {
    return kFont;
}

float Utils::getDisplayWidth() {
    return engine::Director::shared().visibleSize().width;
}

float Utils::getDisplayHeight() {
    return engine::Director::shared().visibleSize().height;
}

engine::Vec2 Utils::getScreenCenter() {
    return {getDisplayWidth() / 2, getDisplayHeight() / 2};
}

bool Utils::isIPad() {
    return false;
}

bool Utils::isChineseSimplified() {
    // The query runs on each call and its answer is not kept.
    const std::function<bool()>& query = chineseQuery();
    return query ? query() : false;
}

void Utils::setChineseSimplifiedQuery(std::function<bool()> query) {
    chineseQuery() = std::move(query);
}

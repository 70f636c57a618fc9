/*
 * Runs particle effects described by property list files or ready-made settings. Each file is read
 * once into a cached definition, which supplies the settings and, through an embedded picture or a
 * named file, the texture for every system made from it. A system owns a fixed pool whose first
 * count_ entries are alive; a per-frame schedule set up on entering the stage emits, ages and
 * moves them. Particles live in world coordinates, so draw() turns them straight into quads and
 * takes just size scale, tint and opacity from the node. Stopping ends emission, while living
 * particles play out.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "engine/Director.h"
#include "engine/EmbeddedPicture.h"
#include "engine/FileUtils.h"
#include "engine/Graphics.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {
constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;
// Quads are indexed with 16-bit numbers: 4 corners per particle.
constexpr int kMaxPoolSize = 65536 / 4;
constexpr const char* kAdvanceKey = "engine.particles";

// Keeps the slash so a file name can be appended directly: "fx/boom.plist" gives "fx/", and a name
// without a folder gives an empty string.
std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

float rand11() {
    return Random::shared().nextMinus1To1();
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

Color4F variedColor(const Color4F& base, const Color4F& var) {
    // Each channel draws its own random number, so a variance shifts the hue as well as the
    // brightness.
    return {clamp01(base.r + var.r * rand11()), clamp01(base.g + var.g * rand11()),
            clamp01(base.b + var.b * rand11()), clamp01(base.a + var.a * rand11())};
}

Color4F colorFrom(const PlistValue& d, const std::string& prefix, const Color4F& fallback) {
    return {static_cast<float>(d.number(prefix + "Red", fallback.r)),
            static_cast<float>(d.number(prefix + "Green", fallback.g)),
            static_cast<float>(d.number(prefix + "Blue", fallback.b)),
            static_cast<float>(d.number(prefix + "Alpha", fallback.a))};
}
}  // namespace

ParticleSystem::Config ParticleSystem::configFromDict(const PlistValue& d) {
    Config c;
    auto num = [&](const char* key, float fallback) { return static_cast<float>(d.number(key, fallback)); };
    // A missing count gives an empty pool, and the effect then shows nothing.
    c.maxParticles = d.whole("maxParticles", 0);
    c.duration = num("duration", c.duration);
    // Every value other than 1, and a missing key, selects gravity mode.
    c.mode = d.whole("emitterType", 0) == 1 ? EmitterMode::Radius : EmitterMode::Gravity;
    c.life = num("particleLifespan", c.life);
    c.lifeVar = num("particleLifespanVariance", 0.0f);
    c.angle = num("angle", 0.0f);
    c.angleVar = num("angleVariance", 0.0f);
    c.speed = num("speed", 0.0f);
    c.speedVar = num("speedVariance", 0.0f);
    c.sourcePosVar = {num("sourcePositionVariancex", 0.0f), num("sourcePositionVariancey", 0.0f)};
    c.gravity = {num("gravityx", 0.0f), num("gravityy", 0.0f)};
    c.radialAccel = num("radialAcceleration", 0.0f);
    c.radialAccelVar = num("radialAccelVariance", 0.0f);
    c.tangentialAccel = num("tangentialAcceleration", 0.0f);
    c.tangentialAccelVar = num("tangentialAccelVariance", 0.0f);
    // The file's maximum is where a particle starts and its minimum is where it ends, so with a
    // larger maximum the particles move inward.
    c.startRadius = num("maxRadius", 0.0f);
    c.startRadiusVar = num("maxRadiusVariance", 0.0f);
    c.endRadius = num("minRadius", 0.0f);
    c.endRadiusVar = num("minRadiusVariance", 0.0f);
    c.rotatePerSecond = num("rotatePerSecond", 0.0f);
    c.rotatePerSecondVar = num("rotatePerSecondVariance", 0.0f);
    c.startSize = num("startParticleSize", 0.0f);
    c.startSizeVar = num("startParticleSizeVariance", 0.0f);
    // When the key is missing, -1 tells emitOne to keep the starting size for the whole life.
    c.endSize = num("finishParticleSize", -1.0f);
    c.endSizeVar = num("finishParticleSizeVariance", 0.0f);
    c.startSpin = num("rotationStart", 0.0f);
    c.startSpinVar = num("rotationStartVariance", 0.0f);
    c.endSpin = num("rotationEnd", 0.0f);
    c.endSpinVar = num("rotationEndVariance", 0.0f);
    c.startColor = colorFrom(d, "startColor", Color4F{1, 1, 1, 1});
    c.startColorVar = colorFrom(d, "startColorVariance", Color4F{0, 0, 0, 0});
    c.endColor = colorFrom(d, "finishColor", Color4F{1, 1, 1, 0});
    c.endColorVar = colorFrom(d, "finishColorVariance", Color4F{0, 0, 0, 0});
    c.blend = blendModeFromFactors(d.whole("blendFuncSource", kBlendSrcAlpha),
                                   d.whole("blendFuncDestination", kBlendOneMinusSrcAlpha));
    c.textureFileName = d.string("textureFileName");
    return c;
}

namespace {

// A definition file read once: its settings, or nothing when the file was missing or broken, and
// the picture it carries inside, if any (PNG bytes), with the texture made of it while one is in use.
struct Definition {
    // Stays false for a missing or malformed file. The entry is cached all the same, so the file
    // is not read again for each effect.
    bool usable = false;
    ParticleSystem::Config config;
    std::vector<unsigned char> picture;
    // Set when the embedded picture cannot be unpacked or decoded; from then on only the named
    // file is considered.
    bool pictureFailed = false;
    // Weak, so the cache does not keep the texture in memory once the last effect using it is
    // gone.
    Weak<Texture> pictureTexture;
};

// Definitions are read once and kept: a cascade makes effects many times a second.
std::map<std::string, Definition>& definitions() {
    // Entries of a std::map do not move when others are added, which lets definitionFor hand out
    // references to them.
    static std::map<std::string, Definition> cache;
    return cache;
}

// The texture named by the file, beside it.
std::string namedTexture(const std::string& plistName, const ParticleSystem::Config& config) {
    return config.textureFileName.empty() ? std::string() : folderOf(plistName) + config.textureFileName;
}

// Reads the picture a particle editor stored inside the file (base64 text, or a <data> value, of a
// gzip'd or plain PNG). A broken one is one log line; the named picture is used instead when there is one.
void readEmbeddedPicture(const std::string& plistName, const PlistValue& doc, Definition& definition) {
    const PlistValue* embedded = doc.find("textureImageData");
    if (!embedded) return;
    std::string problem;
    std::optional<std::vector<unsigned char>> png;
    if (embedded->type() == PlistValue::Type::Data) {
        // An empty value counts as no picture at all, not as a broken one, so pictureFailed stays
        // false.
        if (embedded->data().empty()) return;
        png = EmbeddedPicture::fromBytes(embedded->data(), problem);
    } else {
        const std::string text = embedded->asString();
        if (text.find_first_not_of(" \t\r\n") == std::string::npos)
            return;  // editors leave it empty for an outside picture
        png = EmbeddedPicture::fromText(text, problem);
    }
    if (png) {
        definition.picture = std::move(*png);
        return;
    }
    definition.pictureFailed = true;
    // Needs definition.config, so the settings must be filled in before this function is called.
    const std::string named = namedTexture(plistName, definition.config);
    if (!named.empty() && FileUtils::shared().exists(named)) {
        log("particle file '%s': textureImageData %s; drawn with '%s' instead", plistName.c_str(),
            problem.c_str(), named.c_str());
    } else {
        log("particle file '%s': textureImageData %s; the particles draw nothing", plistName.c_str(),
            problem.c_str());
    }
}

Definition& definitionFor(const std::string& plistName) {
    auto found = definitions().find(plistName);
    if (found != definitions().end()) return found->second;
    Definition definition;
    const auto doc = PropertyList::readFile(plistName);
    if (doc && doc->isDict()) {
        definition.usable = true;
        definition.config = ParticleSystem::configFromDict(*doc);
        readEmbeddedPicture(plistName, *doc, definition);
        // A broken picture has already been reported with its own message, so this one is kept for
        // files that offer no picture of any kind.
        if (definition.config.textureFileName.empty() && definition.picture.empty() &&
            !definition.pictureFailed)
            log("particle file '%s': no textureFileName; the particles draw nothing", plistName.c_str());
    } else if (doc) {
        log("particle file '%s': the top level is not a dict; the effect stays empty", plistName.c_str());
    }
    return definitions().emplace(plistName, std::move(definition)).first->second;
}

// The texture of a definition: its own picture (decoded once while in use; a picture that does not
// decode is logged once by the drawing service and then left alone), else the file it names.
Ref<Texture> textureFor(const std::string& plistName, Definition& definition) {
    if (!definition.picture.empty() && !definition.pictureFailed) {
        // Effects that overlap in time share one decoded texture. When none is left, the next
        // effect decodes the stored bytes again.
        if (Texture* alive = definition.pictureTexture.get()) return Ref<Texture>(alive);
        Ref<Texture> decoded =
            Graphics::shared().decodeTexture(definition.picture, plistName + " (textureImageData)");
        if (decoded) {
            definition.pictureTexture = Weak<Texture>(decoded.get());
            return decoded;
        }
        definition.pictureFailed = true;
    }
    const std::string named = namedTexture(plistName, definition.config);
    // After a failed picture the named file is tried only if it exists. Without such a failure it
    // is requested even when missing, so that the loader can report it.
    if (named.empty() || (definition.pictureFailed && !FileUtils::shared().exists(named))) return nullptr;
    // A texture that does not load was logged by the drawing service; the particles draw nothing.
    return TextureCache::shared().texture(named);
}

}  // namespace

Ref<ParticleSystem> ParticleSystem::create(const std::string& plistName) {
    Definition& definition = definitionFor(plistName);
    if (!definition.usable) {
        // An unusable file still yields a node, so callers need no null check. It has no frame,
        // and draw() returns at once.
        Config empty;
        empty.duration = 0.0f;
        return create(empty, nullptr);
    }
    Ref<Texture> texture = textureFor(plistName, definition);
    return create(definition.config, texture ? SpriteFrame::createWhole(texture) : nullptr);
}

void ParticleSystem::forgetDefinitions() {
    // Living systems are unaffected, since each holds its own copy of the settings. The next
    // create with a file name reads that file again.
    definitions().clear();
}

Ref<ParticleSystem> ParticleSystem::create(const PlistValue& dict, const Ref<SpriteFrame>& frame) {
    return create(configFromDict(dict), frame);
}

Ref<ParticleSystem> ParticleSystem::create(const Config& config, const Ref<SpriteFrame>& frame) {
    Ref<ParticleSystem> system(new ParticleSystem(config, frame));
    system->autorelease();
    return system;
}

ParticleSystem::ParticleSystem(const Config& config, const Ref<SpriteFrame>& frame)
    : config_(config), frame_(frame) {
    setAnchorPoint({0.5f, 0.5f});
    // Must come before the resize below, where a negative count would turn into a huge unsigned
    // size.
    if (config_.maxParticles < 0) config_.maxParticles = 0;
    if (config_.maxParticles > kMaxPoolSize) {
        log("particle system: %d particles is more than %d; capped", config_.maxParticles, kMaxPoolSize);
        config_.maxParticles = kMaxPoolSize;
    }
    // Spreads the pool over one lifetime: 100 particles living 2 seconds give 50 per second, which
    // keeps the pool about full. A life of 0 would divide by zero, so it is skipped.
    if (config_.life > 0.0f) rate_ = static_cast<float>(config_.maxParticles) / config_.life;
    particles_.resize(static_cast<size_t>(config_.maxParticles));
    vertices_.reserve(particles_.size() * 4);
    indices_.reserve(particles_.size() * 6);
    // The indices never change, so they are built once for the whole pool. Particle 1 has base 4
    // and gets 4, 5, 6 and 6, 5, 7. At the cap the last corner is 16383 * 4 + 3 = 65535, the
    // largest 16-bit number.
    for (size_t i = 0; i < particles_.size(); ++i) {
        const auto base = static_cast<unsigned short>(i * 4);
        for (unsigned short k : {0, 1, 2, 2, 1, 3}) indices_.push_back(static_cast<unsigned short>(base + k));
    }
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Leaving the stage does not remove the schedule, hence the check on returning. The callback
    // holds a plain this pointer and relies on the Node destructor, which makes the scheduler
    // forget its owner.
    if (!isScheduled(kAdvanceKey)) scheduleEveryFrame(kAdvanceKey, [this](float dt) { advance(dt); });
}

void ParticleSystem::onExit() {
    Node::onExit();
}

void ParticleSystem::stopSystem() {
    active_ = false;
    // The longest time a particle emitted just now could live: life 1 with variance 0.5 gives 1.5
    // seconds. It is counted down by advance() when no frames are drawn.
    unseenLife_ = std::max(0.0f, config_.life + std::fabs(config_.lifeVar));
    elapsed_ = config_.duration;
    emitCounter_ = 0.0f;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0.0f;
    emitCounter_ = 0.0f;
    // Drops all living particles at once. Their old values may stay in the pool, because emitOne
    // fills an entry before it is used.
    count_ = 0;
}

void ParticleSystem::emitOne(const Vec2& emitterWorld) {
    // The caller must make sure that count_ is below the pool size.
    Particle& p = particles_[count_++];
    const Config& c = config_;
    p.timeToLive = std::max(0.0f, c.life + c.lifeVar * rand11());
    p.pos = emitterWorld + Vec2{c.sourcePosVar.x * rand11(), c.sourcePosVar.y * rand11()};
    // The emitter's own point, without the random offset. Radial and tangential forces are
    // measured from it, and it stays put when the node moves on.
    p.startPos = emitterWorld;
    // Keeps the divisions below finite for a particle with no lifetime; such a particle is dropped
    // later in the same step.
    const float life = std::max(p.timeToLive, 1e-6f);

    p.color = variedColor(c.startColor, c.startColorVar);
    const Color4F end = variedColor(c.endColor, c.endColorVar);
    // Changes are stored per second: alpha going from 1 to 0 over 2 seconds gives -0.5.
    p.deltaColor = {(end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                    (end.a - p.color.a) / life};

    p.size = std::max(0.0f, c.startSize + c.startSizeVar * rand11());
    if (c.endSize == -1.0f) {
        p.deltaSize = 0.0f;
    } else {
        const float endSize = std::max(0.0f, c.endSize + c.endSizeVar * rand11());
        p.deltaSize = (endSize - p.size) / life;
    }
    p.rotation = c.startSpin + c.startSpinVar * rand11();
    const float endSpin = c.endSpin + c.endSpinVar * rand11();
    p.deltaRotation = (endSpin - p.rotation) / life;

    const float angle = (c.angle + c.angleVar * rand11()) * kDegreesToRadians;
    if (c.mode == EmitterMode::Gravity) {
        const float speed = c.speed + c.speedVar * rand11();
        p.dir = Vec2{std::cos(angle), std::sin(angle)} * speed;
        p.radialAccel = c.radialAccel + c.radialAccelVar * rand11();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * rand11();
    } else {
        p.radius = c.startRadius + c.startRadiusVar * rand11();
        const float endRadius = c.endRadius + c.endRadiusVar * rand11();
        p.deltaRadius = (endRadius - p.radius) / life;
        p.angle = angle;
        // Holds radians per second despite its name, because advance() adds it to an angle in
        // radians. A setting of 180 becomes about 3.14.
        p.degreesPerSecond = (c.rotatePerSecond + c.rotatePerSecondVar * rand11()) * kDegreesToRadians;
        // Replaces the position set above, so the source position variance has no effect in radius
        // mode.
        p.pos = p.startPos + Vec2{std::cos(angle), std::sin(angle)} * p.radius;
    }
}

void ParticleSystem::advance(float dt) {
    Ref<ParticleSystem> keep(this);  // auto-removal below may drop the last reference
    if (!Director::shared().drawsFrames()) {
        // Nobody sees particles: keep the system's timing (its end, its removal no later than its
        // last particle would die) without making any.
        if (active_ && rate_ > 0.0f) {
            // Follows the same end test as the drawn path, so an effect ends at the same point
            // whether or not anyone sees it.
            elapsed_ += dt;
            if (config_.duration != -1.0f && config_.duration < elapsed_) stopSystem();
        } else if (!active_) {
            unseenLife_ -= dt;
            if (autoRemove_ && unseenLife_ <= 0.0f) removeFromParent(true);
        }
        return;
    }
    if (count_ > 0 || active_) markChanged();  // particles move, or new ones may appear
    if (active_ && rate_ > 0.0f) {
        const float interval = 1.0f / rate_;
        // Time is not saved up while the pool is full; otherwise a burst would follow as soon as
        // places came free.
        if (count_ < particles_.size()) emitCounter_ += dt;
        const Vec2 emitterWorld = convertToWorldSpace(anchorPointInPoints());
        // The remainder carries over to the next step. At 50 per second the interval is 0.02, so a
        // step of 0.05 emits two particles and leaves about 0.01.
        while (count_ < particles_.size() && emitCounter_ > interval) {
            emitOne(emitterWorld);
            emitCounter_ -= interval;
        }
        elapsed_ += dt;
        // A duration of -1 means endless. The test comes after emission, so the final step still
        // emits its share.
        if (config_.duration != -1.0f && config_.duration < elapsed_) stopSystem();
    }
    for (size_t i = 0; i < count_;) {
        Particle& p = particles_[i];
        // Particles emitted a moment ago are aged by the full step too.
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.0f) {
            // The index is not advanced, so the particle moved here is still updated in this step.
            // Pool order is therefore not the order of birth.
            p = particles_[--count_];  // the last one takes the dead one's place
            continue;
        }
        if (config_.mode == EmitterMode::Gravity) {
            Vec2 radial = (p.pos - p.startPos).normalized();
            // The outward direction turned a quarter counterclockwise: (1, 0) becomes (0, 1). It
            // must be taken before radial is scaled in the next line.
            const Vec2 tangential = Vec2{-radial.y, radial.x} * p.tangentialAccel;
            radial *= p.radialAccel;
            // The velocity changes first, and the new velocity then moves the particle.
            p.dir += (radial + tangential + config_.gravity) * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            p.pos = p.startPos + Vec2{std::cos(p.angle), std::sin(p.angle)} * p.radius;
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
    // Waits until the last particle has died, so a stopped effect fades out before its node goes.
    if (autoRemove_ && !active_ && count_ == 0) removeFromParent(true);
}

void ParticleSystem::draw(Renderer& renderer) {
    if (!frame_ || !frame_->texture() || count_ == 0) return;
    const Texture* texture = frame_->texture();
    const std::array<Vec2, 4> uv = frame_->cornerTexCoords(*texture);
    const AffineTransform& m = drawTransform();
    // The determinant is the area factor, so its root is an even scale for both sides: a node
    // scaled by 2 and 8 draws particles 4 times as large.
    const float worldScale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    const Color3B tint = drawColor();
    const float opacity = static_cast<float>(drawOpacity()) / 255.0f;
    vertices_.clear();
    for (size_t i = 0; i < count_; ++i) {
        const Particle& p = particles_[i];
        const float half = p.size * 0.5f * worldScale;
        // The tint scales red, green and blue, and the node's opacity scales alpha alone.
        const Color4B c = Color4F{p.color.r * tint.r / 255.0f, p.color.g * tint.g / 255.0f,
                                  p.color.b * tint.b / 255.0f, p.color.a * opacity}
                              .toColor4B();
        // Particles turn clockwise for positive degrees, like nodes.
        const float rad = -p.rotation * kDegreesToRadians;
        const float cs = std::cos(rad) * half, sn = std::sin(rad) * half;
        // Half-edge vectors of the turned square. For size 10, scale 1 and no rotation they are
        // (5, 0) and (0, 5), so a particle at (100, 100) gets corners from (95, 95) to (105, 105).
        // The push order must match the index pattern from the constructor.
        const Vec2 ax{cs, sn}, ay{-sn, cs};
        vertices_.push_back({p.pos - ax - ay, uv[0], c});
        vertices_.push_back({p.pos + ax - ay, uv[1], c});
        vertices_.push_back({p.pos - ax + ay, uv[2], c});
        vertices_.push_back({p.pos + ax + ay, uv[3], c});
    }
    // Uses the front part of the prebuilt indices, six for each living particle.
    renderer.drawTriangles(vertices_.data(), vertices_.size(), indices_.data(), count_ * 6, texture,
                           config_.blend);
}

}  // namespace engine

/*
 * Plays sound effects and one music track through SDL_mixer, and stays usable as a silent service
 * while no device is open. An effect's bytes are decoded by the decoder's worker or on the spot,
 * cached by name and pitch step, and played on a free channel whose samples the bus mixes. Arrays
 * indexed by channel hold each effect's owner, gain and pan; open() sizes them and close() empties
 * them. Music requests are recorded even without a device, so that open() can start the track
 * later.
 */
#include "engine/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "EffectDecoder.h"
#include "EffectsBus.h"
#include "engine/AudioResample.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

namespace {

const int kSampleRate = 44100;
const int kOutputChannels = 2;
// At 44100 Hz a buffer of 1024 frames lasts about 23 ms.
const int kChunkFrames = 1024;
const int kMixerChannels = 32;
const int kPitchSteps = 100;  // pitched copies are cached per hundredth of pitch
// With 100 steps per unit, the range runs from step 25 to step 400, so one sound can have at most
// 376 cached pitches.
const float kMinPitch = 0.25f;
const float kMaxPitch = 4.0f;

// Maps 0..1 onto the mixer's whole-number scale, whose maximum is 128: 0.5 gives 64.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

// A decoded effect. Pitched copies own their resampled samples.
struct Audio::Sound {
    Mix_Chunk* chunk = nullptr;
    std::vector<int16_t> samples;
    // A pitched chunk only points into samples. The destructor body runs before the members are
    // destroyed, so the chunk goes first and its buffer after it.
    ~Sound() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

// A music file; SDL_mixer streams it from the bytes kept here.
struct Audio::Track {
    std::vector<unsigned char> bytes;
    Mix_Music* music = nullptr;
    // The music reads from bytes while it exists, so it is freed here, before the vector is
    // destroyed.
    ~Track() {
        if (music) Mix_FreeMusic(music);
    }
};

Audio& Audio::shared() {
    static Audio audio;
    return audio;
}

Audio::Audio() : decoder_(std::make_unique<EffectDecoder>()) {}

Audio::~Audio() {
    close();
}

// Returns true only when a device is open, including one opened earlier. Each failure after the
// subsystem has started undoes the steps before it, so a later call can try again.
bool Audio::open(bool useDevice) {
    if (deviceOpen_) return true;
    if (!useDevice) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("AUDIO: no audio device (%s); sounds play silently", SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, kOutputChannels, kChunkFrames) != 0) {
        log("AUDIO: cannot open the audio device (%s); sounds play silently", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Uint16 format = 0;
    // The device may settle on another rate or channel count than the one asked for. The values
    // read back here set up the bus and give the frame size for resampling.
    Mix_QuerySpec(&sampleRate_, &format, &channels_);
    if (format != AUDIO_S16SYS) {
        // Pitched copies are resampled as 16-bit samples; any other output format cannot take them.
        log("AUDIO: the device took sample format 0x%x instead of 16-bit; sounds play silently", format);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    Mix_AllocateChannels(kMixerChannels);
    channelOwner_.assign(kMixerChannels, kNoEffect);
    channelGain_.assign(kMixerChannels, 1.0f);
    channelPan_.assign(kMixerChannels, 0.0f);
    // The effects reach the output through the bus (its gains, its limiter), not the channel volume.
    bus_ = std::make_unique<EffectsBus>(kMixerChannels, channels_, sampleRate_);
    Mix_Volume(-1, MIX_MAX_VOLUME);
    Mix_SetPostMix(&EffectsBus::mixOut, bus_.get());
    // Must be set before the music restarts below, because playMusic() only records the request
    // while this is false.
    deviceOpen_ = true;
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    // A device opened late (a page's sound waits for the player's first tap) takes up the track
    // that was started while silent.
    if (musicState_ != MusicState::Stopped && !currentTrack_.empty()) {
        // playMusic() sets the state to Playing, so the earlier state is kept here to pause the
        // track again if it was paused.
        const MusicState state = musicState_;
        playMusic(currentTrack_, musicLoops_);
        if (state == MusicState::Paused) pauseMusic();
    }
    return true;
}

// The order matters: the worker stops and the chunks and music are freed while the mixer is still
// open, and the bus goes only after its hook is removed and the device closed. musicState_ and
// currentTrack_ are kept, so a later open() starts the track again from its beginning.
void Audio::close() {
    if (!deviceOpen_) return;
    decoder_->stop();
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    musicAudible_ = false;
    effects_.clear();
    tracks_.clear();
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen_ = false;
    bus_.reset();
    channelOwner_.clear();
    channelGain_.clear();
    channelPan_.clear();
}

// Returns the sound at the nearest pitch step, decoding or resampling it on first use, or null
// when the file is missing or does not decode. The cache keeps ownership, so the pointer holds
// only until the effect is unloaded or the device closed.
Audio::Sound* Audio::effectAt(const std::string& name, float pitch) {
    auto& byPitch = effects_[name];
    const int base = kPitchSteps;
    auto original = byPitch.find(base);
    if (original == byPitch.end()) {
        std::unique_ptr<Sound> sound;
        // Waits if the worker is still decoding this file. An empty optional means the name is not
        // with the decoder, so the file is read and decoded here instead.
        if (std::optional<EffectDecoder::Result> decoded = decoder_->take(name)) {
            if (decoded->chunk) {
                sound = std::make_unique<Sound>();
                sound->chunk = decoded->chunk;
            } else {
                log("AUDIO: \"%s\" does not decode (%s); it plays silently", name.c_str(),
                    decoded->error.c_str());
            }
        } else if (std::optional<std::vector<unsigned char>> bytes = FileUtils::shared().readBytes(name)) {
            SDL_RWops* rw =
                bytes->empty() ? nullptr : SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
            if (!rw) SDL_SetError("empty file");
            Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
            if (chunk) {
                sound = std::make_unique<Sound>();
                sound->chunk = chunk;
            } else {
                log("AUDIO: \"%s\" does not decode (%s); it plays silently", name.c_str(), Mix_GetError());
            }
        }
        // A failure is stored as null too, so later plays neither read the file nor log again.
        original = byPitch.emplace(base, std::move(sound)).first;
    }
    Sound* source = original->second.get();
    if (!source) return nullptr;

    // A pitch of 1.254 becomes step 125, and 1.004 becomes step 100, which is the original itself.
    const int step = static_cast<int>(std::lround(std::clamp(pitch, kMinPitch, kMaxPitch) * kPitchSteps));
    if (step == base) return source;
    auto& pitched = byPitch[step];
    if (pitched) return pitched.get();

    const Sint16* in = reinterpret_cast<const Sint16*>(source->chunk->abuf);
    // alen counts bytes: 176400 bytes of 16-bit stereo are 44100 frames.
    const size_t inFrames = source->chunk->alen / sizeof(Sint16) / channels_;
    auto sound = std::make_unique<Sound>();
    sound->samples = resampleForPitch(in, inFrames, channels_, static_cast<float>(step) / kPitchSteps);
    // If no pitched copy can be made, the effect plays at its original pitch. The null slot stays
    // in the cache, so the next call tries again.
    if (sound->samples.empty()) return source;
    // The mixer does not copy these samples, so they must stay in the same Sound as the chunk.
    sound->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(sound->samples.data()),
                                     static_cast<Uint32>(sound->samples.size() * sizeof(Sint16)));
    if (!sound->chunk) return source;
    pitched = std::move(sound);
    return pitched.get();
}

void Audio::preloadEffect(const std::string& name) {
    if (!deviceOpen_ || effects_.count(name)) return;
    // The file is read here (a missing one is logged now); the worker decodes it.
    if (std::optional<std::vector<unsigned char>> bytes = FileUtils::shared().readBytes(name)) {
        decoder_->queue(name, std::move(*bytes));
    } else {
        // The null entry marks the file as known to be missing, so effectAt() does not look for it
        // again.
        effects_[name][kPitchSteps] = nullptr;
    }
}

// Leaves deviceOpen_ false, so a later close(), the destructor's included, returns at once.
void Audio::abandonForExit() {
    if (!deviceOpen_) return;
    decoder_->stop();
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_SetPostMix(nullptr, nullptr);  // the bus may go with the service; the device stays a while
    musicAudible_ = false;
    // Closing the device waits for its thread to come round, tens of milliseconds on some drivers;
    // with everything halted it mixes silence, and the process's end takes the device with it.
    deviceOpen_ = false;
}

// Returns an id for stopEffect(), or kNoEffect when nothing plays. A pitch that is not a positive
// finite number counts as 1, and a gain or pan that is not finite falls back to full gain or
// centre.
Audio::EffectId Audio::playEffect(const std::string& name, bool loop, float pitch, float pan, float gain) {
    if (!deviceOpen_) return kNoEffect;
    if (!std::isfinite(pitch) || pitch <= 0.0f) pitch = 1.0f;
    Sound* sound = effectAt(name, pitch);
    if (!sound) return kNoEffect;
    // A free channel, chosen here so that the bus takes its samples from the very first one on.
    int channel = -1;
    for (int c = 0; c < static_cast<int>(channelOwner_.size()) && channel < 0; ++c) {
        // Paused channels count as playing here, so a new effect does not take the place of a
        // paused one.
        if (!Mix_Playing(c)) channel = c;
    }
    if (channel < 0) return kNoEffect;  // all busy
    channelGain_[channel] = std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 1.0f;
    channelPan_[channel] = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    if (!bus_->prepare(channel, 0.0f, 0.0f)) return kNoEffect;
    applyChannelVolume(channel);
    // The loop argument counts repeats after the first play: 0 plays once, -1 without end.
    if (Mix_PlayChannel(channel, sound->chunk, loop ? -1 : 0) != channel) return kNoEffect;

    const EffectId id = nextId_++;
    channelOwner_[channel] = id;
    return id;
}

void Audio::applyChannelVolume(int channel) {
    // Centre is full on both sides; a pan lowers the far side only.
    const float p = channelPan_[channel];
    const float volume = std::clamp(effectsVolume_ * channelGain_[channel], 0.0f, 1.0f);
    // With effects volume 0.5, channel gain 0.8 and pan 0.5, the volume is 0.4, the left gain 0.2
    // and the right gain 0.4.
    bus_->setGain(channel, volume * std::min(1.0f, 1.0f - p), volume * std::min(1.0f, 1.0f + p));
}

void Audio::stopEffect(EffectId id) {
    if (!deviceOpen_ || id == kNoEffect) return;
    for (size_t channel = 0; channel < channelOwner_.size(); ++channel) {
        // An effect that ended by itself keeps its id here until its channel is reused. After that
        // the old id matches nothing, so a late stop cannot cut off the newer effect.
        if (channelOwner_[channel] == id) {
            Mix_HaltChannel(static_cast<int>(channel));
            channelOwner_[channel] = kNoEffect;
        }
    }
}

void Audio::stopAllEffects() {
    if (!deviceOpen_) return;
    Mix_HaltChannel(-1);
    std::fill(channelOwner_.begin(), channelOwner_.end(), kNoEffect);
}

void Audio::pauseAllEffects() {
    if (deviceOpen_) Mix_Pause(-1);
}

void Audio::resumeAllEffects() {
    if (deviceOpen_) Mix_Resume(-1);
}

void Audio::unloadEffect(const std::string& name) {
    auto found = effects_.find(name);
    if (found == effects_.end()) return;
    if (deviceOpen_) {
        // A chunk must not be freed while a channel still plays it.
        for (auto& [step, sound] : found->second) {
            if (!sound) continue;
            for (int channel = 0; channel < static_cast<int>(channelOwner_.size()); ++channel) {
                // Mix_GetChunk() gives the last chunk a channel was given, even after it ended, so
                // Mix_Playing() is checked as well.
                if (Mix_Playing(channel) && Mix_GetChunk(channel) == sound->chunk) Mix_HaltChannel(channel);
            }
        }
    }
    effects_.erase(found);
}

Audio::Track* Audio::trackFor(const std::string& name) {
    auto found = tracks_.find(name);
    if (found != tracks_.end()) return found->second.get();
    std::unique_ptr<Track> track;
    if (std::optional<std::vector<unsigned char>> bytes = FileUtils::shared().readBytes(name)) {
        track = std::make_unique<Track>();
        track->bytes = std::move(*bytes);
        // The stream reads the vector in place, so the bytes are moved into the track before it is
        // opened.
        SDL_RWops* rw = track->bytes.empty()
                            ? nullptr
                            : SDL_RWFromConstMem(track->bytes.data(), static_cast<int>(track->bytes.size()));
        if (!rw) SDL_SetError("empty file");
        track->music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
        if (!track->music) {
            log("AUDIO: music \"%s\" does not decode (%s); it plays silently", name.c_str(), Mix_GetError());
            track.reset();
        }
    }
    // A null track is stored on failure, so the file is tried only once until close() clears the
    // cache.
    return tracks_.emplace(name, std::move(track)).first->second.get();
}

void Audio::preloadMusic(const std::string& name) {
    if (deviceOpen_) trackFor(name);
}

void Audio::playMusic(const std::string& name, bool loop) {
    currentTrack_ = name;
    musicLoops_ = loop;
    musicState_ = MusicState::Playing;
    if (!deviceOpen_) return;
    Mix_HaltMusic();
    musicAudible_ = false;
    Track* track = trackFor(name);
    if (!track) return;
    // Unlike an effect's repeats, this argument counts plays: 1 plays once.
    if (Mix_PlayMusic(track->music, loop ? -1 : 1) != 0) {
        log("AUDIO: music \"%s\" cannot start (%s); it plays silently", name.c_str(), Mix_GetError());
        return;
    }
    musicAudible_ = true;
}

void Audio::stopMusic() {
    musicState_ = MusicState::Stopped;
    musicAudible_ = false;
    if (deviceOpen_) Mix_HaltMusic();
}

void Audio::pauseMusic() {
    if (musicState_ != MusicState::Playing) return;
    musicState_ = MusicState::Paused;
    if (deviceOpen_) Mix_PauseMusic();
}

void Audio::resumeMusic() {
    if (musicState_ != MusicState::Paused) return;
    musicState_ = MusicState::Playing;
    if (deviceOpen_) Mix_ResumeMusic();
}

bool Audio::isMusicPlaying() const {
    if (musicState_ != MusicState::Playing) return false;
    // A decoded track that was not looping ends by itself.
    return !musicAudible_ || Mix_PlayingMusic() != 0;
}

void Audio::setMusicVolume(float volume) {
    // A value that is not finite leaves the volume as it was.
    musicVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : musicVolume_;
    if (deviceOpen_) Mix_VolumeMusic(mixerVolume(musicVolume_));
}

void Audio::setEffectsVolume(float volume) {
    effectsVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : effectsVolume_;
    if (!deviceOpen_) return;
    for (int channel = 0; channel < static_cast<int>(channelGain_.size()); ++channel)
        applyChannelVolume(channel);
}

}  // namespace engine

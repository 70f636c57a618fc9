#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class EffectDecoder;
class EffectsBus;

// The audio service: short effects (with pitch, pan and gain) and one looping music track.
// Files are read through FileUtils. Without an audio device every call still keeps its state
// (volumes, whether music plays) but nothing is heard; a file that will not decode is logged once
// and then plays silently. Never an error that stops the game.
class Audio {
  public:
    // Handle of a playing effect; kNoEffect when nothing plays.
    using EffectId = int;
    static constexpr EffectId kNoEffect = 0;

    // The process-wide service (silent until open() finds a device).
    static Audio& shared();

    Audio();
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Opens the mixer on the default device; false (one log line) leaves the service silent.
    // `useDevice` false stays silent on purpose (headless runs). A track started before plays
    // from its beginning once the device is open.
    bool open(bool useDevice = true);
    // Stops everything, frees the loaded sounds and closes the device.
    void close();
    // At the very end of the process: silences the device without waiting to close it (the
    // process's end does that); afterwards the service is silent.
    void abandonForExit();
    // True while no device is open.
    bool isSilent() const { return !deviceOpen_; }

    // Loads an effect ahead of its first play: the file is read now, and decoded by a worker thread
    // so that neither start-up nor the first play waits for it.
    void preloadEffect(const std::string& name);
    // Plays an effect; pitch 1 is the recorded speed (0.5 an octave down), pan -1 left .. 1 right,
    // gain 0..1 on top of the effects volume.
    EffectId playEffect(const std::string& name, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    // Stops one effect (a finished or unknown id is ignored).
    void stopEffect(EffectId id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    // Frees a loaded effect (and its pitched copies).
    void unloadEffect(const std::string& name);

    // Loads a music file now.
    void preloadMusic(const std::string& name);
    // Starts a music track from its beginning (looping for ever by default).
    void playMusic(const std::string& name, bool loop = true);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    // True while a track is started and not stopped or paused (also when silent).
    bool isMusicPlaying() const;

    // Volumes 0..1 (clamped).
    void setMusicVolume(float volume);
    float musicVolume() const { return musicVolume_; }
    void setEffectsVolume(float volume);
    float effectsVolume() const { return effectsVolume_; }

  private:
    struct Sound;
    struct Track;
    enum class MusicState { Stopped, Playing, Paused };

    Sound* effectAt(const std::string& name, float pitch);
    Track* trackFor(const std::string& name);
    void applyChannelVolume(int channel);

    bool deviceOpen_ = false;
    int sampleRate_ = 0;
    int channels_ = 0;
    // Loaded effects by name and pitch step (hundredths); a null entry remembers a broken file.
    std::map<std::string, std::map<int, std::unique_ptr<Sound>>> effects_;
    std::map<std::string, std::unique_ptr<Track>> tracks_;
    std::string currentTrack_;
    bool musicLoops_ = true;
    MusicState musicState_ = MusicState::Stopped;
    bool musicAudible_ = false;  // the started track is really playing on the device
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    // Per mixer channel: the id of the effect it plays and that effect's gain.
    std::vector<EffectId> channelOwner_;
    std::vector<float> channelGain_;
    std::vector<float> channelPan_;
    std::unique_ptr<EffectsBus> bus_;  // mixes the effects and limits the output (while open)
    EffectId nextId_ = 1;
    std::unique_ptr<EffectDecoder> decoder_;
};

}  // namespace engine

#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/Ref.h"
#include "engine/SpriteFrame.h"

namespace engine {

// Sprite frames by name, filled from atlas property lists (format in docs/formats.md) or by hand.
class SpriteFrameCache {
  public:
    static SpriteFrameCache& shared();

    // Reads an atlas property list and adds its frames; the texture is the file named in it, beside
    // the list. Answers the number of frames added. A missing or broken list, a missing texture or a
    // frame outside the texture gets one log line naming the file and what is wrong.
    int addFramesFromFile(const std::string& plistName);
    // Adds or replaces one frame.
    void addFrame(const std::string& name, const Ref<SpriteFrame>& frame);
    // The frame with the name; nullptr with one log line (per name) when there is none.
    Ref<SpriteFrame> frame(const std::string& name);
    bool hasFrame(const std::string& name) const { return frames_.count(name) != 0; }
    void removeFrame(const std::string& name);
    size_t frameCount() const { return frames_.size(); }
    void clear();

  private:
    std::map<std::string, Ref<SpriteFrame>> frames_;
    std::set<std::string> reportedMissing_;
};

}  // namespace engine

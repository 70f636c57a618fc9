#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/Ref.h"
#include "engine/SpriteFrame.h"

namespace engine {

// Sprite frames by name, filled from atlas property lists or by hand. The lists may be our own or
// those the common texture-packer tools write, with rotated and trimmed frames (docs/formats.md).
class SpriteFrameCache {
  public:
    static SpriteFrameCache& shared();

    // Reads an atlas property list and adds its frames (and their aliases); the texture is the file
    // named in it, beside the list. Answers the number of frames added. A missing or broken list or
    // texture gets one log line naming the file; a broken frame (bad rectangle, outside the texture,
    // outside its source size) one naming the file and frame, and the other frames still load.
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

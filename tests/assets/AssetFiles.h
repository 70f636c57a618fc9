#pragma once

#include <map>
#include <optional>
#include <string>

// Test helpers that read the shipped resource files directly, without the engine's loaders, so the
// asset check stands on its own.
namespace assetfiles {

// Folders under Resources/ in search order for a simplified-Chinese player.
inline const char* const kFolders[] = {"ipadhd", "ipadhd_cn"};

// Full path of a resource in one folder ("ipadhd", "texture/ui.plist").
std::string path(const std::string& folder, const std::string& name);
bool exists(const std::string& fullPath);
std::optional<std::string> readText(const std::string& fullPath);

// One frame of an atlas: the area its pixels take in the texture (turned frames: as stored) and
// the source picture's size.
struct FrameRect {
    int x = 0, y = 0, w = 0, h = 0;
    int sourceW = 0, sourceH = 0;
};

struct Atlas {
    std::string texture;  // texture file name, beside the list
    std::map<std::string, FrameRect> frames;
};

// Reads an atlas property list in the house format (the texture-packer "frame" scheme, format 2);
// nullopt with `error` set when it does not follow it.
std::optional<Atlas> readAtlas(const std::string& fullPath, std::string* error);

// Top-level dict of a property list as text values (numbers as written); nullopt when broken.
std::optional<std::map<std::string, std::string>> readFlatDict(const std::string& fullPath,
                                                               std::string* error);

}  // namespace assetfiles

/*
 * Reads shipped property lists with tinyxml2 and hands them back as plain strings, maps and frame
 * records. Both list readers load the file and step down to its top dict, then walk the children
 * as key elements each followed by its value. Elements belong to the XMLDocument on the reader's
 * stack, so text is copied out before returning. Failures come back as nullopt with a message, so
 * the error pointer must not be null.
 */
#include "AssetFiles.h"

#include <tinyxml2.h>

#include <fstream>
#include <sstream>

namespace assetfiles {

namespace {

// The returned element lives inside doc, so the caller must keep doc alive while using it. The
// error string is written only when the result is nullptr.
const tinyxml2::XMLElement* rootDict(tinyxml2::XMLDocument& doc, const std::string& fullPath,
                                     std::string* error) {
    if (doc.LoadFile(fullPath.c_str()) != tinyxml2::XML_SUCCESS) {
        *error = fullPath + ": not readable XML";
        return nullptr;
    }
    const tinyxml2::XMLElement* plist = doc.FirstChildElement("plist");
    const tinyxml2::XMLElement* dict = plist ? plist->FirstChildElement("dict") : nullptr;
    if (!dict) *error = fullPath + ": no <plist><dict>";
    return dict;
}

// A missing element, an empty one or text that is not a number all give 0, so an atlas without a
// format entry fails the comparison with 2.
int intValue(const tinyxml2::XMLElement* value) {
    const char* text = value ? value->GetText() : nullptr;
    return text ? std::atoi(text) : 0;
}

// The value following <key>name</key> in a dict, or nullptr.
const tinyxml2::XMLElement* member(const tinyxml2::XMLElement* dict, const char* name) {
    // Only direct children are searched, so keys of nested dicts never match; the first match
    // wins.
    for (const auto* key = dict->FirstChildElement("key"); key; key = key->NextSiblingElement("key")) {
        if (key->GetText() && std::string(key->GetText()) == name) return key->NextSiblingElement();
    }
    return nullptr;
}

// Reads the integers of a "{a,b}" or "{{a,b},{c,d}}" string into `out`; false when there are not `count`.
bool braces(const tinyxml2::XMLElement* value, int out[], int count) {
    if (!value || !value->GetText()) return false;
    std::string text = value->GetText();
    // With the punctuation blanked, "{{2,3},{40,50}}" leaves 2, 3, 40 and 50 for the stream to
    // read in order.
    for (char& c : text)
        if (c == '{' || c == '}' || c == ',') c = ' ';
    std::istringstream in(text);
    int n = 0;
    while (n < count && in >> out[n]) ++n;
    // Anything left over fails the read: "{1,2.5}" with count 2 yields 1 and 2 but leaves ".5". On
    // failure, out may already be partly filled.
    std::string rest;
    return n == count && !(in >> rest);
}

}  // namespace

std::string path(const std::string& folder, const std::string& name) {
    return std::string(GLINT_RESOURCES_DIR) + "/" + folder + "/" + name;
}

bool exists(const std::string& fullPath) {
    return std::ifstream(fullPath).good();
}

std::optional<std::string> readText(const std::string& fullPath) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // An empty file gives an empty string, not nullopt, which is kept for a file that cannot be
    // opened.
    text << in.rdbuf();
    return text.str();
}

std::optional<Atlas> readAtlas(const std::string& fullPath, std::string* error) {
    tinyxml2::XMLDocument doc;
    const tinyxml2::XMLElement* dict = rootDict(doc, fullPath, error);
    if (!dict) return std::nullopt;
    Atlas atlas;
    const tinyxml2::XMLElement* frames = member(dict, "frames");
    const tinyxml2::XMLElement* metadata = member(dict, "metadata");
    const tinyxml2::XMLElement* texture = metadata ? member(metadata, "textureFileName") : nullptr;
    const tinyxml2::XMLElement* format = metadata ? member(metadata, "format") : nullptr;
    if (texture && texture->GetText()) atlas.texture = texture->GetText();
    if (atlas.texture.empty() || !frames || std::string(frames->Name()) != "dict" || intValue(format) != 2) {
        *error = fullPath + ": needs a frames dict and metadata with format 2 and a textureFileName";
        return std::nullopt;
    }
    for (const auto* key = frames->FirstChildElement("key"); key; key = key->NextSiblingElement("key")) {
        const tinyxml2::XMLElement* body = key->NextSiblingElement();
        if (!body || std::string(body->Name()) != "dict" || !key->GetText()) {
            *error = fullPath + ": a frame entry is not a dict";
            return std::nullopt;
        }
        int rect[4], source[2];
        const tinyxml2::XMLElement* rotated = member(body, "rotated");
        if (!braces(member(body, "frame"), rect, 4) || !braces(member(body, "sourceSize"), source, 2) ||
            !rotated) {
            *error = fullPath + ": frame " + key->GetText() + " lacks frame, rotated or sourceSize";
            return std::nullopt;
        }
        // A turned frame lists its upright size, so width and height swap to match the texture:
        // {{10,20},{30,50}} becomes x 10, y 20, w 50, h 30. The source size stays upright.
        const bool turned = std::string(rotated->Name()) == "true";
        FrameRect r{rect[0],   rect[1],  turned ? rect[3] : rect[2], turned ? rect[2] : rect[3],
                    source[0], source[1]};
        atlas.frames[key->GetText()] = r;
    }
    return atlas;
}

std::optional<std::map<std::string, std::string>> readFlatDict(const std::string& fullPath,
                                                               std::string* error) {
    tinyxml2::XMLDocument doc;
    const tinyxml2::XMLElement* dict = rootDict(doc, fullPath, error);
    if (!dict) return std::nullopt;
    std::map<std::string, std::string> out;
    for (const auto* key = dict->FirstChildElement("key"); key; key = key->NextSiblingElement("key")) {
        const tinyxml2::XMLElement* value = key->NextSiblingElement();
        // An element without text, such as a true or false tag, is still recorded, with an empty
        // string.
        if (!key->GetText() || !value) continue;
        out[key->GetText()] = value->GetText() ? value->GetText() : "";
    }
    return out;
}

}  // namespace assetfiles

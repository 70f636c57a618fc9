#include "AssetFiles.h"

#include <tinyxml2.h>

#include <fstream>
#include <sstream>

namespace assetfiles {

namespace {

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

int intValue(const tinyxml2::XMLElement* value) {
    const char* text = value ? value->GetText() : nullptr;
    return text ? std::atoi(text) : 0;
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
    text << in.rdbuf();
    return text.str();
}

std::optional<Atlas> readAtlas(const std::string& fullPath, std::string* error) {
    tinyxml2::XMLDocument doc;
    const tinyxml2::XMLElement* dict = rootDict(doc, fullPath, error);
    if (!dict) return std::nullopt;
    Atlas atlas;
    const tinyxml2::XMLElement* frames = nullptr;
    for (const auto* key = dict->FirstChildElement("key"); key; key = key->NextSiblingElement("key")) {
        const tinyxml2::XMLElement* value = key->NextSiblingElement();
        std::string name = key->GetText() ? key->GetText() : "";
        if (name == "texture" && value && value->GetText()) atlas.texture = value->GetText();
        if (name == "frames") frames = value;
    }
    if (atlas.texture.empty() || !frames || std::string(frames->Name()) != "dict") {
        *error = fullPath + ": needs a texture string and a frames dict";
        return std::nullopt;
    }
    for (const auto* key = frames->FirstChildElement("key"); key; key = key->NextSiblingElement("key")) {
        const tinyxml2::XMLElement* body = key->NextSiblingElement();
        if (!body || std::string(body->Name()) != "dict" || !key->GetText()) {
            *error = fullPath + ": a frame entry is not a dict";
            return std::nullopt;
        }
        std::map<std::string, int> fields;
        for (const auto* k = body->FirstChildElement("key"); k; k = k->NextSiblingElement("key"))
            fields[k->GetText() ? k->GetText() : ""] = intValue(k->NextSiblingElement());
        FrameRect rect{fields["x"], fields["y"],       fields["w"],
                       fields["h"], fields["sourceW"], fields["sourceH"]};
        if (!fields.count("sourceW")) rect.sourceW = rect.w;
        if (!fields.count("sourceH")) rect.sourceH = rect.h;
        atlas.frames[key->GetText()] = rect;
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
        if (!key->GetText() || !value) continue;
        out[key->GetText()] = value->GetText() ? value->GetText() : "";
    }
    return out;
}

}  // namespace assetfiles

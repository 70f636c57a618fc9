/*
 * Puts a brush into words by its kind, reading just the fields that kind uses; a gem's name is
 * built up from its colour and special.
 */
#include "editor/EditorBrush.h"

std::string EditorBrush::name() const {
    switch (kind) {
        case Kind::HOLE:
            return "hole";
        case Kind::PIECE:
            if (code == 1001) {
                std::string gem = colour == 0 ? "gem" : "gem " + std::to_string(colour);
                if (magic == 3002) gem += " column";
                if (magic == 3003) gem += " row";
                if (magic == 3004) gem += " cross";
                // This replaces the text instead of adding to it, so the colour drops out; colour
                // 3 with 3004 reads "gem 3 cross".
                if (magic == 3005) gem = "wild card";
                return gem;
            }
            return code == 1000   ? "no piece"
                   : code == 1002 ? "treasure"
                   : code == 1003 ? "stone"
                   : code == 1004 ? "bird"
                                  : "cookie";
        case Kind::COVER: {
            const std::string kindName = code == 2003 ? "iron" : code == 2004 ? "wood" : "cookie layer";
            return strength == 0 ? "no " + kindName : kindName + " " + std::to_string(strength);
        }
        case Kind::GROUND:
            if (code == 0) return "no ground";
            return (code == 4002 ? "ice " : "bubble ") + std::to_string(strength);
        case Kind::ENTRY:
            return "entry";
        case Kind::EXIT:
            return "exit";
        case Kind::BELT:
            // The std::string is needed: a bare literal plus a char would move the pointer instead
            // of joining the text.
            return direction ? std::string("belt ") + direction : "no belt";
    }
    return "";
}

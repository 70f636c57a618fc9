#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

// Reads the game's own options out of the command-line options the engine did not know.
class ExtraOptions {
  public:
    using Use = std::function<void(const std::string& name, const std::string& value)>;

    // Takes every "--name VALUE" and "--name=VALUE" of the given names out of `extra`, in the order
    // given, and hands each to `use`; a name at the very end without a value gives an empty value.
    static void takeValued(std::vector<std::string>& extra, std::initializer_list<const char*> names,
                           const Use& use);
};

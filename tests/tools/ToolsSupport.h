#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/FileUtils.h"
#include "tools/HeadlessStage.h"

namespace toolstest {

// Prepares the headless process once, with the source tree's resources.
inline void prepare() {
    engine::FileUtils::shared().setResourceRoot(GLINT_RESOURCES_DIR);
    std::string error;
    ASSERT_TRUE(HeadlessStage::prepareProcess(error)) << error;
}

inline std::string fixture(const std::string& name) {
    return std::string(GLINT_TEST_DIR) + "/fixtures/" + name;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first line of a fixture file.
inline std::string fixtureLine(const std::string& name) {
    std::string text = readFile(fixture(name));
    return text.substr(0, text.find('\n'));
}

}  // namespace toolstest

/*
 * Checks the ordered list of folders in which resources are looked for, given the folder of the
 * running program and the XDG environment variables. The first test pins the whole order for an
 * installed program, the second the extra place that only programs in the build folder get.
 * Environment changes last for the scope of the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ResourceRoots.h"
#include "ScopedEnv.h"

namespace {

// Where an installed game looks, in order; the source tree only for the build folder's programs.
TEST(ResourceRootsTest, BesideThenPrefixThenConfiguredThenXdgPlaces) {
    ScopedEnv home("HOME", "/home/player");
    ScopedEnv dataHome("XDG_DATA_HOME", nullptr);
    ScopedEnv dataDirs("XDG_DATA_DIRS", "/opt/games/share:relative/ignored::/usr/share");
    const std::vector<std::string> places = engine::ResourceRoots::candidates("/opt/games/bin");
    // The relative and the empty entry of XDG_DATA_DIRS are dropped. /opt/games/share appears
    // twice, once from the program's prefix and once from the variable, because repeats are not
    // removed.
    const std::vector<std::string> expected = {
        "/opt/games/bin/Resources",
        "/opt/games/share/glint-cascade/Resources",
        GLINT_INSTALLED_RESOURCES_FOR_TEST,
        "/home/player/.local/share/glint-cascade/Resources",
        "/opt/games/share/glint-cascade/Resources",
        "/usr/share/glint-cascade/Resources",
    };
    EXPECT_EQ(places, expected);

    // These stack on the earlier settings of the same variables and are undone in reverse order,
    // so the original environment comes back at the end.
    ScopedEnv noDirs("XDG_DATA_DIRS", "");
    ScopedEnv ownHome("XDG_DATA_HOME", "/data/own");
    const std::vector<std::string> defaults = engine::ResourceRoots::candidates("/opt/games/bin");
    // Guards the end() - 3 below, which would be out of range for a shorter list.
    ASSERT_GE(defaults.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(defaults.end() - 3, defaults.end()),
              (std::vector<std::string>{"/data/own/glint-cascade/Resources",
                                        "/usr/local/share/glint-cascade/Resources",
                                        "/usr/share/glint-cascade/Resources"}));
}

TEST(ResourceRootsTest, TheSourceTreeServesOnlyTheBuildFoldersPrograms) {
    const std::vector<std::string> built = engine::ResourceRoots::candidates(GLINT_BUILD_DIR);
    ASSERT_GE(built.size(), 2u);
    EXPECT_EQ(built[1], GLINT_RESOURCES_DIR);
    for (const std::string& place : engine::ResourceRoots::candidates("/opt/games/bin"))
        EXPECT_NE(place, GLINT_RESOURCES_DIR);
}

}  // namespace

/*
 * Checks that the shared file layer reads resources out of a zip archive under the same names as
 * from a folder, and that missing entries, an unreadable archive and a damaged entry are refused
 * with a log line. The fixture builds a small archive in a temporary folder and makes it the
 * resource root before a test body runs. Because the file layer is one object for the whole
 * process, its root and search paths are reset afterwards.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "LogCapture.h"
#include "TempFolder.h"
#include "engine/FileUtils.h"

namespace {

// Writes a zip archive of the given entries (stored, so a test can find an entry's bytes in the file).
void writeArchive(const std::string& path, const std::map<std::string, std::string>& entries) {
    // A failed ASSERT leaves only this function, so the calling test carries on. Entry names must
    // not be empty, since the last character is looked at.
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr) << error;
    for (const auto& [name, bytes] : entries) {
        if (name.back() == '/') {
            // The trailing slash only marks a folder in the map; libzip adds its own, so it is cut
            // off here.
            zip_dir_add(archive, name.substr(0, name.size() - 1).c_str(), ZIP_FL_ENC_UTF_8);
            continue;
        }
        // The last argument 0 leaves the buffer owned by the caller. libzip reads it only when the
        // archive is closed, so the entries must stay alive until then.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(index, 0);
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    // Closing is what writes the archive to disk; before this there is no finished file to read.
    ASSERT_EQ(zip_close(archive), 0);
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Serves the shared file layer from an archive in a fresh folder; restores it after each test.
class ResourceArchiveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        archive = folder.file("game.zip");
        writeArchive(archive, {{"ipadhd_cn/title.png", "cn"},
                               {"ipadhd/", ""},
                               {"ipadhd/title.png", "hd"},
                               {"ipadhd/only_hd.png", "hd only"},
                               {"ipadhd/data.bin", std::string("a\0b\xff\n", 5)},
                               {"sound/click.wav", "root"}});
        files.setResourceRoot(archive);
    }
    // Runs before the fixture's members are destroyed, so the shared layer lets go of the archive
    // before its folder is deleted.
    void TearDown() override {
        files.setResourceRoot("");
        files.setSearchPaths({});
    }

    TempFolder folder;
    std::string archive;
    engine::FileUtils& files = engine::FileUtils::shared();
};

TEST_F(ResourceArchiveTest, ServesTheSameNamesAsAFolderWould) {
    files.setSearchPaths({"ipadhd_cn", "ipadhd"});
    // The first search path that has the name wins: "cn" hides "hd". The next name exists only in
    // the second path, and the sound in neither, so it is found from the root.
    EXPECT_EQ(files.readText("title.png"), "cn");
    EXPECT_EQ(files.readText("only_hd.png"), "hd only");
    EXPECT_EQ(files.readText("sound/click.wav"), "root");
    // The explicit length 5 keeps the zero byte inside the text; without it the string would end
    // after "a".
    EXPECT_EQ(files.readText("data.bin"), std::string("a\0b\xff\n", 5));
    EXPECT_EQ(files.readHead("data.bin", 2), (std::vector<unsigned char>{'a', 0}));
    EXPECT_EQ(files.locationOf("title.png"), archive + ":ipadhd_cn/title.png");
    EXPECT_TRUE(files.exists("only_hd.png"));
    EXPECT_FALSE(files.exists("ipadhd"));  // a folder entry is not a file

    // A folder on disk named by an absolute search path still serves beside the archive.
    TempFolder elsewhere;
    elsewhere.write("title.png", "absolute folder");
    files.setSearchPaths({elsewhere.path(), "ipadhd"});
    EXPECT_EQ(files.readText("title.png"), "absolute folder");
}

TEST_F(ResourceArchiveTest, MissingEntryGivesOneLineNamingItAndTheArchive) {
    LogCapture logs;
    EXPECT_FALSE(files.exists("nope.png"));
    // Asking whether a file exists must stay silent; only the failed read below logs.
    EXPECT_TRUE(logs.lines.empty());
    EXPECT_FALSE(files.readBytes("nope.png").has_value());
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_EQ(logs.count("\"nope.png\" not found under \"" + archive + "\""), 1);
}

TEST_F(ResourceArchiveTest, UnreadableArchiveIsNamedOnceAndItsFilesCountAsMissing) {
    const std::string broken = folder.write("broken.zip", "PK\3\4 this is no archive");
    files.setResourceRoot(broken);
    LogCapture logs;
    // Two reads give two "not found" lines, but the archive itself is reported only once.
    EXPECT_FALSE(files.readBytes("ipadhd/title.png").has_value());
    EXPECT_FALSE(files.readBytes("sound/click.wav").has_value());
    EXPECT_EQ(logs.count("resource archive \"" + broken + "\" cannot be read"), 1);
    EXPECT_EQ(logs.count("not found under \"" + broken + "\""), 2);

    // Back to a good archive: it is opened afresh.
    files.setResourceRoot(archive);
    EXPECT_EQ(files.readText("ipadhd/title.png"), "hd");
}

TEST_F(ResourceArchiveTest, DamagedEntryIsRefusedWithItsLocation) {
    const std::string damaged = folder.file("damaged.zip");
    writeArchive(damaged, {{"ipadhd/level.txt", "a level line of some length"}});
    std::string bytes = fileText(damaged);
    // The entry is stored uncompressed, so its text can be found in the archive's raw bytes.
    // Swapping one letter keeps the length and the offsets, leaving only the checksum wrong.
    const size_t at = bytes.find("some length");
    ASSERT_NE(at, std::string::npos);
    bytes[at] = 'S';  // the stored checksum no longer matches
    std::ofstream(damaged, std::ios::binary | std::ios::trunc) << bytes;
    files.setResourceRoot(damaged);

    LogCapture logs;
    EXPECT_FALSE(files.readText("ipadhd/level.txt").has_value());
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_EQ(logs.count("cannot read \"" + damaged + ":ipadhd/level.txt\": its entry is damaged"), 1);
}

}  // namespace

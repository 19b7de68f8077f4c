#include "ResourceFixture.h"

using namespace restest;
using engine::FileUtils;

using FileUtilsTest = ResourceTest;

TEST_F(FileUtilsTest, DownloadFolderOverridesPackagedPicture)
{
    auto& fu = FileUtils::instance();
    writeFile(dir / "res/ui/image/bg/bg_1.jpg", "packaged");
    writeFile(dir / "res/ui/image/bg/bg_2.jpg", "packaged only");
    writeFile(dir / "writable/download/image/bg/bg_1.jpg", "downloaded");
    fu.addSearchPath("res/ui/image/bg");
    // Download folders go first even when added after the packaged ones.
    fu.addSearchPath(fu.writablePath() + "download/image/bg", true);

    EXPECT_EQ(fu.getStringFromFile("bg_1.jpg"), "downloaded");
    EXPECT_EQ(fu.getStringFromFile("bg_2.jpg"), "packaged only");
    EXPECT_EQ(fu.fullPathForFilename("bg_2.jpg"), (dir / "res/ui/image/bg/bg_2.jpg").string());
}

TEST_F(FileUtilsTest, LookupRules)
{
    auto& fu = FileUtils::instance();
    writeFile(dir / "res/a.txt", "A");
    writeFile(dir / "res/music/a.txt", "music A");
    writeFile(dir / "top.txt", "root");
    fu.setSearchPaths({"res", "res/music"});

    EXPECT_EQ(fu.getStringFromFile("a.txt"), "A") << "first folder wins";
    EXPECT_EQ(fu.getStringFromFile("music/a.txt"), "music A") << "names may carry folders";
    EXPECT_EQ(fu.getStringFromFile("top.txt"), "root") << "the resource root is searched last";
    EXPECT_EQ(fu.fullPathForFilename((dir / "res/music/a.txt").string()), (dir / "res/music/a.txt").string());
    EXPECT_EQ(fu.fullPathForFilename((dir / "nope.txt").string()), "");
    EXPECT_EQ(fu.fullPathForFilename("missing.png"), "");
    EXPECT_EQ(fu.fullPathForFilename(""), "");
    EXPECT_FALSE(fu.isFileExist("res")) << "folders are not files";
    EXPECT_EQ(fu.getStringFromFile("missing.png"), "");
    EXPECT_TRUE(fu.getDataFromFile("missing.png").empty());

    // A file that appears after a failed lookup is found.
    writeFile(dir / "res/music/late.mp3", "x");
    EXPECT_TRUE(fu.isFileExist("late.mp3"));

    // Re-adding a folder does not duplicate it.
    fu.addSearchPath("res");
    EXPECT_EQ(fu.searchPaths().size(), 2u);
}

TEST_F(FileUtilsTest, NamesStayInsideTheServedFolders)
{
    // Picture names are made from server data ("role_skilltext_" + a skill
    // id, a picindex + ".png"): none of them may reach a file elsewhere.
    auto& fu = FileUtils::instance();
    const fs::path outside = dir.parent_path() / (dir.filename().string() + "-outside");
    writeFile(outside / "secret.png", "secret");
    writeFile(dir / "secret.png", "root secret");
    writeFile(dir / "res/ui/image/icon/icon_1.png", "icon");
    fu.setSearchPaths({"res/ui/image/icon"});
    const std::string relative = "../../../../../" + outside.filename().string() + "/secret.png";
    const std::string cases[] = {
        outside.string() + "/secret.png",   // absolute, outside every folder
        relative,                           // climbs out of the icon folder
        "role_skilltext_/../../../../secret.png",
        "..",
        std::string("icon_1.png\0.txt", 14),
    };
    for (const auto& name : cases) {
        EXPECT_EQ(fu.fullPathForFilename(name), "") << name;
        EXPECT_EQ(fu.getStringFromFile(name), "") << name;
    }
    // What lies inside is still found, by name or by its full path.
    EXPECT_EQ(fu.getStringFromFile("icon_1.png"), "icon");
    EXPECT_EQ(fu.getStringFromFile((dir / "res/ui/image/icon/icon_1.png").string()), "icon");
    EXPECT_EQ(fu.getStringFromFile("secret.png"), "root secret") << "the resource root is searched last";
    EXPECT_EQ(fu.getStringFromFile("a..b.png"), "") << "dots inside a name are no component";
    writeFile(dir / "res/ui/image/icon/a..b.png", "dots");
    EXPECT_EQ(fu.getStringFromFile("a..b.png"), "dots");
    fs::remove_all(outside);
}

TEST_F(FileUtilsTest, AtomicWriteReplacesWholeFileAndCreatesFolders)
{
    auto target = dir / "writable/deep/er/file.json";
    ASSERT_TRUE(FileUtils::writeStringToFile("first", target.string()));
    ASSERT_TRUE(FileUtils::writeStringToFile("second", target.string()));
    EXPECT_EQ(readAll(target), "second");
    EXPECT_FALSE(fs::exists(target.string() + ".tmp"));

    // A folder in the way: reported as failure, nothing half-written.
    fs::create_directories(dir / "blocked");
    EXPECT_FALSE(FileUtils::writeStringToFile("x", (dir / "blocked").string()));
    EXPECT_TRUE(fs::is_directory(dir / "blocked"));
}

TEST_F(FileUtilsTest, WritablePathIsCreatedOnDemand)
{
    auto& fu = FileUtils::instance();
    fu.setWritablePath((dir / "w2").string());
    EXPECT_EQ(fu.writablePath(), (dir / "w2").string() + "/");
    EXPECT_TRUE(fs::is_directory(dir / "w2"));
}

/*
 * Checks the cache that turns picture names into shared textures, sized from the file's header,
 * with a 64 x 64 placeholder where no header can be read. Background loads are started by
 * addImageAsync and their completions are delivered by poll, which drain calls in a loop. The
 * cases share one cache instance, so SetUp empties it and writes a few small pictures, and
 * TearDown finishes pending loads before emptying it again. Pixels are a separate step that needs
 * an installed decoder.
 */
#include "ResourceFixture.h"

#include "engine/base/Guard.h"
#include "engine/resource/TextureCache.h"

#include <chrono>
#include <thread>

using namespace restest;
using engine::Ptr;
using engine::Texture;
using engine::TextureCache;

namespace {

// Polls until the asynchronous adds are done; bounded so a fault fails fast.
void drain()
{
    // At most 2000 rounds of 1 ms sleep, so at least two seconds before giving up. It then returns
    // without an error, and the caller's own expectations have to notice what is missing.
    for (int i = 0; i < 2000 && TextureCache::instance().pendingAsync() > 0; ++i) {
        TextureCache::instance().poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace

class TextureCacheTest : public ResourceTest {
protected:
    void SetUp() override
    {
        ResourceTest::SetUp();
        TextureCache::instance().removeAllTextures();
        writeFile(dir / "res/ui/image/icon_item_1.png", pngHeader(96, 48));
        writeFile(dir / "res/ui/image/bg/general_bg_10001.jpg", jpegHeader(640, 1136));
        // A picture by name but not by content: the size must come from the bytes, not from the
        // extension.
        writeFile(dir / "res/ui/image/fake.png", "<html>not found</html>");
        // Both directories are listed so that the background, one level deeper, is found by its
        // bare name too.
        engine::FileUtils::instance().setSearchPaths({"res/ui/image", "res/ui/image/bg"});
    }
    void TearDown() override
    {
        // Pending loads finish while the test's files and the base fixture still stand; clearing
        // first would let a late one put its texture back.
        drain();
        TextureCache::instance().removeAllTextures();
        ResourceTest::TearDown();
    }
};

TEST_F(TextureCacheTest, SizeComesFromThePictureHeader)
{
    struct Case {
        const char* file;
        int w, h;
        bool placeholder;
    };
    // Unreadable content and a missing file end alike: a texture marked as placeholder, not a null
    // pointer.
    const Case cases[] = {
        {"icon_item_1.png", 96, 48, false},
        {"general_bg_10001.jpg", 640, 1136, false},
        {"fake.png", 64, 64, true},
        {"icon_item_404.png", 64, 64, true},
    };
    for (const auto& c : cases) {
        Ptr<Texture> t = TextureCache::instance().addImage(c.file);
        ASSERT_TRUE(t) << c.file;
        EXPECT_EQ(t->width(), c.w) << c.file;
        EXPECT_EQ(t->height(), c.h) << c.file;
        EXPECT_EQ(t->isPlaceholder(), c.placeholder) << c.file;
        EXPECT_EQ(t->pixels(), nullptr) << "no decoder installed headless";
    }
    EXPECT_EQ(TextureCache::instance().addImage("icon_item_1.png"), TextureCache::instance().addImage("icon_item_1.png"));
}

TEST_F(TextureCacheTest, DamagedHeadersAreRejected)
{
    std::string png = pngHeader(10, 10);
    std::string jpg = jpegHeader(10, 10);
    // The explicit lengths 6 and 8 are needed because these bytes contain zeros, at which a plain
    // C string would end. A JPEG segment length counts its own two bytes, so a value of 1 is
    // impossible.
    const std::string cases[] = {
        png.substr(0, 20),                       // cut inside IHDR
        pngHeader(0, 10),                        // zero width
        jpg.substr(0, 24),                       // cut before the frame header
        std::string("\xFF\xD8\xFF\xE0\x00\x01", 6), // segment length below 2
        std::string("\xFF\xD8\xFF\xDA\x00\x04\x00\x00", 8), // scan data before any frame
        "",
    };
    for (const auto& bytes : cases)
        EXPECT_FALSE(engine::readImageSize(bytes)) << bytes.size();
}

TEST_F(TextureCacheTest, MissingPictureIsLoggedOncePerName)
{
    // Names of their own: the cache remembers reported names for the whole run.
    static int run = 0;
    // The static counter gives fresh names when the test is repeated in one process:
    // btn_nothing_1.png, then btn_nothing_2.png. Both names use the number already raised here.
    const std::string nothing = "btn_nothing_" + std::to_string(++run) + ".png";
    const std::string other = "btn_other_" + std::to_string(run) + ".png";
    ::testing::internal::CaptureStderr();
    TextureCache::instance().addImage(nothing);
    TextureCache::instance().addImage(nothing);
    TextureCache::instance().addImage(other);
    std::string log = ::testing::internal::GetCapturedStderr();
    // Counts the full file name, so the one log message may name the picture just once.
    auto occurrences = [&](const std::string& word) {
        size_t n = 0;
        for (size_t p = log.find(word); p != std::string::npos; p = log.find(word, p + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(occurrences(nothing), 1u);
    EXPECT_EQ(occurrences(other), 1u);
}

TEST_F(TextureCacheTest, AsyncCompletionRunsOnlyFromPollOnTheCallingThread)
{
    std::vector<std::pair<std::string, int>> got;
    auto mainThread = std::this_thread::get_id();
    bool sameThread = true;
    // Captures locals by reference, so the queued loads must be drained before this test returns.
    auto record = [&](Ptr<Texture> t) {
        // Once false, the flag stays false, so a single completion on another thread is enough to
        // fail the test.
        sameThread = sameThread && std::this_thread::get_id() == mainThread;
        got.emplace_back(t->path(), t->width());
    };
    TextureCache::instance().addImageAsync("icon_item_1.png", record);
    TextureCache::instance().addImageAsync("missing_async.png", record);
    TextureCache::instance().addImageAsync("general_bg_10001.jpg", [&](Ptr<Texture>) { throw engine::GameError("screen gone"); });
    EXPECT_TRUE(got.empty()) << "never inside addImageAsync";
    // All three still count as pending, even if a file is already read, because nothing but poll
    // delivers them.
    EXPECT_EQ(TextureCache::instance().pendingAsync(), 3u);

    int reported = 0;
    engine::setErrorHandler([&](const std::string&, const std::string&) { ++reported; });
    ::testing::internal::CaptureStderr();
    drain();
    ::testing::internal::GetCapturedStderr();
    // Reset before the ASSERT below can leave the function: the handler refers to the local
    // counter.
    engine::setErrorHandler(nullptr);

    // Two entries for three loads, as the third completion throws instead of recording.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(sameThread);
    EXPECT_EQ(reported, 1) << "a throwing completion is reported, the others still run";
    EXPECT_EQ(TextureCache::instance().getTextureForKey("icon_item_1.png")->width(), 96);
    // The throw comes after the load, so the texture is in the cache all the same.
    EXPECT_EQ(TextureCache::instance().getTextureForKey("general_bg_10001.jpg")->height(), 1136);
}

TEST_F(TextureCacheTest, RemoveUnusedKeepsTexturesInUse)
{
    auto held = TextureCache::instance().addImage("icon_item_1.png");
    // The returned pointer is dropped at once, leaving the cache as the sole owner; that is what
    // makes this texture unused.
    TextureCache::instance().addImage("general_bg_10001.jpg");
    TextureCache::instance().removeUnusedTextures();
    EXPECT_EQ(TextureCache::instance().getTextureForKey("icon_item_1.png"), held);
    EXPECT_EQ(TextureCache::instance().getTextureForKey("general_bg_10001.jpg"), nullptr);
    // Removal by key takes the entry out even while it is held; the holder's reference keeps the
    // texture itself alive.
    TextureCache::instance().removeTextureForKey("icon_item_1.png");
    EXPECT_EQ(TextureCache::instance().textureCount(), 0u);
    EXPECT_EQ(held->width(), 96) << "a holder keeps its texture";
}

TEST_F(TextureCacheTest, PixelsComeFromTheInstalledDecoderOnce)
{
    int calls = 0;
    Texture::setDecoder([&](const std::string& path) -> std::optional<engine::PixelData> {
        ++calls;
        if (path.find("icon_item_1") == std::string::npos)
            return std::nullopt;
        return engine::PixelData{1, 1, {1, 2, 3, 4}};
    });
    auto t = TextureCache::instance().addImage("icon_item_1.png");
    ASSERT_TRUE(t->pixels());
    EXPECT_EQ(t->pixels()->rgba.size(), 4u);
    // pixels() was called twice by now, so the decoded result is kept after the first call.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(TextureCache::instance().addImage("nothing.png")->pixels(), nullptr);
    EXPECT_EQ(calls, 1) << "placeholders are never decoded";
    // The decoder refers to the local counter and must not outlive this test.
    Texture::setDecoder(nullptr);
}

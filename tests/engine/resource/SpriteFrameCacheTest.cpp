/*
 * Tests the path from plist text to sprite frames, and the animation cache built on such frames.
 * Sheets are generated as XML, written beside a picture that is just a PNG header, then loaded by
 * name through the FileUtils search paths. Frames, textures and animations sit in process-wide
 * caches, so tests clear them or remove what they added.
 */
#include "ResourceFixture.h"

#include "engine/resource/AnimationCache.h"
#include "engine/resource/Plist.h"
#include "engine/resource/SpriteFrameCache.h"
#include "engine/resource/TextureCache.h"

using namespace restest;
using engine::Rect;
using engine::Size;
using engine::SpriteFrameCache;
using engine::Vec2;

namespace {

// Wraps raw frame entries in a complete plist. The format number and picture name go into the
// metadata, which the loader uses to choose the key layout and find the texture.
std::string sheet(const std::string& frames, int format, const std::string& texture = "effect_fire.png")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\"><dict><key>frames</key><dict>" +
           frames + "</dict><key>metadata</key><dict><key>format</key><integer>" + std::to_string(format) +
           "</integer><key>textureFileName</key><string>" + texture + "</string></dict></dict></plist>\n";
}

} // namespace

class SpriteFrameCacheTest : public ResourceTest {
protected:
    void SetUp() override
    {
        ResourceTest::SetUp();
        // Frames and textures left by an earlier test could answer for names whose files no longer
        // exist.
        SpriteFrameCache::instance().removeAllSpriteFrames();
        engine::TextureCache::instance().removeAllTextures();
        writeFile(dir / "res/ui/image/effect/effect_fire.png", pngHeader(256, 128));
        // The second folder lets sheets and their picture be found by bare file name; the first
        // serves pictures lying directly in res/ui/image.
        engine::FileUtils::instance().setSearchPaths({"res/ui/image", "res/ui/image/effect"});
    }
    void TearDown() override
    {
        SpriteFrameCache::instance().removeAllSpriteFrames();
        engine::TextureCache::instance().removeAllTextures();
        // Comes last because the base deletes the folder that the cached entries were loaded from.
        ResourceTest::TearDown();
    }
};

TEST_F(SpriteFrameCacheTest, ReadsEveryFormat)
{
    struct Case {
        int format;
        std::string frame;
        Rect rect;
        bool rotated;
        Vec2 offset;
        Size original;
    };
    // The same facts sit under different keys in each format. Format 0 has separate numbers, and
    // its original height of -44 must come out as 44 while the offset keeps its sign. Format 2
    // adds rotation, and the rect keeps its 30 by 40 as written rather than being swapped. Format
    // 3 renames the keys, for example textureRect for frame.
    const Case cases[] = {
        {0,
         "<key>f.png</key><dict><key>x</key><integer>2</integer><key>y</key><integer>4</integer>"
         "<key>width</key><integer>30</integer><key>height</key><integer>40</integer>"
         "<key>offsetX</key><real>1.5</real><key>offsetY</key><real>-2</real>"
         "<key>originalWidth</key><integer>34</integer><key>originalHeight</key><integer>-44</integer></dict>",
         Rect(2, 4, 30, 40), false, Vec2(1.5f, -2), Size(34, 44)},
        {1,
         "<key>f.png</key><dict><key>frame</key><string>{{10,20},{30,40}}</string>"
         "<key>offset</key><string>{0,1}</string><key>sourceSize</key><string>{32,42}</string></dict>",
         Rect(10, 20, 30, 40), false, Vec2(0, 1), Size(32, 42)},
        {2,
         "<key>f.png</key><dict><key>frame</key><string>{{10,20},{30,40}}</string><key>rotated</key><true/>"
         "<key>offset</key><string>{-1,-3}</string><key>sourceColorRect</key><string>{{1,1},{30,40}}</string>"
         "<key>sourceSize</key><string>{32,46}</string></dict>",
         Rect(10, 20, 30, 40), true, Vec2(-1, -3), Size(32, 46)},
        {3,
         "<key>f.png</key><dict><key>aliases</key><array/><key>spriteOffset</key><string>{2,0}</string>"
         "<key>spriteSize</key><string>{30,40}</string><key>spriteSourceSize</key><string>{36,40}</string>"
         "<key>textureRect</key><string>{{5,6},{30,40}}</string><key>textureRotated</key><false/></dict>",
         Rect(5, 6, 30, 40), false, Vec2(2, 0), Size(36, 40)},
    };
    for (const auto& c : cases) {
        auto& cache = SpriteFrameCache::instance();
        // The cases share the name f.png, so a frame left from the previous one could hide a
        // failed load.
        cache.removeAllSpriteFrames();
        std::string plist = "sheet" + std::to_string(c.format) + ".plist";
        writeFile(dir / "res/ui/image/effect" / plist, sheet(c.frame, c.format));
        ASSERT_TRUE(cache.addSpriteFramesWithFile(plist)) << c.format;
        auto f = cache.getSpriteFrameByName("f.png");
        ASSERT_TRUE(f) << c.format;
        EXPECT_EQ(f->rect(), c.rect) << c.format;
        EXPECT_EQ(f->rotated(), c.rotated) << c.format;
        EXPECT_EQ(f->offset(), c.offset) << c.format;
        EXPECT_EQ(f->originalSize(), c.original) << c.format;
        EXPECT_EQ(f->texture()->width(), 256) << "the sheet's picture beside it";
        EXPECT_FALSE(f->texture()->isPlaceholder());
    }
}

TEST_F(SpriteFrameCacheTest, RemovingASheetDropsOnlyItsFrames)
{
    auto& cache = SpriteFrameCache::instance();
    // Builds an 8 by 8 frame whose x differs per sheet, which tells the two versions of shared.png
    // apart.
    auto frame = [](const char* name, int x) {
        return std::string("<key>") + name + "</key><dict><key>frame</key><string>{{" + std::to_string(x) +
               ",0},{8,8}}</string><key>rotated</key><false/></dict>";
    };
    writeFile(dir / "res/ui/image/effect/boss.plist", sheet(frame("boss_01.png", 0) + frame("shared.png", 1), 2));
    writeFile(dir / "res/ui/image/effect/hero.plist", sheet(frame("hero_01.png", 0) + frame("shared.png", 2), 2));
    ASSERT_TRUE(cache.addSpriteFramesWithFile("boss.plist"));
    ASSERT_TRUE(cache.addSpriteFramesWithFile("hero.plist"));
    // boss put shared.png at x 1 and hero, loaded second, put it at x 2.
    EXPECT_EQ(cache.getSpriteFrameByName("shared.png")->rect().origin.x, 2) << "a later sheet replaces a name";

    // Removal goes by which sheet owns a name now, not by the names listed in the file. Deleting
    // by listed name would also take shared.png, which hero.plist has since replaced.
    cache.removeSpriteFramesFromFile("boss.plist");
    EXPECT_FALSE(cache.hasSpriteFrame("boss_01.png"));
    EXPECT_TRUE(cache.hasSpriteFrame("hero_01.png"));
    EXPECT_TRUE(cache.hasSpriteFrame("shared.png")) << "the frame now belongs to the other sheet";
    EXPECT_FALSE(cache.isSheetLoaded("boss.plist"));
    EXPECT_TRUE(cache.addSpriteFramesWithFile("boss.plist")) << "can be loaded again";
    EXPECT_TRUE(cache.hasSpriteFrame("boss_01.png"));
    EXPECT_EQ(cache.getSpriteFrameByName("nothing.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, MissingOrDamagedSheetsAreRefused)
{
    auto& cache = SpriteFrameCache::instance();
    // The first 200 characters end inside the frame's key, so the elements around it are never
    // closed.
    writeFile(dir / "res/ui/image/effect/cut.plist", sheet("<key>a.png</key><dict>", 2).substr(0, 200));
    // Well-formed XML, but its format number lies outside the 0 to 3 that ReadsEveryFormat loads.
    writeFile(dir / "res/ui/image/effect/odd.plist", sheet("", 7));
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(cache.addSpriteFramesWithFile("nothing.plist"));
    EXPECT_FALSE(cache.addSpriteFramesWithFile("cut.plist"));
    EXPECT_FALSE(cache.addSpriteFramesWithFile("odd.plist"));
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("cut.plist"), std::string::npos);
    // A refused sheet must leave no frames behind.
    EXPECT_EQ(cache.frameCount(), 0u);
}

TEST(PlistTest, ValuesAndEscapes)
{
    // Covers named, decimal and hexadecimal character references, a negative integer, empty
    // elements, a comment between entries and a string made of blanks. The two numeric references
    // give the two Chinese characters, and the blanks must survive untrimmed.
    auto doc = engine::parsePlist(
        "<plist><dict><key>a &amp; b</key><string>&lt;&#20013;&#x6587;&gt;</string>"
        "<key>n</key><integer>-12</integer><key>r</key><real>0.5</real>"
        "<key>list</key><array><true/><false/><string/></array><!-- note --><key>empty</key><dict/>"
        "<key>spaces</key><string>  </string></dict></plist>");
    EXPECT_EQ(doc["a & b"], "<中文>");
    EXPECT_EQ(doc["n"], -12);
    EXPECT_EQ(doc["r"], 0.5);
    // An empty string element still counts as a value, so the array keeps three items.
    EXPECT_EQ(doc["list"], nlohmann::json::parse(R"([true,false,""])"));
    EXPECT_TRUE(doc["empty"].is_object());
    EXPECT_EQ(doc["spaces"], "  ");
    EXPECT_EQ(engine::parsePlist("<?xml version=\"1.0\"?><!DOCTYPE plist><array><integer>3</integer></array>"),
              nlohmann::json::array({3}))
        << "a bare value after the declaration and doctype";
    // Malformed input has to throw rather than give a partial document. The cases include a key
    // without a value, a value without a key, a number that does not parse, unclosed elements,
    // empty input, two top-level values, loose text in an array and an element inside a string.
    for (const char* bad : {"<plist><dict><key>a</key></dict></plist>", "<plist><integer>x1</integer></plist>", "<plist><dict>", "",
                            "<plist><dict><string>a</string></dict></plist>", "<plist><true/><false/></plist>",
                            "<plist><array>1<true/></array></plist>", "<plist><string>a<b/></string></plist>", "<plist><date/><x/>"})
        EXPECT_THROW(engine::parsePlist(bad), std::runtime_error) << bad;
}

TEST(AnimationCacheTest, NamedAnimationsWithDurations)
{
    auto tex = std::make_shared<engine::Texture>("t.png", 8, 8, false);
    auto f = engine::SpriteFrame::create(tex, Rect(0, 0, 8, 8));
    // The number beside each frame is a count of time units and the last argument is the length of
    // one unit: 5 + 5 + 1 = 11 units of 0.06 s make 0.66 s.
    auto anim = engine::Animation::create({{f, 5}, {f, 5}, {f, 1}}, 0.06f);
    EXPECT_FLOAT_EQ(anim->duration(), 0.66f);
    EXPECT_EQ(f->originalSize(), Size(8, 8)) << "untrimmed frames default to their rect";

    auto& cache = engine::AnimationCache::instance();
    cache.addAnimation(anim, "TOUCH_CIRCLE");
    // Compares pointers, so the cache must hand back the stored animation itself and not a copy.
    EXPECT_EQ(cache.getAnimation("TOUCH_CIRCLE"), anim);
    // There is no fixture to clear this shared cache, so the test takes out its own entry. Looking
    // the name up afterwards gives null.
    cache.removeAnimation("TOUCH_CIRCLE");
    EXPECT_EQ(cache.getAnimation("TOUCH_CIRCLE"), nullptr);
}

TEST_F(SpriteFrameCacheTest, PictureGivenByTheCallerOrMissing)
{
    auto& cache = SpriteFrameCache::instance();
    const std::string frame = "<key>a.png</key><dict><key>frame</key><string>{{0,0},{8,8}}</string></dict>";
    // lost.png is never written, so the texture lookup for this sheet has to fail.
    writeFile(dir / "res/ui/image/effect/lost.plist", sheet(frame, 1, "lost.png"));
    writeFile(dir / "res/ui/image/other.png", pngHeader(32, 16));
    writeFile(dir / "res/ui/image/effect/given.plist", sheet(frame, 1, "lost.png"));

    ::testing::internal::CaptureStderr();
    // A missing picture does not refuse the sheet, unlike a damaged plist: the load succeeds and
    // the frames are usable by name. Stderr is captured just to keep the test output quiet.
    ASSERT_TRUE(cache.addSpriteFramesWithFile("lost.plist"));
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(cache.getSpriteFrameByName("a.png")->texture()->isPlaceholder()) << "frames stand, on a placeholder";

    // Both sheets define a.png, so the old frame is cleared before the second load is judged.
    cache.removeAllSpriteFrames();
    // The second argument overrides the picture named in the sheet. Width 32 can come from
    // other.png alone, since given.plist also names the absent lost.png.
    ASSERT_TRUE(cache.addSpriteFramesWithFile("given.plist", "other.png"));
    EXPECT_EQ(cache.getSpriteFrameByName("a.png")->texture()->width(), 32);
}

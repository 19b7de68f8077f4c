/*
 * Takes the client from launch to its first scene. startClient installs globalErrorTrap as the
 * engine's error handler, registers the folders from ZUVOSearchPaths, sets the frame timing and
 * design size, and then shows a LoginScene. The order matters: the search paths and the design
 * size must be in place before the scene is built, since its layout reads the visible size. What
 * fails inside startClient itself is caught there and goes through the same trap.
 */
#include "Scene/StartUp.h"

#include <cstdio>
#include <exception>

#include "Scene/LayerAccess.h"
#include "Scene/LoginScene.h"
#include "Singleton/User.h"
#include "engine/base/Director.h"
#include "engine/base/Guard.h"
#include "engine/resource/FileUtils.h"

// Crash reports go to the phone platform's reporter; a build without the
// platform layer has none (and runs on no phone).
#if __has_include("platform/CrashReporter.h") && __has_include("platform/Device.h")
#include "platform/CrashReporter.h"
#include "platform/Device.h"
// Defined only when both platform headers exist; globalErrorTrap tests it, so the includes and the
// calls that need them drop out together.
#define IDLE_HAVE_CRASH_REPORTER 1
#endif

namespace {

// ZUVOSearchPaths uses this list twice, under the download folder and under res/ui/image, so a
// name added here adds two search paths.
const char* const kImageFolders[] = {"bg",   "BOSS",  "btn",   "checkpoint", "effect",     "font",
                                     "icon", "monster", "num", "role",       "table",      "text",
                                     "skill", "equip", "RoleAction", "BossAction", "MonsterAction", "waitforfight"};

const char* const kCodeFolders[] = {
    "src", "src/Configures", "src/Language", "src/Network", "src/Singleton", "src/Layer",
    "src/Layer/AlterView", "src/Layer/BackpackLayer", "src/Layer/BottomLayer", "src/Layer/Chat",
    "src/Layer/EquipmentLayer", "src/Layer/FightLayer", "src/Layer/GeneralsLayer", "src/Layer/GiftLayer",
    "src/Layer/IndexLayer", "src/Layer/RankLayer", "src/Layer/MatchLayer", "src/Layer/LoadingLayer",
    "src/Layer/LoginLayer", "src/Layer/RichText", "src/Layer/SkillLayer", "src/Layer/Sociaty",
    "src/Layer/TopLayer", "src/Layer/SmeltLayer", "src/Layer/BattlefiledLayer", "src/Layer/EmailLayer",
    "src/Layer/MoreLayer", "src/Layer/ShopLayer", "src/Layer/NoticeLayer", "src/Layer/TowerLayer",
    "src/Layer/ActivityLayer", "src/Layer/NewPlayerGuide", "src/Layer/DrawCardLayer", "src/Scene",
    "src/Layer/CampaignLayer", "src/Layer/GuideLayer", "src/Layer/UtilLayer", "src/Layer/ChapterRewardLayer",
    "src/Layer/WorldBossLayer", "src/Layer/InviteFriends", "src/Layer/LueDuo", "src/Layer/PlunderLayer",
    "src/Layer/GuildWarLayer"};

const char* const kResourceFolders[] = {"res", "res/music", "res/music/skillm", "res/ui", "res/ui/image"};

std::string withSlash(std::string path)
{
    // An empty path stays empty, so the folders built on it remain relative instead of starting at
    // "/". Both "a" and "a/" give "a/".
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

} // namespace

const std::string& ZUVOSdkPlatform()
{
    // SDK_INDEX 3 picks element 2, the third key. An index outside 1 to 4 makes at() throw
    // std::out_of_range; 0 does so too, as -1 becomes a huge size_t.
    return SDK_PLATFORM.at(static_cast<size_t>(SDK_INDEX - 1));
}

std::string globalErrorTrap(const std::string& message, const std::string& trace)
{
    const std::string rule(40, '-');
    std::printf("%s\n", rule.c_str());
    std::printf("ERROR: %s\n", message.c_str());
    std::printf("%s", trace.c_str());
    std::printf("%s\n", rule.c_str());
    // Flushed at once, so the report is not lost in the buffer if the process ends soon after, for
    // instance through the rethrow in startClient.
    std::fflush(stdout);
#ifdef IDLE_HAVE_CRASH_REPORTER
    if (platform::isPhone()) {
        platform::crashReporterSetUserId(std::to_string(User::getInstance().uid));
        platform::crashReporterReportException(message, trace);
    }
#endif
    // Both root layers take their loading overlay away with the toast.
    if (auto root = ZUVORootLayer())
        root->addPromptBox(std::vector<std::string>{"操作异常"}, 1.5f);
    return message;
}

std::vector<std::string> ZUVOSearchPaths(const std::string& writablePath, const std::string& resourceRoot)
{
    std::vector<std::string> paths;
    const std::string downloads = withSlash(writablePath) + "download/image/";
    const std::string root = withSlash(resourceRoot);
    // Download folders come first, so a downloaded picture is found before the packaged one of the
    // same name: with the writable path "/data", "/data/download/image/bg" precedes
    // "res/ui/image/bg" under the resource root.
    for (const char* folder : kImageFolders)
        paths.push_back(downloads + folder);
    for (const char* folder : kCodeFolders)
        paths.push_back(root + folder);
    for (const char* folder : kResourceFolders)
        paths.push_back(root + folder);
    for (const char* folder : kImageFolders)
        paths.push_back(root + "res/ui/image/" + folder);
    // Armature descriptions and their pictures (the figures and effects of the battle).
    paths.push_back(root + "res/armature");
    return paths;
}

void startClient(const std::string& resourceRoot)
{
    // Installed ahead of the try block, so the engine has its handler before any later step can
    // fail. The lambda drops the message that globalErrorTrap returns.
    engine::setErrorHandler([](const std::string& message, const std::string& trace) { globalErrorTrap(message, trace); });
    try {
        auto& files = engine::FileUtils::instance();
        for (const auto& path : ZUVOSearchPaths(files.writablePath(), resourceRoot))
            files.addSearchPath(path);

        auto& director = engine::Director::instance();
        // 0.025 s per frame is 40 frames a second.
        director.setAnimationInterval(0.025);
        // With the height held at 1136 the visible width follows the window's shape: a 3:4 window
        // is 852 wide, which leaves 106 on each side of the game area for the borders.
        director.setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::FixedHeight);

        auto scene = LoginScene::create();
        // runWithScene serves only the first start; when a scene is already running it is
        // replaced.
        if (director.runningScene())
            director.replaceScene(scene);
        else
            director.runWithScene(scene);
    } catch (const engine::GameError& e) {
        // A GameError brings its own trace along, whereas the standard exceptions below have none,
        // so for them the trace is captured in the handler and shows that place, not where the
        // exception was thrown.
        globalErrorTrap(e.what(), e.trace());
        throw;
    } catch (const std::exception& e) {
        globalErrorTrap(e.what(), engine::captureTrace());
        throw;
    }
}

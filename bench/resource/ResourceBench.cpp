// Costs that labels and sprites pay on every build of a screen: measuring a
// wrapped Chinese text, and finding a file through the 84-folder search path.
#include "engine/resource/FileUtils.h"
#include "engine/text/Font.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

void BM_WrapChineseParagraph(benchmark::State& state)
{
    const std::string text = "恭喜您在本次活动中获得了传说品质的神兵利器，装备后战斗力大幅提升，快去铁匠铺强化吧！"
                             "活动期间每日登录还可领取额外奖励，请各位主公不要错过。";
    auto& fonts = engine::FontLibrary::instance();
    fonts.layout("STXINWEI.TTF", 22, text, 400); // faces and glyph advances warm
    for (auto _ : state)
        benchmark::DoNotOptimize(fonts.layout("STXINWEI.TTF", 22, text, 400));
}
BENCHMARK(BM_WrapChineseParagraph);

// 84 folders with the file in the last one, first lookup each time (the hit
// cache is purged), and a miss, which is never cached.
void BM_SearchPath(benchmark::State& state)
{
    namespace fs = std::filesystem;
    const bool hit = state.range(0) != 0;
    fs::path root = fs::temp_directory_path() / ("resbench-" + std::to_string(::getpid()));
    std::vector<std::string> folders;
    for (int i = 0; i < 84; ++i) {
        folders.push_back((root / ("f" + std::to_string(i))).string());
        fs::create_directories(folders.back());
    }
    std::ofstream(root / "f83" / "icon.png") << "x";
    auto& fu = engine::FileUtils::instance();
    auto saved = fu.searchPaths();
    fu.setSearchPaths(folders);
    const std::string name = hit ? "icon.png" : "missing.png";
    for (auto _ : state) {
        fu.purgeCachedEntries();
        benchmark::DoNotOptimize(fu.fullPathForFilename(name));
    }
    fu.setSearchPaths(saved);
    fs::remove_all(root);
}
BENCHMARK(BM_SearchPath)->Arg(1)->Arg(0);

} // namespace

BENCHMARK_MAIN();

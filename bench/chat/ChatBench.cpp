// The cost of one chat line by its length. RichTextLine lays a run of n
// characters out at the panel's width, as often as the same block is laid
// out again (the old lines go first): the time grows with n and no faster.
// ChatLine is what the panel does with a line from the server: file it,
// then lay out what it shows; beyond the length a line shows, a longer
// line costs only its reading.
#include "Layer/Chat/ChatEntry.h"
#include "Layer/RichText/KQRichText.h"
#include "engine/base/SourceRoot.h"
#include "engine/resource/FileUtils.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void useClientFonts()
{
    static const bool done = [] {
        engine::FileUtils::instance().addSearchPath(std::string(engine::sourceRoot()) + "/res");
        return true;
    }();
    (void)done;
}

// Ideographs and Latin letters in turn, as players write.
std::string line(size_t characters)
{
    std::string out;
    for (size_t i = 0; i < characters; ++i)
        out += i % 2 ? "字" : "a";
    return out;
}

void BM_RichTextLine(benchmark::State& state)
{
    useClientFonts();
    const std::string text = line(static_cast<size_t>(state.range(0)));
    auto block = KQRichText::create("", 400.0f, 22.0f, true);
    for (auto _ : state) {
        block->updateTextData(text);
        benchmark::DoNotOptimize(block->getMyContentSize());
    }
    state.SetComplexityN(state.range(0));
    state.counters["lines"] = block->getLineCount();
}
BENCHMARK(BM_RichTextLine)->RangeMultiplier(4)->Range(1 << 8, 1 << 18)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

void BM_ChatLine(benchmark::State& state)
{
    useClientFonts();
    const nlohmann::json frame = {{"from_uid", 9},         {"from_uname", "乙"}, {"from_utype", "player"},
                                  {"to_channel", "w"},     {"to_uid", 0},       {"time", 1},
                                  {"content", line(static_cast<size_t>(state.range(0)))}};
    auto block = KQRichText::create("", 400.0f, 22.0f, true);
    for (auto _ : state) {
        chat::ChatEntry entry = chat::setInfo(frame);
        chat::fileEntry(entry, {});
        block->updateTextData(entry.markup);
        benchmark::DoNotOptimize(block->getMyContentSize());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ChatLine)->RangeMultiplier(8)->Range(1 << 6, 1 << 20)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// Load and lookup costs of the design tables: the largest table of the sample
// set, a synthetic table the size of the full monster table (about 1.7 MB),
// and key lookups; each load is set against a plain JSON parse of the same text.
#include "Configures/DesignTables.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Returns the bytes of the file unchanged, since binary mode turns off newline translation. A file
// that cannot be opened gives an empty string, not an error.
std::string readFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The biggest data file of the shipped set.
const std::filesystem::path& largestSampleFile()
{
    // The folder is scanned on the first call only. Later calls return the same path, even if the
    // data root has been set to another folder since.
    static const std::filesystem::path file = [] {
        std::filesystem::path best;
        std::uintmax_t size = 0;
        for (const auto& entry : std::filesystem::directory_iterator(configures::designDataRoot())) {
            // The strict comparison keeps the first file met among equals, and directory order is
            // unspecified. A file of size 0 is never taken, so a folder without a filled .json
            // file gives an empty path.
            if (entry.path().extension() == ".json" && entry.file_size() > size) {
                size = entry.file_size();
                best = entry.path();
            }
        }
        return best;
    }();
    return file;
}

// Monster rows with the fields of the real table, until the text is ~1.7 MB.
const std::string& syntheticMonsterText()
{
    // Built once and kept. The benchmarks pass it as an argument, so the building is over before
    // their timed loops begin.
    static const std::string text = [] {
        std::string out = "{\n";
        // The size is tested before each row, so the last row carries the text past 1,700,000
        // bytes. Ids run from 1 without gaps.
        for (int id = 1; out.size() < 1'700'000; ++id) {
            // Levels cycle through 1 to 160: id 159 gives 160 and id 160 gives 1 again.
            int lv = id % 160 + 1;
            if (id > 1)
                out += ",\n";
            // Row 1, for example, has lv 2, mapid 1, lvmax 4, hp 67, minatk 14, maxatk 16, coin 10
            // and picindex 10002. The separator goes before each row but the first, so no comma is
            // left before the closing brace.
            out += "\"" + std::to_string(id) + "\":{\"mid\":" + std::to_string(id) + ",\"name\":\"黄巾力士\",\"mapid\":" +
                   std::to_string(id / 3 + 1) + ",\"lv\":" + std::to_string(lv) + ",\"lvneed\":" + std::to_string(lv) +
                   ",\"lvmax\":" + std::to_string(lv + 2) + ",\"hp\":" + std::to_string(30 * lv + 7) +
                   ",\"minatk\":" + std::to_string(8 + 3 * lv) + ",\"maxatk\":" + std::to_string(10 + 3 * lv) +
                   ",\"def\":" + std::to_string(lv) + ",\"mdef\":" + std::to_string(lv) +
                   ",\"hit\":100,\"cri\":0,\"decri\":0,\"dehit\":0,\"protect\":0,\"mf\":0,\"coin\":" +
                   std::to_string(5 * lv) + ",\"exp\":" + std::to_string(lv) +
                   ",\"pcount\":1,\"rate\":10000,\"picindex\":" + std::to_string(10000 + id % 30 + 1) + "}";
        }
        return out + "\n}\n";
    }();
    return text;
}

void loadFromText(benchmark::State& state, const std::string& name, const std::string& text)
{
    // Declared outside the loop so that the count of the last parse is still there for the
    // counter. The text is already in memory, so no file reading is timed here.
    std::size_t rows = 0;
    for (auto _ : state) {
        auto table = configures::DesignTable::parse(name, text);
        rows = table->rowCount();
        benchmark::DoNotOptimize(table);
    }
    state.counters["rows"] = static_cast<double>(rows);
    // Bytes over all iterations, from which the library reports a rate that can be compared
    // between texts of different size.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void parseOnly(benchmark::State& state, const std::string& text)
{
    for (auto _ : state) {
        // The document is destroyed at the end of each pass, so freeing it is part of the measured
        // time.
        auto document = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_LoadLargestSampleTableThroughStore(benchmark::State& state)
{
    const std::string name = largestSampleFile().stem().string();
    state.SetLabel(name);
    for (auto _ : state) {
        // Setting the root to its present value has to happen in every pass. Without it, later
        // passes would only find the table that the first one loaded.
        configures::setDesignDataRoot(configures::designDataRoot()); // forget the loaded tables
        // The store returns a reference; passing its address keeps the table from being copied
        // into the measurement.
        benchmark::DoNotOptimize(&configures::designTable(name));
    }
}
BENCHMARK(BM_LoadLargestSampleTableThroughStore)->Unit(benchmark::kMillisecond);

void BM_LoadLargestSampleTable(benchmark::State& state)
{
    // Static because the library may call this function several times while it settles the number
    // of iterations; the file is read only once.
    static const std::string text = readFile(largestSampleFile());
    state.SetLabel(largestSampleFile().stem().string());
    loadFromText(state, largestSampleFile().stem().string(), text);
}
BENCHMARK(BM_LoadLargestSampleTable)->Unit(benchmark::kMillisecond);

void BM_ParseLargestSampleFileOnly(benchmark::State& state)
{
    static const std::string text = readFile(largestSampleFile());
    parseOnly(state, text);
}
BENCHMARK(BM_ParseLargestSampleFileOnly)->Unit(benchmark::kMillisecond);

void BM_LoadSyntheticMonsterTable(benchmark::State& state)
{
    loadFromText(state, "cfg_monster", syntheticMonsterText());
}
BENCHMARK(BM_LoadSyntheticMonsterTable)->Unit(benchmark::kMillisecond);

void BM_ParseSyntheticMonsterFileOnly(benchmark::State& state)
{
    parseOnly(state, syntheticMonsterText());
}
BENCHMARK(BM_ParseSyntheticMonsterFileOnly)->Unit(benchmark::kMillisecond);

void BM_LookupByTextKey(benchmark::State& state)
{
    // Fetched before the loop, so that loading is not timed, and fetched anew on each call,
    // because the store benchmark above makes the store forget its tables.
    const auto& equip = configures::designTable("cfg_equip");
    for (auto _ : state)
        benchmark::DoNotOptimize(equip.row("1101"));
}
BENCHMARK(BM_LookupByTextKey);

void BM_LookupByNumberKey(benchmark::State& state)
{
    const auto& equip = configures::designTable("cfg_equip");
    std::int64_t id = 1101;
    for (auto _ : state) {
        benchmark::DoNotOptimize(equip.row(id));
        // Makes the compiler assume that memory has changed, so the next pass has to read the
        // table again.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LookupByNumberKey);

void BM_LookupAndReadField(benchmark::State& state)
{
    const auto& equip = configures::designTable("cfg_equip");
    // The result of row() is used without a test, so cfg_equip must contain row 1101.
    for (auto _ : state)
        benchmark::DoNotOptimize(equip.row("1101")->number("p1min"));
}
BENCHMARK(BM_LookupAndReadField);

} // namespace

BENCHMARK_MAIN();

// Store costs: reads from memory (hit and miss) and flushes of one key or a frame of 100 keys
// to a real SQLite file in a temporary folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/platform/store.h"

namespace fs = std::filesystem;

namespace {

// A store file in its own temporary folder, removed afterwards.
class BenchStore {
public:
    // mkdtemp writes the unique name over the XXXXXX in place, hence the writable data(). dir_ is
    // set only on success, and the destructor removes a folder only if dir_ is set.
    BenchStore() {
        std::string name = (fs::temp_directory_path() / "mm_store_bench_XXXXXX").string();
        if (mkdtemp(name.data())) dir_ = name;
        store_ = eng::Store::open(dir_ / "store.db");
    }
    // The store is closed before its folder goes, so the database file is no longer open. The
    // error_code overload reports a failed removal without throwing from a destructor.
    ~BenchStore() {
        store_.reset();
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    eng::Store& operator*() { return *store_; }
    eng::Store* operator->() { return store_.get(); }

private:
    fs::path dir_;
    std::unique_ptr<eng::Store> store_;
};

std::vector<std::string> numbered_keys(int n) {
    std::vector<std::string> keys;
    for (int i = 0; i < n; ++i) keys.push_back("progress.mission_" + std::to_string(i) + ".best_time");
    return keys;
}

void BM_get_int_hit(benchmark::State& state) {
    BenchStore store;
    const auto keys = numbered_keys(1000);
    for (int i = 0; i < 1000; ++i) store->set_int(keys[i], i);
    store->flush();
    // The view points into keys, which therefore has to outlive the loop. Flushing beforehand
    // keeps the thousand writes out of the timed reads.
    const std::string_view key = keys[500];
    for (auto _ : state) benchmark::DoNotOptimize(store->get_int(key));
}
BENCHMARK(BM_get_int_hit);

void BM_get_int_miss(benchmark::State& state) {
    BenchStore store;
    const auto keys = numbered_keys(1000);
    for (int i = 0; i < 1000; ++i) store->set_int(keys[i], i);
    store->flush();
    // The stored numbers end at 999, so this key has the usual form but is not there.
    const std::string_view key = "progress.mission_9999.best_time";
    for (auto _ : state) benchmark::DoNotOptimize(store->get_int(key, -1));
}
BENCHMARK(BM_get_int_miss);

void BM_set_int_and_flush_one_key(benchmark::State& state) {
    BenchStore store;
    int value = 0;
    for (auto _ : state) {
        // The value grows each time, so each flush has a real change to write.
        store->set_int("coins", ++value);
        store->flush();
    }
}
BENCHMARK(BM_set_int_and_flush_one_key);

void BM_set_100_keys_and_flush(benchmark::State& state) {
    BenchStore store;
    const auto keys = numbered_keys(100);
    int value = 0;
    for (auto _ : state) {
        ++value;
        // All keys change before the single flush, so an iteration measures one batch.
        for (const auto& key : keys) store->set_int(key, value);
        store->flush();
    }
    // Counting 100 items an iteration makes the reported rate one of keys, not of flushes.
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_set_100_keys_and_flush);

}  // namespace

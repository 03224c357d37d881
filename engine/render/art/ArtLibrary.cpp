/*
 * Loads sprite recipes from JSON files and paints them into bitmaps on several threads. AddFolder,
 * AddFile and AddText feed one another and end in recipes_; Rasterize then expands the recipes
 * without a sprite yet, paints them in bands of rows and stores the results in sprites_, which
 * Find and Names read. Recipes that refer to others must have them added before Rasterize, because
 * that is when references are looked up. Worker threads touch neither map.
 */
#include "engine/render/art/ArtLibrary.hpp"

#include <algorithm>
#include <atomic>
#include <deque>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>

#include "engine/core/Cores.hpp"
#include "engine/render/art/Canvas.hpp"
#include "engine/render/art/RecipeParser.hpp"
#include "engine/render/art/SpriteRasterizer.hpp"

namespace pk {

namespace fs = std::filesystem;

void ArtLibrary::AddFolder(const std::string& folder) {
    std::error_code ec;
    // The error_code overload returns false for a missing path instead of throwing its own
    // exception, so the caller gets an ArtError.
    if (!fs::is_directory(folder, ec)) throw ArtError(folder + ": not a folder of art recipes");
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    // Directory iteration has no fixed order; sorting makes a duplicate name be reported against
    // the same file on each run.
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) AddFile(f.string());
}

void ArtLibrary::AddFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ArtError(path + ": cannot be read");
    std::stringstream ss;
    ss << in.rdbuf();
    AddText(ss.str(), fs::path(path).stem().string(), path);
}

void ArtLibrary::AddText(std::string_view text, const std::string& group, const std::string& fileLabel) {
    // The whole text is parsed before anything is stored, so a parse error adds none of its
    // recipes.
    std::vector<SpriteRecipe> parsed = ParseRecipeFile(text, group, fileLabel);
    for (SpriteRecipe& r : parsed) {
        std::string full = r.FullName();
        auto it = recipes_.find(full);
        if (it != recipes_.end())
            throw ArtError(fileLabel + ": sprite '" + r.name + "': name: '" + full + "' is already defined in " +
                           it->second->file);
        recipes_.emplace(full, std::make_unique<SpriteRecipe>(std::move(r)));
    }
}

void ArtLibrary::Rasterize(int threads) {
    RecipeLookup lookup = [this](const std::string& n) { return FindRecipe(n); };
    struct Job {
        const SpriteRecipe* recipe;
        std::vector<ArtDrawOp> ops;
        Bitmap image;
        long long cost;
        // Made by the first band to start and dropped by the last to finish, so only the
        // sprites being painted hold a canvas.
        std::unique_ptr<art::Canvas> canvas;
        std::once_flag made;
        std::atomic<int> bandsLeft{0};
    };
    // A share of one sprite's pixel rows.
    struct Band {
        size_t job;
        int rowBegin, rowEnd;
        long long cost;
    };
    std::deque<Job> jobs;  // stays put: jobs hold a once_flag and an atomic
    for (const auto& [name, r] : recipes_) {
        // Drawn sprites are skipped, so Rasterize can run again after more recipes are added.
        if (sprites_.count(name)) continue;
        // Expand first, on this thread, so reference errors come out in a fixed order.
        Job& j = jobs.emplace_back();
        // Points into recipes_, which keeps ownership and is not changed while the jobs run.
        j.recipe = r.get();
        j.ops = ExpandRecipe(*r, lookup);
        j.cost = static_cast<long long>(r->width) * r->height + 2000LL * static_cast<long long>(j.ops.size());
    }
    if (threads <= 0) threads = WorkerThreads();
    // With no jobs the minimum is 0, and the outer max keeps one thread so that the division for
    // bandCost stays valid.
    threads = std::max(1, std::min<int>(threads, static_cast<int>(jobs.size())));

    // A few big backdrops cost as much as all the rest: they are cut into bands of rows so
    // that no one sprite keeps the other threads waiting. Rows paint the same either way.
    long long total = 0;
    for (const Job& j : jobs) total += j.cost * static_cast<long long>(j.ops.size() + 1);
    // Aims at about eight bands per thread. With 4 threads and a total of 3,200,000, a band is
    // worth 100,000.
    const long long bandCost = std::max(1LL, total / (static_cast<long long>(threads) * 8));
    std::vector<Band> bands;
    for (size_t i = 0; i < jobs.size(); ++i) {
        Job& j = jobs[i];
        const int h = j.recipe->height;
        const long long work = j.cost * static_cast<long long>(j.ops.size() + 1);
        // At that band cost, a sprite with work 1,000,000 and height 512 gets 10 bands, while one
        // 64 rows tall is held to 64 / 16 = 4. Below 32 rows a sprite stays whole. The inner max
        // keeps the upper limit from falling under the lower one, which std::clamp requires.
        const int n = static_cast<int>(std::clamp<long long>(work / bandCost, 1, std::max(1, h / 16)));
        j.bandsLeft = n;
        // Neighbouring bands share their boundary, so rows are neither missed nor painted twice:
        // height 100 in 3 bands gives 0-33, 33-66 and 66-100.
        for (int b = 0; b < n; ++b) bands.push_back({i, h * b / n, h * (b + 1) / n, work / n});
    }
    // Biggest first keeps the threads evenly busy.
    std::stable_sort(bands.begin(), bands.end(), [](const Band& a, const Band& b) { return a.cost > b.cost; });

    std::exception_ptr failure;
    std::mutex failureMutex;
    auto runAll = [&](size_t count, const std::function<void(size_t)>& task) {
        std::atomic<size_t> next{0};
        auto work = [&] {
            // fetch_add hands each index to one thread only, so a thread that finishes early
            // simply takes the next band.
            for (size_t k; (k = next.fetch_add(1)) < count;) {
                // An exception leaving a thread's function would end the program. The first one is
                // kept for the caller, and the remaining bands still run.
                try {
                    task(k);
                } catch (...) {
                    std::lock_guard<std::mutex> lock(failureMutex);
                    if (!failure) failure = std::current_exception();
                }
            }
        };
        std::vector<std::thread> pool;
        for (int t = 1; t < threads; ++t) pool.emplace_back(work);
        // The calling thread works too, which is why the loop above starts only threads - 1
        // others.
        work();
        for (std::thread& t : pool) t.join();
    };
    runAll(bands.size(), [&](size_t k) {
        const Band& b = bands[k];
        Job& j = jobs[b.job];
        std::call_once(j.made, [&] { j.canvas = std::make_unique<art::Canvas>(j.recipe->width, j.recipe->height); });
        PaintOpRows(*j.canvas, j.ops, b.rowBegin, b.rowEnd);
        // The band that brings the count to zero knows that all the others have finished their
        // rows, so it alone may read the whole canvas.
        if (--j.bandsLeft == 0) {
            j.image = j.canvas->ToImage();
            j.canvas.reset();
        }
    });
    // Thrown before sprites_ is touched, so a failed run stores no sprites, not even the finished
    // ones.
    if (failure) std::rethrow_exception(failure);

    for (Job& j : jobs) {
        ArtSprite s;
        s.name = j.recipe->FullName();
        s.pivot = j.recipe->pivot;
        s.sliced = j.recipe->sliced;
        std::copy(std::begin(j.recipe->slice), std::end(j.recipe->slice), s.slice);
        s.image = std::move(j.image);
        sprites_.emplace(s.name, std::move(s));
    }
}

ArtLibrary ArtLibrary::LoadFolder(const std::string& folder, int threads) {
    ArtLibrary lib;
    lib.AddFolder(folder);
    lib.Rasterize(threads);
    return lib;
}

const ArtSprite* ArtLibrary::Find(std::string_view fullName) const {
    // The map's std::less<> comparator allows lookup by string_view without building a string. Map
    // nodes do not move, so a returned pointer survives later Rasterize calls.
    auto it = sprites_.find(fullName);
    return it == sprites_.end() ? nullptr : &it->second;
}

const SpriteRecipe* ArtLibrary::FindRecipe(std::string_view fullName) const {
    auto it = recipes_.find(fullName);
    return it == recipes_.end() ? nullptr : it->second.get();
}

std::vector<std::string> ArtLibrary::Names() const {
    std::vector<std::string> n;
    for (const auto& [name, s] : sprites_) n.push_back(name);
    return n;
}

}  // namespace pk

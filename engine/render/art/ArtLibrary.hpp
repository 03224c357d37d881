#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/art/ArtRecipe.hpp"
#include "engine/render/art/Bitmap.hpp"

namespace pk {

// A rasterised sprite with what the renderer needs to place and stretch it.
struct ArtSprite {
    std::string name;        // "group/name"
    Vec2 pivot{0.5f, 0.5f};  // 0..1 from the bottom-left
    bool sliced = false;
    int slice[4] = {0, 0, 0, 0};  // left, top, right, bottom borders in pixels
    Bitmap image;
    int Width() const { return image.width; }
    int Height() const { return image.height; }
};

// Every sprite of the game, drawn from the recipe files of one folder at start-up.
class ArtLibrary {
public:
    // Adds every *.json under folder (the file stem is the group); throws ArtError.
    void AddFolder(const std::string& folder);
    void AddFile(const std::string& path);
    // Recipe text under a group name; fileLabel is used in messages.
    void AddText(std::string_view text, const std::string& group, const std::string& fileLabel);

    // Draws every recipe not drawn yet, across up to `threads` threads (0 = WorkerThreads()).
    // The result does not depend on the thread count. Throws ArtError.
    void Rasterize(int threads = 0);

    // Loads and draws a whole folder.
    static ArtLibrary LoadFolder(const std::string& folder, int threads = 0);

    const ArtSprite* Find(std::string_view fullName) const;
    const SpriteRecipe* FindRecipe(std::string_view fullName) const;
    // Sorted full names of the drawn sprites.
    std::vector<std::string> Names() const;
    size_t Size() const { return sprites_.size(); }

private:
    std::map<std::string, std::unique_ptr<SpriteRecipe>, std::less<>> recipes_;
    std::map<std::string, ArtSprite, std::less<>> sprites_;
};

}  // namespace pk
